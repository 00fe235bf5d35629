#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// One request as the server received it.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::string target;  // path and query exactly as sent (still percent-encoded)
    std::multimap<std::string, std::string> params;   // query (and form) parameters
    std::multimap<std::string, std::string> headers;  // names as sent
    std::string body;
    std::string param(const std::string& name) const;   // first value; empty when absent
    std::string header(const std::string& name) const;  // case-insensitive; empty when absent
};

// What the server answers.
struct ScriptedAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    double delaySeconds = 0;  // wait before answering; cut short by stop()
};

// An HTTP server on 127.0.0.1 with a free port, on its own thread. Answers come from handlers
// per method and path (else the default answer); every request is recorded.
class LoopbackServer {
public:
    using Handler = std::function<ScriptedAnswer(const RecordedRequest&)>;

    LoopbackServer();  // started
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void start();    // on the port it had before, else a free one
    void stop();     // waits for the thread; delayed answers are cut short
    void restart() { stop(); start(); }
    bool running() const;
    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;  // http://127.0.0.1:port/path

    void on(const std::string& method, const std::string& path, Handler handler);
    void on(const std::string& method, const std::string& path, ScriptedAnswer answer);
    void setDefault(ScriptedAnswer answer);

    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;
    RecordedRequest lastRequest() const;  // empty when none came
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on.
int closedPort();

}  // namespace testing_support
