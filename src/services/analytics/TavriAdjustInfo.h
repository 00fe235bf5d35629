#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/analytics/AnalyticsTypes.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "platform/adjust/Adjust.h"

namespace backend {
struct ConfigResponse;
}

namespace platform {
class AdjustComponent;
}

namespace game {

// One row of the p-tracking table: the name the game looks up and the Adjust token it sends.
struct PTrackingItem {
    std::string eventName;
    std::string eventToken;
};

// The glue between the game and the Adjust SDK: once the backend client has its configuration it
// reports the SDK to the client, sets the global callback parameters and starts the SDK in the
// backend's environment; it turns the attribution answer into the install channel, and sends the
// p-tracking table's events on level starts, ad impressions and retention days.
class TavriAdjustInfo : public engine::Component {
public:
    static constexpr const char* kPluginVersion = "0.0.0.8";
    static constexpr const char* kTrackingAsset = "p-tracking";
    static constexpr const char* kSentKey = "tavri_adjust_send";
    static constexpr const char* kInterCountKey = "tavri_show_ad_full";
    static constexpr const char* kRewardCountKey = "tavri_show_ad_reward";
    static constexpr const char* kInterDayKey = "tavri_show_ad_inter_last";
    static constexpr const char* kRewardDayKey = "tavri_show_ad_reward_last";
    static constexpr const char* kBannerDayKey = "tavri_show_ad_banner_last";
    static constexpr double kLoginWaitSeconds = 180;

    static std::string GetPluginVersion() { return kPluginVersion; }

    void awake() override;
    void start() override;
    void onDestroy() override;

    // What the component holds, for tests and tools.
    const std::map<std::string, PTrackingItem>& TrackingTable() const { return dictPtracking_; }
    const std::vector<std::string>& OnceOnlyTokens() const { return eventOnlyOne_; }
    platform::AdjustEnvironment Environment() const { return adjustEnvironment_; }

private:
    // The rows of a p-tracking text; empty (with the error logged) when a name repeats.
    static std::map<std::string, PTrackingItem> ParseTable(const std::string& json);
    void loadTable();
    void loadOnceOnly();
    engine::Routine waitForConfig();
    void startLoginWait();
    void TavriCore_OnGetConfig(const backend::ConfigResponse& config);
    // False when the SDK's scene component is missing.
    bool SetAdjustInfo();
    void startSdk(const platform::AdjustComponent& component);
    void subscribe();
    void onLogin();
    void onLevelLog(const std::string& level, backend::LevelTrackingStatus status);
    void onImpression(const std::string& adType);
    void countedImpression(const char* everyName, const char* countKey, const char* countName, const char* dayName,
                           const char* dayKey);
    void dayEvent(const char* dayName, const char* dayKey);
    void onAttribution(const platform::AdjustAttribution& attribution);
    void onEventResult(bool success, const platform::AdjustEventResult& result);
    void send(const std::string& name);
    void sendOnce(const std::string& name);

    platform::AdjustEnvironment adjustEnvironment_ = platform::AdjustEnvironment::Production;
    std::map<std::string, PTrackingItem> dictPtracking_;
    std::vector<std::string> eventOnlyOne_;
    bool setUp_ = false;
    bool loginWaitStarted_ = false;
    engine::Connection levelListener_;
    engine::Connection impressionListener_;
};

}  // namespace game
