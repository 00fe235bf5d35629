/*
 * Sends HTTP requests through libcurl on worker threads and hands the answers back through a
 * coroutine or a callback. Both `send` forms run `perform`, which calls `performOnce` for each hop
 * and decides whether a redirect may be followed. Transfers share idle curl handles and remembered
 * host name failures in `Http::Shared`, guarded by its mutex; each job holds a shared pointer to
 * it, so it lives until the last job ends. Results are noted only after the transfer, outside the
 * worker's job.
 */
#include "engine/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// An all-space string is emptied by the first erase, which leaves the second an empty range. The
// lambda takes unsigned char because std::isspace is undefined for negative values.
std::string trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// Called from the constructor and again from `performOnce`, because the static `perform` can run
// before an Http exists; call_once also makes racing threads wait for the first initialisation.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The URL without user info, query and fragment, for logs (they may carry secrets).
std::string loggableUrl(const std::string& url) {
    std::string out = url.substr(0, url.find_first_of("?#"));
    auto scheme = out.find("://");
    size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    auto at = out.find('@', hostStart);
    if (at != std::string::npos && at < out.find('/', hostStart)) out.erase(hostStart, at + 1 - hostStart);
    return out;
}

bool hasWebScheme(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    std::string name = url.substr(0, scheme);
    return equalsIgnoreCase(name, "http") || equalsIgnoreCase(name, "https");
}

// The host of an http or https address, lower case, without user info, port or a final dot.
std::string addressHost(const std::string& url) {
    // The URL must contain "://"; callers check `hasWebScheme` first.
    size_t start = url.find("://") + 3;
    std::string host = url.substr(start, url.find_first_of("/?#", start) - start);
    // The last '@' ends the user info, which may hold others. This comes before the port is cut,
    // as a colon may also separate user and password.
    if (auto at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    if (!host.empty() && host.front() == '[') {
        // A bracketed IPv6 address keeps its brackets, and its inner colons are not taken for a
        // port. Without a closing bracket npos + 1 wraps to 0 and the host is empty.
        host = host.substr(0, host.find(']') + 1);
    } else if (auto colon = host.find(':'); colon != std::string::npos) {
        host.erase(colon);
    }
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    // Done after the port is gone, so "Example.com.:80" ends as "example.com".
    if (!host.empty() && host.back() == '.') host.pop_back();
    return host;
}

bool isReservedInvalid(const std::string& host) {
    // The leading dot in the suffix keeps a name such as "notinvalid" from matching.
    return host == "invalid" || host.ends_with(".invalid");
}

struct BodySink {
    std::string* body;
    size_t maxBytes;  // 0: no limit
    bool overflow = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    // Tested before appending, so the body never exceeds the limit: with a limit of 10 and 8 bytes
    // held, a chunk of 3 is refused whole. Curl reports the short return as a plain write error,
    // hence the separate `overflow` flag.
    if (sink->maxBytes > 0 && sink->body->size() + size * count > sink->maxBytes) {
        sink->overflow = true;
        return 0;  // ends the transfer
    }
    sink->body->append(data, size * count);
    return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        headers->clear();  // a new response (redirect or interim answer) starts
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        // Split at the first colon, so later ones stay in the value; trim also takes off the line
        // ending. The blank line that closes the headers has no colon and is skipped.
        headers->emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return size * count;
}

struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

HeaderList buildHeaders(const WebRequest& request) {
    curl_slist* list = nullptr;
    bool hasContentType = false;
    for (const auto& [name, value] : request.headers) {
        // A line break would start another header line in the request, and a colon in the name
        // would move the split between name and value.
        if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
            logWarning("Http: dropped a malformed request header");
            continue;
        }
        hasContentType = hasContentType || equalsIgnoreCase(name, "Content-Type");
        list = curl_slist_append(list, (name + ": " + value).c_str());
    }
    // Without this, curl would label a body set through CURLOPT_POSTFIELDS as form data.
    if (!request.body.empty() && !hasContentType) list = curl_slist_append(list, "Content-Type: application/octet-stream");
    // A name with nothing after the colon removes curl's own header, so larger bodies are sent
    // without first waiting for a "100 Continue" answer.
    list = curl_slist_append(list, "Expect:");
    return HeaderList(list);
}

