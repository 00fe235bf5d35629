#pragma once
#include "engine/util/CallRecord.h"
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace platform {

struct AppMetricaConfig {
    std::string apiKey;
    bool firstActivationAsUpdate = false;
    bool crashReporting = false;
    int sessionTimeoutSeconds = 10;
    bool locationTracking = false;
    bool logs = false;
    std::string userProfileId;
    bool dataSendingEnabled = true;
    bool minimal = true;  // only the key and the update flag were given
};

struct AppMetricaReport {
    std::string name;
    std::string json;
};

// Stand-in of the AppMetrica client. Activation takes `activationDelay` seconds of real time
// (negative: it never reports itself active). Reports are recorded; those made while data
// sending is off are kept but not counted as sent.
class AppMetrica {
public:
    explicit AppMetrica(engine::Engine&) {}
    static AppMetrica& get();

    void applyScript(const nlohmann::json& section);  // {"activationDelay": s}
    void setActivationDelay(double seconds) { activationDelay_ = seconds; }

    void activate(const AppMetricaConfig& config);
    bool isActivated() const { return activated_; }
    void reportEvent(const std::string& name, const std::string& json);
    void sendEventsBuffer() { ++bufferSends_; }
    void setDataSendingEnabled(bool enabled);
    bool dataSendingEnabled() const { return dataSending_; }

    const std::vector<AppMetricaConfig>& activations() const { return activations_; }
    const std::vector<AppMetricaReport>& reports() const { return reports_.items(); }
    std::vector<AppMetricaReport> reportsNamed(const std::string& name) const;
    int bufferSends() const { return bufferSends_; }
    const std::vector<bool>& dataSendingCalls() const { return dataSendingCalls_; }

private:
    double activationDelay_ = 0.05;
    bool activated_ = false;
    bool activationPending_ = false;
    bool dataSending_ = true;
    int bufferSends_ = 0;
    std::vector<AppMetricaConfig> activations_;
    engine::CallRecord<AppMetricaReport> reports_;
    std::vector<bool> dataSendingCalls_;
};

}  // namespace platform
