/*
 * Finds the player's region by asking a GeoIP endpoint at most once per local day after a success.
 * Get first tries the stored code, then sends the request and waits for an answer or the time-out,
 * and ParseAnswer extracts the code from the body. Every failure path falls back to the last
 * stored code, whatever its age, so callers get a string and no error. Only a valid code from a
 * fresh answer updates the store.
 */
#include "services/RegionCode.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/WebRequest.h"
#include "services/consent/UserConsentContext.h"

namespace game {

namespace {

constexpr const char* kPrefix = "[Quenro User Consent Manager] ";

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string cached() { return engine::Prefs::get().getString(RegionCode::kRegionKey, ""); }

// Shared with the response callback, so an answer that comes after the time-out has somewhere
// valid to go.
struct Transfer {
    bool done = false;
    engine::WebResponse response;
};

// Logs the reason and returns the stored code, so that a failing branch of Get can use the call as
// its result.
std::string failure(const char* reason, const std::string& url, long http, const std::string& error,
                    const std::string& body) {
    engine::log(std::string(kPrefix) + "GeoIP failure. reason=" + reason + " url=" + url + " http=" +
                std::to_string(http) + " error=" + (error.empty() ? "unknown" : error) +
                " bodyPreview=" + RegionCode::BodyPreview(body));
    return cached();
}

}  // namespace

std::string RegionCode::BodyPreview(const std::string& body) {
    if (body.empty()) return "<empty>";
    std::string p = body;
    std::replace(p.begin(), p.end(), '\r', ' ');
    std::replace(p.begin(), p.end(), '\n', ' ');
    // The limit counts bytes, before the three dots are added: a body of 1000 bytes gives a
    // preview of 303.
    if (p.size() > LogBodyPreviewChars) p = p.substr(0, LogBodyPreviewChars) + "...";
    return p;
}

// Removes the code but not its date; Get checks for the code first, so the date left behind has no
// effect.
void RegionCode::ClearCache() {
    engine::Prefs::get().deleteKey(kRegionKey);
    engine::Prefs::get().save();
}

std::optional<std::string> RegionCode::ParseAnswer(const std::string& url, long http, const std::string& body) {
    // With exceptions turned off, invalid JSON comes back as a discarded value, tested next.
    auto doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded()) {
        engine::logError(std::string(kPrefix) + "GeoIP parse error. url=" + url + " msg=invalid JSON bodyPreview=" +
                         BodyPreview(body));
        return std::nullopt;
    }
    std::string code;
    if (doc.is_object() && doc.contains("country_code") && doc["country_code"].is_string())
        code = trim(doc["country_code"].get<std::string>());
    // A missing field, one that is not a string and a blank one all end up here.
    if (code.empty()) {
        engine::logError(std::string(kPrefix) + "GeoIP missing country_code. url=" + url + " http=" +
                         std::to_string(http) + " bodyPreview=" + BodyPreview(body));
        return std::nullopt;
    }
    // The cast to unsigned char matters, as tolower is undefined for negative values. A field of "
    // DE " comes out as "de".
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

engine::Task<std::string> RegionCode::Get(std::string url, bool debugBuild) {
    auto& prefs = engine::Prefs::get();
    // Debug builds skip the stored code and ask the server each time.
    if (!debugBuild && prefs.hasKey(kRegionKey)) {
        if (!prefs.hasKey(kDateKey)) engine::log(std::string(kPrefix) + "No date saved for last successful geoip fetch.");
        else if (prefs.getString(kDateKey) == UserConsentContext::LocalDate()) {
            engine::log(std::string(kPrefix) + "Not fetching geoip, since last successful fetch was less than 1 day ago.");
            co_return prefs.getString(kRegionKey);
        }
    }
    if (!engine::namesServer(url)) co_return failure("request_failed", url, 0, "no server is set", "");
    auto transfer = std::make_shared<Transfer>();
    // An exception thrown while sending is handled like any other failed lookup, with the stored
    // code as the answer.
    try {
        engine::WebRequest request;
        request.url = url;
        request.timeoutSeconds = RequestTimeoutSeconds;
        engine::Http::get().send(request, [transfer](engine::WebResponse r) {
            transfer->response = std::move(r);
            transfer->done = true;
        });
    } catch (const std::exception& e) {
        engine::logError(std::string(kPrefix) + "GeoIP request exception. url=" + url + " msg=" + e.what());
        co_return cached();
    }
    Transfer* t = transfer.get();
    double start = engine::Engine::current().clocks().realTime;
    // A deadline of its own next to the request's, so Get returns even if the callback never runs.
    auto wait = engine::waitUntil([t, start] {
        return t->done || engine::Engine::current().clocks().realTime - start > RequestTimeoutSeconds;
    });
    co_await wait;
    std::string code;
    if (!t->done) {
        code = failure("timeout", url, 0, "", "");
    } else {
        const auto& r = t->response;
        // Only a 2xx status without a transport error goes on to the body checks.
        if (r.transportError() || r.status < 200 || r.status >= 300) code = failure("request_failed", url, r.status, r.error, r.body);
        else if (trim(r.body).empty()) code = failure("empty_body", url, r.status, r.error, r.body);
        else {
            auto parsed = ParseAnswer(url, r.status, r.body);
            code = parsed ? *parsed : cached();
            // A code of another length, such as "usa", is returned but not stored. A fallback to
            // the stored code does not renew its date either, so the next call asks the server
            // again.
            if (parsed && IsValid(code)) {
                // Code and date are written together, since Get trusts the code only for the date
                // beside it.
                prefs.setString(kRegionKey, code);
                prefs.setString(kDateKey, UserConsentContext::LocalDate());
                prefs.save();
            }
        }
    }
    co_return code;
}

}  // namespace game