// Curl does not copy the data given to CURLOPT_POSTFIELDS, so `request` must stay alive and
// unchanged until the transfer ends. A HEAD request ignores any body.
void setMethodAndBody(CURL* curl, const WebRequest& request) {
    std::string method = request.method.empty() ? std::string("GET") : request.method;
    std::transform(method.begin(), method.end(), method.begin(), [](unsigned char c) { return std::toupper(c); });
    if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (method != "GET" || !request.body.empty()) {
        // POST, PUT and PATCH send even an empty body, with length 0; a DELETE without a body only
        // gets its method name. The explicit size lets a body contain zero bytes.
        if (!request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH") {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        }
        // CURLOPT_POSTFIELDS turns the transfer into a POST, so any other method, even GET with a
        // body, needs its name put back here.
        if (method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
}

constexpr int kMaxRedirects = 8;

bool isRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// Scheme, host and port of an absolute URL, lower-cased, the port filled in from the scheme.
std::optional<std::string> originOf(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    std::string origin;
    for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        char* text = nullptr;
        if (curl_url_get(handle.get(), part, &text, part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0) != CURLUE_OK)
            return std::nullopt;
        origin += text;
        origin += '|';
        curl_free(text);
    }
    std::transform(origin.begin(), origin.end(), origin.begin(), [](unsigned char c) { return std::tolower(c); });
    return origin;
}

// The request to send for a redirect answer: the same one at the new address, or for 303 (and
// 301 or 302 after a POST) a GET without the body, as browsers do.
WebRequest redirected(const WebRequest& request, long status, const std::string& location) {
    // Headers are copied too, credentials included, so the caller must have compared the origins
    // first. A 307 or 308 keeps method and body, as does a 302 after PUT.
    WebRequest next = request;
    next.url = location;
    std::string method = request.method;
    std::transform(method.begin(), method.end(), method.begin(), [](unsigned char c) { return std::toupper(c); });
    if ((status == 303 && method != "HEAD") || ((status == 301 || status == 302) && method == "POST")) {
        next.method = "GET";
        next.body.clear();
    }
    return next;
}

}  // namespace

// Returns the first match when a header repeats; an absent header and an empty one both give an
// empty string.
std::string WebResponse::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (equalsIgnoreCase(key, name)) return value;
    return {};
}

namespace {

// Uses curl's own parser and returns an empty string for a URL it rejects, which makes
// `performOnce` skip the record of unresolved hosts.
std::string hostOf(const std::string& url) {
    std::string host;
    CURLU* u = curl_url();
    if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* h = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h) host = h;
        curl_free(h);
    }
    curl_url_cleanup(u);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host;
}

}  // namespace

// Idle curl handles and the host names that did not resolve; shared by the service's transfers.
struct Http::Shared {
    static constexpr size_t kIdleHandles = 4;
    using Clock = std::chrono::steady_clock;
    // Guards both containers below, as transfers on several worker threads use them at once.
    std::mutex mutex;
    std::vector<CURL*> idle;
    std::map<std::string, std::pair<Clock::time_point, std::string>> unresolved;  // host -> when, error text

    ~Shared() {
        for (CURL* c : idle) curl_easy_cleanup(c);
    }
    // A new handle is created outside the lock, so other transfers need not wait for it. Null
    // means curl could not make one.
    CURL* take() {
        {
            std::lock_guard lock(mutex);
            if (!idle.empty()) {
                CURL* c = idle.back();
                idle.pop_back();
                return c;
            }
        }
        return curl_easy_init();
    }
    void give(CURL* c) {
        // Clears the options, which point at locals of the finished transfer, but keeps open
        // connections for reuse. It must precede the push, after which another thread may take the
        // handle.
        curl_easy_reset(c);
        std::lock_guard lock(mutex);
        if (idle.size() < kIdleHandles) {
            idle.push_back(c);
            return;
        }
        curl_easy_cleanup(c);
    }
    std::optional<std::string> unresolvedError(const std::string& host) {
        std::lock_guard lock(mutex);
        auto it = unresolved.find(host);
        if (it == unresolved.end()) return std::nullopt;
        // Expired entries are dropped only when their host is looked up again; the steady clock
        // keeps changes of the system time out of the age.
        if (Clock::now() - it->second.first > std::chrono::duration<double>(kUnresolvedSeconds)) {
            unresolved.erase(it);
            return std::nullopt;
        }
        return it->second.second;
    }
    void noteUnresolved(const std::string& host, const std::string& error) {
        std::lock_guard lock(mutex);
        unresolved[host] = {Clock::now(), error};
    }
};

namespace {
// Returns a handle to its pool, or frees one made for a single transfer.
struct HandleLease {
    Http::Shared* shared;
    CURL* handle;
    ~HandleLease() {
        if (!handle) return;
        if (shared) shared->give(handle);
        else curl_easy_cleanup(handle);
    }
};
}  // namespace

// The scheme test must come first, since `addressHost` relies on finding "://".
bool namesServer(const std::string& url) {
    if (!hasWebScheme(url)) return false;
    std::string host = addressHost(url);
    return !host.empty() && !isReservedInvalid(host);
}

Http::Http(Engine& engine) : engine_(engine), shared_(std::make_shared<Shared>()) { initCurlOnce(); }

Http& Http::get() { return Engine::current().service<Http>(); }

WebResponse Http::perform(const WebRequest& request) { return perform(request, nullptr); }

