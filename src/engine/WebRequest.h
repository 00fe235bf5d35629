#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ErrorRepeats.h"
#include "engine/Task.h"

namespace engine {

class Engine;

struct WebRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;              // binary-safe
    double timeoutSeconds = 30;    // whole transfer; 0 means none
    // Sent on a kept curl handle and its open connection (one sender's transfers, one after another).
    bool reuseConnection = false;
    // The largest answer body taken; a longer one ends the transfer as an error. 0: no limit.
    size_t maxBodyBytes = 0;
};

struct WebResponse {
    long status = 0;               // HTTP status; 0 when no answer came
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;             // transport error text; empty when the server answered
    bool timedOut = false;
    bool transportError() const { return !error.empty(); }
    std::string header(const std::string& name) const;  // case-insensitive; empty when absent
};

// Whether the address names a server that can answer: http or https with a host outside the
// reserved "invalid" domain, which never resolves.
bool namesServer(const std::string& url);

// Web requests on libcurl with certificate and host checks on. The transfer runs on a
// worker thread; the result comes back on the main thread. Requests that ask for it reuse the
// service's kept curl handles (their connections, name and TLS caches); a host name that did not
// resolve fails again at once for kUnresolvedSeconds, as a resolver's negative cache answers.
class Http {
public:
    static constexpr double kUnresolvedSeconds = 30;  // of the machine's time
    struct Shared;

    explicit Http(Engine& engine);
    static Http& get();
    Task<WebResponse> send(WebRequest request);
    void send(WebRequest request, std::function<void(WebResponse)> onDone);
    // Blocking transfer on the calling thread (worker threads only), on a handle of its own;
    // logs nothing about a failure.
    static WebResponse perform(const WebRequest& request);

private:
    static WebResponse perform(const WebRequest& request, Shared* shared);
    // One transfer; `location` receives the target of a redirect answer.
    static WebResponse performOnce(const WebRequest& request, std::string& location, Shared* shared);
    // Logs a failed transfer on the main thread; the same transfer failing the same way again
    // is counted rather than logged each time.
    void noteResult(const WebRequest& request, const WebResponse& response);

    Engine& engine_;
    std::shared_ptr<Shared> shared_;
    ErrorRepeats failures_;  // by method and loggable address
};

}  // namespace engine
