/*
 * Offers one ads interface whose work is done by a controller that appears only some time after
 * start. Until then readiness queries answer false, loads do nothing beyond a counter log, and
 * shows report failure through their callback. The class is abstract: a subclass supplies the four
 * report texts and may override the ready hook. awake has to run before the boot routine reads the
 * ids and the configuration. Auto-load flags, id lists and click marks are protected, so a
 * subclass shares them with the router's own methods.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ads/admob/AdmobConfig.h"
#include "ads/admob/IAdmobRewardInterController.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"

namespace backend {
class TavriCore;
struct ConfigResponse;
}  // namespace backend

namespace game {

// The router for rewarded ads and interstitials served through AdMob: the unit ids by slot from
// the settings asset, the tuning record (cached, then the backend), and once the SDK has started
// one unit controller under its object, to which every router call goes. It also answers the
// per-slot readiness of the hybrid router, holds the click marks and the stored load-disable windows.
class AdmobAdsRouter : public engine::Component, public IAdsInterface {
public:
    static constexpr const char* kLog = "AdmobAdsRouter - ";
    // This key and the two below name data kept between runs; renaming one abandons what is
    // already stored under it.
    static constexpr const char* PREF_KEY_ADMOB_CONFIG = "Prefs_AdmobAdsRouter_AdmobConfig";
    static constexpr const char* PREF_KEY_DISABLE_REWARD = "Prefs_AdmobAdsRouter_DisableLoadRewardUntilUtcTicks";
    static constexpr const char* PREF_KEY_DISABLE_INTER = "Prefs_AdmobAdsRouter_DisableLoadInterUntilUtcTicks";

    ~AdmobAdsRouter() override;

    void LoadRewardedVideo() override;
    bool IsVideoRewardAdsReady() override;
    void ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) override;
    bool IsInterstitialAdsReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) override;

    bool IsRewardSlotReady(const std::string& slot);
    bool IsInterSlotReady(const std::string& slot);
    // These shorthands must spell the slot names exactly as the settings helper lists them,
    // because an unknown name just reads as not ready.
    bool IsRewardHighReady() { return IsRewardSlotReady("RewardHigh"); }
    bool IsRewardMediumReady() { return IsRewardSlotReady("RewardMedium"); }
    bool IsRewardAllReady() { return IsRewardSlotReady("RewardAll"); }
    bool IsInterHighReady() { return IsInterSlotReady("InterHigh"); }
    bool IsInterMediumReady() { return IsInterSlotReady("InterMedium"); }
    bool IsInterAllReady() { return IsInterSlotReady("InterAll"); }

    // The first id belongs to the highest slot that has one: with no "RewardHigh" id it is the
    // "RewardMedium" one. The text is empty when the kind has no ids.
    std::string PrimaryRewardAdUnitId() const { return _rewardAdUnitIds.empty() ? "" : _rewardAdUnitIds.front(); }
    std::string PrimaryInterstitialAdUnitId() const { return _interAdUnitIds.empty() ? "" : _interAdUnitIds.front(); }
    std::string GetDefaultRewardVideoAdUnitId() const { return PrimaryRewardAdUnitId(); }
    std::string GetDefaultInterstitialAdUnitId() const { return PrimaryInterstitialAdUnitId(); }
    const std::vector<std::string>& RewardAdUnitIds() const { return _rewardAdUnitIds; }

    // The marks are set from outside the router and stay set until the next show of the same kind
    // or ReleaseMarkAdClick.
    void NotifyRewardedClicked() { isRewardedClick = true; }
    void NotifyInterstitialClicked() { isInterstitialClick = true; }
    void ReleaseMarkAdClick() { isRewardedClick = isInterstitialClick = false; }
    bool IsRewardOrInterClicked() const { return isRewardedClick || isInterstitialClick; }

    bool IsAutoLoadRewardVideo() const { return _autoLoadRewardVideo; }
    bool IsAutoLoadInterstitial() const { return _autoLoadInterstitial; }
    const AdmobConfig& Config() const { return _admobConfig; }
    // Null before the boot has created the controller and again once that component is destroyed,
    // so test the result at every use.
    IAdmobRewardInterController* Controller() const;

    // Load-disable windows, stored as the end in UTC ticks.
    void SaveLocalDisableLoadReward(double durationSeconds) { SaveDisable(PREF_KEY_DISABLE_REWARD, durationSeconds); }
    // A duration of zero or less clears the window instead of storing one.
    void SaveLocalDisableLoadInter(double durationSeconds) { SaveDisable(PREF_KEY_DISABLE_INTER, durationSeconds); }
    void ClearLocalDisableLoadReward() { ClearDisable(PREF_KEY_DISABLE_REWARD); }
    void ClearLocalDisableLoadInter() { ClearDisable(PREF_KEY_DISABLE_INTER); }
    void ClearLocalDisableLoadRewardAndInter();
    // Not const, since asking about an expired or unreadable window deletes it from Prefs.
    bool IsRewardLoadLocallyDisabled() { return IsLocalLoadDisableActive(PREF_KEY_DISABLE_REWARD); }
    bool IsInterLoadLocallyDisabled() { return IsLocalLoadDisableActive(PREF_KEY_DISABLE_INTER); }

    // Texts of the impression reports.
    virtual std::string GetTargetLevel() = 0;
    // Reached through the guarded getters given to the controller, so an exception thrown here
    // ends up as an empty text.
    virtual std::string GetGroup() = 0;
    virtual std::string GetSubGroup() = 0;
    virtual std::string GetUserType() = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

protected:
    // Runs at the end of the boot, after the automatic loads have been requested, so a ready ad
    // cannot be assumed here. A std::exception from an override is logged and goes no further.
    virtual void OnAdmobAdsRouterReady() {}
    // The configuration's text: merged, cached and applied when it holds an "admobConfig".
    void LoadConfigData(const std::string& text);

    // Both flags hold unless a configuration carries its own value. The boot routine reads them
    // once, so a later change starts no load by itself.
    bool _autoLoadRewardVideo = true;
    bool _autoLoadInterstitial = true;
    bool isInterstitialClick = false;
    bool isRewardedClick = false;
    // Filled in awake in slot order, without empty entries or repeats; their sizes decide which
    // controller type is created.
    std::vector<std::string> _rewardAdUnitIds, _interAdUnitIds;
    AdmobConfig _admobConfig;

private:
    void ReadCachedConfig();
    void ConfigParseFailed(const std::string& why);
    void OnTavriConfigReceived(const backend::ConfigResponse& response);
    void ApplyAdmobConfigToRouter();
    engine::Routine WaitAndBootControllers();
    bool CreateController();
    void SaveDisable(const char* key, double durationSeconds);
    void ClearDisable(const char* key);
    bool IsLocalLoadDisableActive(const char* key);
    TextGetter Getter(std::string (AdmobAdsRouter::*getter)());

    // Tracks the life of the controller component; controllerAds_ is valid only while this still
    // resolves.
    engine::Weak<engine::Component> controller_;
    IAdmobRewardInterController* controllerAds_ = nullptr;
    engine::Weak<backend::TavriCore> client_;
    // Must be disconnected in onDestroy, because the connected function holds a bare pointer to
    // the router.
    engine::Connection configListener_;
};

}  // namespace game