// Redirects are followed here, not by curl, and only within the request's own origin (same scheme,
// host and port): a body or an access token never goes to another server, and https never falls
// back to http. A redirect elsewhere comes back as the answer it is.
WebResponse Http::perform(const WebRequest& request, Shared* shared) {
    WebRequest current = request;
    // Hops 0 to 8 allow nine requests at most: the answer to the ninth is returned even if it is
    // another redirect.
    for (int hop = 0;; ++hop) {
        std::string location;
        WebResponse response = performOnce(current, location, shared);
        if (response.transportError() || !isRedirect(response.status) || location.empty() || hop == kMaxRedirects)
            return response;
        // An address that cannot be parsed counts as another origin, so the redirect answer is
        // returned unfollowed.
        auto from = originOf(current.url), to = originOf(location);
        if (!from || !to || *from != *to) {
            logWarning("Http: not following a redirect from " + loggableUrl(current.url) + " to another origin, " +
                       loggableUrl(location));
            return response;
        }
        current = redirected(current, response.status, location);
    }
}

WebResponse Http::performOnce(const WebRequest& request, std::string& location, Shared* shared) {
    initCurlOnce();
    WebResponse response;
    if (hasWebScheme(request.url) && isReservedInvalid(addressHost(request.url))) {
        response.error = "the host is in the reserved domain \"invalid\" and never resolves";
        return response;
    }
    // Empty without `shared`, so a non-empty host also proves that `shared` may be dereferenced
    // below.
    const std::string host = shared ? hostOf(request.url) : std::string();
    if (!host.empty())
        if (auto error = shared->unresolvedError(host)) {
            response.error = *error;
            return response;
        }
    // Without reuse the handle is made for this transfer and freed after it; remembered host
    // failures still apply.
    Shared* pool = request.reuseConnection ? shared : nullptr;
    HandleLease curl{pool, pool ? pool->take() : curl_easy_init()};
    if (!curl.handle) {
        response.error = "cannot start a transfer";
        return response;
    }
    CURL* c = curl.handle;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    HeaderList headers = buildHeaders(request);

    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which are process-wide and unfit for worker
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    // A timeout that is not positive sets no limit. Curl reads 0 ms as unlimited too, so 0.0004 s,
    // which truncates to 0, is raised to 1 ms.
    if (request.timeoutSeconds > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(request.timeoutSeconds * 1000)));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    BodySink sink{&response.body, request.maxBodyBytes};
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // Lets curl refuse an answer whose announced size is too large before reading it; `onBody`
    // covers answers of unknown length.
    if (request.maxBodyBytes > 0) curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response.headers);
    setMethodAndBody(c, request);

    CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) {
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
        char* target = nullptr;
        // Curl gives the target as an absolute URL and owns the string, so it is copied before the
        // handle goes back to the pool.
        if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target) location = target;
        return response;
    }
    // A transfer may fail halfway; whatever status, headers and body had arrived are discarded so
    // that no partial answer is taken for a whole one.
    response.status = 0;
    response.body.clear();
    response.headers.clear();
    response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    response.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
    if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED)
        response.error = "answer larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    // Kept only when the name that failed is the request's own host.
    if (code == CURLE_COULDNT_RESOLVE_HOST && !host.empty() && response.error == "Could not resolve host: " + host)
        shared->noteUnresolved(host, response.error);
    return response;
}

void Http::noteResult(const WebRequest& request, const WebResponse& response) {
    // The query is left out of the key, so requests differing only there share one failure record,
    // and a success reports `ok` under the key its failure used.
    std::string key = (request.method.empty() ? std::string("GET") : request.method) + " " + loggableUrl(request.url);
    if (response.transportError()) failures_.error(key, "Http: " + key + " failed: " + response.error);
    else failures_.ok(key);
}

Task<WebResponse> Http::send(WebRequest request) {
    // Named locals: temporaries inside a co_await expression are mishandled by some compilers.
    auto shared = std::make_shared<const WebRequest>(std::move(request));
    // The job captures the request and pool by shared pointer and not `this`; only `noteResult`,
    // after the await, needs the Http object to be alive.
    auto transfer = runAsync([shared, pool = shared_] { return perform(*shared, pool.get()); });
    WebResponse response = co_await transfer;
    noteResult(*shared, response);
    co_return response;
}

void Http::send(WebRequest request, std::function<void(WebResponse)> onDone) {
    Engine* engine = &engine_;
    engine_.runInBackground([this, engine, pool = shared_, request = std::move(request), onDone = std::move(onDone)]() mutable {
        // Held by shared pointer because the posted lambda is not mutable: its captures are const,
        // yet the response they point to can still be moved out.
        auto response = std::make_shared<WebResponse>(perform(request, pool.get()));
        engine->post([this, request = std::move(request), response, onDone = std::move(onDone)] {
            // Must precede the callback, which receives the response by move.
            noteResult(request, *response);
            if (onDone) onDone(std::move(*response));
        });
    });
}

}  // namespace engine
