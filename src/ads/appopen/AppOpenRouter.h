#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/appopen/AdmobAppOpen.h"
#include "ads/admob/AdmobConfig.h"
#include "ads/appopen/AdmobInterstitialAppOpen.h"
#include "backend/analytics/AnalyticsTypes.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "platform/admob/MobileAds.h"

namespace game {

// Shows an AdMob app-open ad when the player comes back to the game, under the gate a concrete
// router decides and the shared app-open claim (never over another full-screen ad or the consent
// window, one cooldown for both app-open paths). Builds its wrappers from the settings asset's
// AdMob units, takes "admobConfig" from the backend, waits for the AdMob SDK and preloads. The
// overlay, the pause mark and the pending finish callback end with every outcome of a show.
class AppOpenRouter : public engine::Component {
public:
    static constexpr float DefaultAoaLoadingDelaySeconds = 6.0f;
    static constexpr float AoaLoadingRushWhenReadySeconds = 0.1f;
    static constexpr float AoaLoadingFastWhenCannotShowSeconds = 0.1f;
    static constexpr float kDefaultShowDelaySeconds = 0.1f;
    static constexpr const char* kIsNewUserKey = "isNewUser";

    using ApplyProgress = std::function<void(float target, float seconds, std::function<void()> complete)>;

    // Shown while the app-open ad is on screen (scene data).
    engine::Weak<engine::GameObject> popupOverlayOpenAds;

    void ShowAppOpenAd(AdCallback executeFinishCallBack = {});
    void ShowFirst(AdCallback executeFinishCallBack = {});
    void BeginOpenAppAdLoadingFlow(float loadingProgressEnd, ApplyProgress applyProgress,
                                   AdCallback onShowFirstFinished = {});
    void CancelOpenAppAdLoadingWait();
    bool CanShowAOA();
    void SetCanShowAOA(bool value);
    void SetCanPreload(bool value);
    bool IsReady() { return IsInterstitialAdReady() || IsAppOpenAdReady(); }
    bool IsInterstitialAdReady() { return _admobInterstitialAppOpen && _admobInterstitialAppOpen->IsReady(); }
    virtual bool IsAppOpenAdReady() { return _admobAppOpen && _admobAppOpen->IsReady(); }
    void PreLoadAd();
    bool IsNewUser() const { return _isNewUser; }
    bool IsClosed() const { return _isClosed; }
    const std::optional<AdmobConfig>& GetAdmobConfig() const { return _admobConfig; }
    AdmobAppOpen* AppOpenAd() const { return _admobAppOpen.get(); }

    void awake() override;
    void start() override;
    void onDestroy() override;

protected:
    virtual void OnCreate() { GetAdSettingTavri(); }
    virtual const char* LogPrefix() const { return "[AppOpenRouter]"; }
    virtual void InitOtherMediationSdk() {}
    virtual bool GetCanShow() = 0;
    virtual void OnAppStateChanged(platform::MobileAds::AppState state);
    virtual float DelayShowAppOpenAdSeconds() { return kDefaultShowDelaySeconds; }
    virtual bool ExecuteShowAppOpenAd();
    virtual void OnAdImpressionRecorded(backend::AdType, const std::string&) {}
    virtual void OnAdFullScreenContentFailed(backend::AdType type, const std::string& unitId, const platform::AdError& error);
    virtual void OnAdFullScreenContentClosed(backend::AdType type, const std::string& unitId);
    virtual void OnAdFullScreenContentOpened(backend::AdType type, const std::string& unitId);
    virtual void OnAdClicked(backend::AdType type, const std::string& unitId);
    virtual void OnAdPaid(backend::AdType type, const std::string& unitId, const platform::AdValue& value);
    virtual std::string GetTargetLevel() = 0;
    virtual std::string GetGroup() = 0;
    virtual std::string GetSubGroup() = 0;
    virtual std::string GetUserType() = 0;
    virtual bool IsRewardOrInterClicked() = 0;
    virtual bool AllowShowAOAWhenClickAds() = 0;
    virtual void ReleaseMarkAdClick() = 0;

    void GetAdSettingTavri();
    void SetupAppOpenAd(const std::string& unitId);
    void SetupInterstitial(const std::vector<std::string>& unitIds);

    std::unique_ptr<AdmobAppOpen> _admobAppOpen;
    std::unique_ptr<AdmobInterstitialAppOpen> _admobInterstitialAppOpen;
    std::optional<AdmobConfig> _admobConfig;
    bool _isNewUser = true;
    bool _isClosed = true;

private:
    engine::Routine LoadTavriConfig();
    engine::Routine WaitSdkInitSuccess();
    engine::Routine DelayedShow(AdCallback executeFinishCallBack);
    engine::Routine OpenAppAdLoadingWait(float loadingProgressEnd, ApplyProgress applyProgress, std::function<void()> complete);
    void SetOverlay(bool shown);
    // Ends the show in progress: overlay hidden, closed, pause mark over, pending callback run once.
    void EndShow();
    void RunPending();
    void Track(void (*report)(backend::AdPlatform, backend::AdType, const std::string&), backend::AdType type,
               const std::string& unitId);

    engine::RoutineHandle _openAppAdLoadingWaitCoroutine;
    AdCallback _onAdClosed;
    std::string appOpenUnitId_;
    bool pauseMarked_ = false;
    engine::Connection appStateListener_;
};

}  // namespace game
