#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/IAdsInterface.h"
#include "ads/max/IMaxAdsInterface.h"
#include "ads/max/MaxConfig.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "platform/max/MaxSdk.h"

namespace backend {
class TavriCore;
struct ConfigResponse;
}  // namespace backend

namespace game {

// The router for rewarded ads and interstitials served through MAX: gathers the unit ids (the
// settings asset, then the backend), the tuning record (cached, then the backend) and the SDK's
// readiness, then creates one unit controller under its object and forwards every router call
// and every MAX callback to it.
class MaxAdsRouter : public engine::Component, public IAdsInterface {
public:
    static constexpr const char* PREF_KEY_MAX_CONFIG = "Prefs_Max_Config";
    static constexpr const char* kRewardDefault = "RewardDefault";
    static constexpr const char* kInterstitialDefault = "InterstitialDefault";

    ~MaxAdsRouter() override;

    void LoadRewardedVideo() override;
    bool IsVideoRewardAdsReady() override;
    void ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) override;
    bool IsInterstitialAdsReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) override;

    bool IsRewardOrInterClicked() const { return isInterstitialClick || isRewardedClick; }
    void ReleaseMarkAdClick() { isInterstitialClick = isRewardedClick = false; }
    const std::string& GetDefaultRewardVideoAdUnitId() const { return _rewardAdUnitId; }
    const std::string& GetDefaultInterstitialAdUnitId() const { return _interstitialAdUnitId; }
    bool IsAutoLoadRewardVideo() const { return _autoLoadRewardVideo; }
    bool IsAutoLoadInterstitial() const { return _autoLoadInterstitial; }
    IMaxAdsInterface* Controller() const;
    const MaxConfig& Config() const { return _maxConfig; }
    const std::vector<std::string>& RewardAdUnitIds() const { return _rewardAdUnitIds; }

    // Texts of the impression reports; the game's routers give empty ones.
    virtual std::string GetTargetLevel() = 0;
    virtual std::string GetGroup() = 0;
    virtual std::string GetSubGroup() = 0;
    virtual std::string GetUserType() = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

protected:
    virtual void Create();
    virtual void Start();
    virtual void OnMaxSdkInitializedEventSuccess(const platform::MaxSdkConfiguration&) {}
    engine::Routine WaitAndLoadAds();
    void LogImpression(const std::string& adUnitId, const platform::MaxAdInfo* adInfo);

    bool _autoLoadRewardVideo = true;
    bool _autoLoadInterstitial = true;
    bool isInterstitialClick = false;
    bool isRewardedClick = false;
    bool _getAdUnitIdFromServerFinish = false;
    bool _loadConfigFromServerFinish = false;
    float _delayTimeoutSecond = 5;
    std::string _rewardAdUnitId, _interstitialAdUnitId;
    std::vector<std::string> _rewardAdUnitIds, _interAdUnitIds;
    MaxConfig _maxConfig;

private:
    void SubscribeSdk();
    void UnsubscribeSdk();
    void ReadSettingsUnits();
    void ReadCachedConfig();
    void FollowBackendConfig();
    void OnConfig(const backend::ConfigResponse& config);
    void LoadConfigText(const std::string& text);
    void ReadConfigText(const std::string& text);
    void ConfigParseFailed(const std::string& why);
    void ApplyConfig();
    void RequestServerUnitIds();
    void CreateController();
    void SendMaxInfo();

    engine::Weak<engine::Component> controller_;
    IMaxAdsInterface* controllerAds_ = nullptr;
    engine::Weak<backend::TavriCore> client_;
    engine::Connection configListener_;
    engine::Connections subscriptions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
