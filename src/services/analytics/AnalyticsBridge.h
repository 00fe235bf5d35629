#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/CallRecord.h"

namespace engine {
class Engine;
}

namespace game {

// One mirrored log for the makers' backend: its kind ("ResourceLog", "AdsLog", "LevelLog",
// "FunnelLog") and its named fields in call order.
struct BackendLog {
    std::string kind;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string field(const std::string& name) const;
};

// One event for the second analytics service: a name, its JSON value and whether the buffer
// was asked to go out at once.
struct AppMetricaEvent {
    std::string name;
    std::string json;
    bool sendBuffer = false;
};

// Where the analytics facades mirror their events: the backend client's logs and the second
// analytics service. Records every call; forwarders, when set, pass them on.
class AnalyticsBridge {
public:
    explicit AnalyticsBridge(engine::Engine&) {}
    static AnalyticsBridge& get();

    void backendLog(BackendLog log);
    void appMetricaEvent(AppMetricaEvent event);
    void appMetricaSendBuffer();

    // Passes every backend log on to the backend client's analytics calls.
    void connectBackend();
    // One log as its backend call; false (logged) for an unknown kind or a malformed field.
    static bool ForwardToBackend(const BackendLog& log);

    void setBackendForwarder(std::function<void(const BackendLog&)> f) { backendForwarder_ = std::move(f); }
    void setAppMetricaForwarder(std::function<void(const AppMetricaEvent&)> f) { appMetricaForwarder_ = std::move(f); }

    const std::vector<BackendLog>& backendLogs() const { return backend_.items(); }
    const std::vector<AppMetricaEvent>& appMetricaEvents() const { return appMetrica_.items(); }
    int bufferSends() const { return bufferSends_; }
    void clear();

private:
    engine::CallRecord<BackendLog> backend_;
    engine::CallRecord<AppMetricaEvent> appMetrica_;
    int bufferSends_ = 0;
    std::function<void(const BackendLog&)> backendForwarder_;
    std::function<void(const AppMetricaEvent&)> appMetricaForwarder_;
};

}  // namespace game
