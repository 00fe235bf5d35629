/*
 * Serves scripted HTTP answers on the loopback address from a separate thread and records the
 * requests it handles. Each request is copied, matched to a handler or the fallback, delayed if
 * asked, and answered. One mutex guards the handlers, fallback, records and stop flag shared by
 * the test and server threads. start() and stop() change the server and thread without that lock,
 * so they must not run at the same time.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {
bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    // The unsigned char parameters matter: std::tolower is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// Copies into plain types, so a recorded request does not depend on httplib's object after the
// answer is sent.
RecordedRequest record(const httplib::Request& req) {
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    r.target = req.target;
    r.body = req.body;
    for (const auto& [k, v] : req.params) r.params.emplace(k, v);
    for (const auto& [k, v] : req.headers) r.headers.emplace(k, v);
    return r;
}
}  // namespace

std::string RecordedRequest::param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (equalsIgnoreCase(k, name)) return v;
    return {};
}

struct LoopbackServer::Impl {
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopRequested = false;
    std::map<std::pair<std::string, std::string>, Handler> handlers;
    ScriptedAnswer fallback{404, "not found", "text/plain", {}, 0};
    std::vector<RecordedRequest> requests;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;

    ScriptedAnswer answer(const RecordedRequest& r) {
        Handler handler;
        ScriptedAnswer a;
        {
            std::lock_guard lock(mutex);
            // Recorded before the handler and the delay, so a test can see a request whose answer
            // is still pending.
            requests.push_back(r);
            auto it = handlers.find({r.method, r.path});
            // A HEAD request without its own handler uses the GET one, but its record still says
            // HEAD.
            if (it == handlers.end() && r.method == "HEAD") it = handlers.find({"GET", r.path});
            if (it != handlers.end()) handler = it->second;
            else a = fallback;
        }
        // Called outside the lock, so a handler may itself call on() or requests() without
        // deadlocking on the mutex.
        if (handler) a = handler(r);
        return a;
    }

    void wait(double seconds) {
        if (seconds <= 0) return;
        std::unique_lock lock(mutex);
        // The mutex is released while waiting, so other calls go on. The predicate covers spurious
        // wake-ups and a stop requested before the wait began.
        stopping.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopRequested; });
    }

    void serve(const httplib::Request& req, httplib::Response& res) {
        ScriptedAnswer a = answer(record(req));
        wait(a.delaySeconds);
        res.status = a.status;
        for (const auto& [k, v] : a.headers) res.set_header(k, v);
        res.set_content(a.body, a.contentType);
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) { start(); }

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::start() {
    if (running()) return;
    auto server = std::make_unique<httplib::Server>();
    // The handler keeps a plain pointer to Impl, which stays valid because the destructor stops
    // the server and joins the thread before Impl is freed.
    Impl* impl = impl_.get();
    auto handler = [impl](const httplib::Request& req, httplib::Response& res) { impl->serve(req, res); };
    const std::string any = ".*";
    server->Get(any, handler).Post(any, handler).Put(any, handler).Patch(any, handler).Delete(any, handler).Options(any, handler);
    // Zero means never bound. Later starts reuse the stored port, so URLs handed out before a
    // restart still work.
    if (port_ == 0) {
        port_ = server->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("loopback server: no free port");
    } else {
        // The old socket may linger briefly after stop(); retry the same port for a moment.
        bool bound = false;
        // 200 tries 10 ms apart give the port about two seconds to come free.
        for (int i = 0; i < 200 && !bound; ++i) {
            bound = server->bind_to_port("127.0.0.1", port_);
            if (!bound) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!bound) throw std::runtime_error("loopback server: port " + std::to_string(port_) + " is taken");
    }
    {
        std::lock_guard lock(impl_->mutex);
        // Left set, the flag would cut short every delayed answer after a restart.
        impl_->stopRequested = false;
    }
    httplib::Server* raw = server.get();
    impl_->server = std::move(server);
    // The loop after this returns control only once the server is running, so a test can connect
    // right after construction.
    impl_->thread = std::thread([raw] { raw->listen_after_bind(); });
    while (!raw->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::stop() {
    if (!impl_->server) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopRequested = true;
    }
    // Delayed answers are woken before the server stops; otherwise the join below would have to
    // sit out their delays.
    impl_->stopping.notify_all();
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    // Only after the join, since the thread uses this object through a raw pointer.
    impl_->server.reset();
}

bool LoopbackServer::running() const { return impl_->server && impl_->server->is_running(); }

std::string LoopbackServer::url(const std::string& path) const {
    // Both "a" and "/a" give "/a", and an empty path gives "/".
    std::string p = path.empty() || path.front() != '/' ? "/" + path : path;
    return "http://127.0.0.1:" + std::to_string(port_) + p;
}

void LoopbackServer::on(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    // A second call for the same method and path replaces the first handler.
    impl_->handlers[{method, path}] = std::move(handler);
}

void LoopbackServer::on(const std::string& method, const std::string& path, ScriptedAnswer answer) {
    on(method, path, [answer](const RecordedRequest&) { return answer; });
}

void LoopbackServer::setDefault(ScriptedAnswer answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(answer);
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    // Returns a copy made under the lock, so the caller can walk it while new requests arrive.
    return impl_->requests;
}

size_t LoopbackServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

RecordedRequest LoopbackServer::lastRequest() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.empty() ? RecordedRequest{} : impl_->requests.back();
}

void LoopbackServer::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
}

int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("closedPort: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, and getsockname reads back which one. The port is
    // not held once the socket is closed.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
              ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
    ::close(fd);  // bound but never listening, then released
    if (!ok) throw std::runtime_error("closedPort: cannot bind");
    return ntohs(addr.sin_port);
}

}  // namespace testing_support
