#pragma once
#include "engine/util/CallRecord.h"
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace platform {

enum class AdjustEnvironment { Sandbox = 0, Production = 1 };
enum class AdjustLogLevel { Info, Verbose };

// "Sandbox" or "Production".
const char* AdjustEnvironmentName(AdjustEnvironment environment);

// The attribution record the SDK answers after its start.
struct AdjustAttribution {
    std::string network, adgroup, campaign, creative, clickLabel, trackerName, trackerToken, costType;
    std::optional<double> costAmount;
    std::string costCurrency, fbInstallReferrer;
};

// An event result the SDK reports through its success or failure callback.
struct AdjustEventResult {
    std::string adid, message, timestamp, eventToken, callbackId;
};

struct AdjustConfig {
    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Production;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    std::function<void(const AdjustAttribution&)> attributionChanged;
    std::function<void(const AdjustEventResult&)> eventSuccess;
    std::function<void(const AdjustEventResult&)> eventFailure;
};

// One ad-revenue record (impression revenue of a mediation source).
struct AdjustAdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network, unit, placement;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
};

// Stand-in of the Adjust attribution SDK. Answers (version, device id, attribution) come on the
// main thread after their scripted delays, never inside the call; a negative delay never answers.
// Every call is recorded. Script ({"sdkVersion", "versionDelay", "adid", "adidDelay",
// "attribution": {...}, "attributionDelay"}) from the device profile's "adjust" section.
class Adjust {
public:
    explicit Adjust(engine::Engine&) {}
    static Adjust& get();

    void applyScript(const nlohmann::json& section);
    void setSdkVersion(std::string version, double delay = 0);
    void setAdid(std::string adid, double delay = 0);
    // An attribution answered this long after the start; nullopt: none.
    void setAttribution(std::optional<AdjustAttribution> attribution, double delay = 0);

    void addGlobalCallbackParameter(const std::string& name, const std::string& value);
    void getSdkVersion(std::function<void(const std::string&)> answer);
    void getAdid(std::function<void(const std::string&)> answer);
    void initSdk(AdjustConfig config);
    void trackEvent(const std::string& token);
    void trackAdRevenue(const AdjustAdRevenue& revenue);

    // Tests: the SDK's callbacks of the started configuration, delivered at once.
    void fireAttribution(const AdjustAttribution& attribution);
    void fireEventSuccess(const AdjustEventResult& result);
    void fireEventFailure(const AdjustEventResult& result);

    bool isStarted() const { return started_.has_value(); }
    const std::optional<AdjustConfig>& startedConfig() const { return started_; }
    const std::vector<std::pair<std::string, std::string>>& globalCallbackParameters() const { return globals_; }
    const std::vector<std::string>& trackedEvents() const { return tracked_.items(); }
    const std::vector<AdjustAdRevenue>& adRevenues() const { return revenues_.items(); }
    int starts() const { return starts_; }

private:
    std::string sdkVersion_ = "5.0.0";
    double versionDelay_ = 0;
    std::string adid_ = "adjust-adid";
    double adidDelay_ = 0;
    std::optional<AdjustAttribution> attribution_;
    double attributionDelay_ = 0;
    std::optional<AdjustConfig> started_;
    int starts_ = 0;
    std::vector<std::pair<std::string, std::string>> globals_;
    engine::CallRecord<std::string> tracked_;
    engine::CallRecord<AdjustAdRevenue> revenues_;
};

}  // namespace platform
