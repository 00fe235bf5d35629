/*
 * Obtains an identifier for this installation by turning the provider's callbacks into awaitable
 * requests. RetrieveAsync runs RequestPlatform up to the allowed number of tries, pausing in
 * between, and ends with the device's own id when none succeeds. Each request ends in exactly one
 * result: a checked id, an error message or a time-out.
 */
#include "services/ApplicationIdentity.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "engine/device/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/appset/AppSetIdProvider.h"

namespace game {

namespace {

void log(const std::string& text) { engine::log("[ApplicationIdentity]: " + text); }

double realNow() { return engine::Engine::current().clocks().realTime; }

// Shared by the two provider callbacks and the waiting coroutine; once `done` is set, `result` is
// no longer written.
struct Pending {
    bool done = false;
    OperationResult result;
};

bool isBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

bool ApplicationIdentity::IsValidIdentity(const std::string& id) {
    if (isBlank(id)) return false;
    // Strip zeros and every dash form (ASCII and UTF-8 U+2010, U+2011, U+2012, U+2013, U+2014, U+2015).
    std::string rest;
    // An id made only of zeros and dashes, such as "0000-0000", leaves nothing and is refused;
    // "00a0-0" leaves "a" and passes.
    for (size_t i = 0; i < id.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(id[i]);
        if (c == '0' || c == '-') continue;
        // These dashes take three bytes in UTF-8, E2 80 90 to E2 80 95, so a match skips two bytes
        // more; other characters starting with E2 are kept.
        if (c == 0xE2 && i + 2 < id.size() && static_cast<unsigned char>(id[i + 1]) == 0x80) {
            unsigned char d = static_cast<unsigned char>(id[i + 2]);
            if (d >= 0x90 && d <= 0x95) {
                i += 2;
                continue;
            }
        }
        rest += id[i];
    }
    return !isBlank(rest);
}

engine::Task<OperationResult> ApplicationIdentity::RequestPlatform(double timeout) {
    auto& provider = platform::AppSetIdProvider::get();
    if (!provider.activityAvailable())
        co_return OperationResult{false, "Failed to initialize [AndroidIdentity] - [_activity]: [null], [_provider]: [AppIdProvider]]", ""};
    // The callbacks hold a share of this state, so an answer arriving after the coroutine has
    // returned still writes to live memory.
    auto pending = std::make_shared<Pending>();
    provider.getAppId(
        [pending](const std::string& id) {
            if (pending->done) return;
            pending->done = true;
            pending->result = IsValidIdentity(id) ? OperationResult{true, "", id}
                                                  : OperationResult{false, "Invalid identity [" + id + "] received", ""};
        },
        [pending](const std::string& message) {
            if (pending->done) return;
            pending->done = true;
            pending->result = {false, isBlank(message) ? "Unknown error" : message, ""};
        });
    Pending* p = pending.get();
    double start = realNow();
    // The raw pointer is good for the whole wait, because `pending` stays in the coroutine's
    // frame.
    auto wait = engine::waitUntil([p, start, timeout] { return p->done || realNow() - start >= timeout; });
    co_await wait;
    if (!p->done) {
        p->done = true;  // a late answer is ignored
        std::ostringstream text;
        text << "Timeout (" << timeout << ")";
        co_return OperationResult{false, text.str(), ""};
    }
    co_return p->result;
}

engine::Task<OperationResult> ApplicationIdentity::RetrieveAsync(Options options) {
    // Zero or negative attempts still make one request.
    int attempts = std::max(options.RetryAttempts, 1);
    double start = realNow();
    for (int i = 1; i <= attempts; ++i) {
        auto request = RequestPlatform(options.Timeout);
        OperationResult result = co_await request;
        if (result.IsSuccess) {
            log(result.Result);
            log("Time to retrieve identity: " + std::to_string(realNow() - start));
            co_return result;
        }
        log("(" + std::to_string(i) + ") " + result.Message);
        // No pause follows the last try. With the default options the waits add up to about 3 *
        // 0.5 + 2 * 0.1 = 1.7 seconds before the fallback.
        if (i < attempts) {
            auto wait = engine::waitRealtime(options.RetryInterval);
            co_await wait;
        }
    }
    log("Failed to request application identity after " + std::to_string(attempts) +
        " attempts. [RegularIdentity] was requested as fallback");
    // The fallback also reports success, so IsSuccess does not tell the caller which source the id
    // came from. This id does not go through IsValidIdentity.
    co_return OperationResult{true, "", engine::Engine::current().service<engine::Device>().info().uniqueId};
}

}  // namespace game
