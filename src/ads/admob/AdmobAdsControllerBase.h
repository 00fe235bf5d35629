#pragma once
#include <optional>
#include <string>

#include "ads/admob/IAdmobRewardInterController.h"
#include "backend/analytics/AnalyticsTypes.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/admob/MobileAds.h"

namespace game {

// One of the two formats an AdMob unit controller serves, with its texts and counter names.
struct AdmobAdKind {
    platform::AdmobFormat sdkFormat;
    backend::AdType adType;
    const char* name;     // "Reward" or "Interstitial", in log lines
    const char* counter;  // "Reward" or "Inter", in counter names
    static const AdmobAdKind& Reward();
    static const AdmobAdKind& Inter();
    bool rewarded() const { return adType == backend::AdType::videoReward; }
};

// What the two AdMob unit controllers share: the tuning record, the host router, the impression
// getters, the show in progress of each format with its callbacks and the backend client's pause
// mark around it, and the subscription of a loaded ad's events. The network's reward is paid once
// per show; the close, a display failure, a failing show call or the controller's destruction end
// the show and the pause mark, and destroying the controller ends a show on screen as failed.
class AdmobAdsControllerBase : public engine::Component, public IAdmobRewardInterController {
public:
    // After the retries of a unit have run out, it loads again after this rest (game time).
    static constexpr double kRetryRestSeconds = 60;

    void SetAdmobConfig(const AdmobConfig& config) override { _admobConfig = config; }
    void SetHostRouter(AdmobAdsRouter* router) override;
    void SetTrackingSources(TextGetter targetLevel, TextGetter group, TextGetter subGroup, TextGetter userType) override;

    void LoadRewardedVideo() override { LoadKind(AdmobAdKind::Reward()); }
    void LoadInterstitial() override { LoadKind(AdmobAdKind::Inter()); }
    bool IsVideoRewardAdsReady() override { return ReadyKind(AdmobAdKind::Reward()); }
    bool IsInterstitialAdsReady() override { return ReadyKind(AdmobAdKind::Inter()); }
    void ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) override {
        ShowKind(AdmobAdKind::Reward(), std::move(onUserEarnedReward), std::move(onAdClosed), std::move(onShowFail));
    }
    void ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) override {
        ShowKind(AdmobAdKind::Inter(), nullptr, std::move(onAdClosed), std::move(onShowFail));
    }
    bool IsShowing(const AdmobAdKind& kind) { return showState(kind).active; }
    const AdmobConfig& config() const;

    void onDestroy() override;

protected:
    struct ShowState {
        bool active = false;
        AdCallback earned, closed, failed;
    };

    virtual const char* Tag() const = 0;
    virtual void LoadKind(const AdmobAdKind& kind) = 0;
    virtual bool ReadyKind(const AdmobAdKind& kind) = 0;
    virtual void ShowKind(const AdmobAdKind& kind, AdCallback earned, AdCallback closed, AdCallback failed) = 0;
    virtual void DestroyAllAds() = 0;
    // Events of a loaded ad of the unit.
    virtual void OnPaid(const AdmobAdKind& kind, const std::string& id, const platform::AdmobAd& ad,
                        const platform::AdValue& value) = 0;
    virtual void OnClosed(const AdmobAdKind& kind, const std::string& id, platform::AdmobAd* ad) = 0;
    virtual void OnDisplayFailed(const AdmobAdKind& kind, const std::string& id, platform::AdmobAd* ad,
                                 const platform::AdError& error) = 0;
    // Destroys an ad the controller lets go of, unless it is the one on screen: that one lives on
    // until its show ends.
    void Retire(const AdmobAdKind& kind, const platform::AdmobAdPtr& ad);

    ShowState& showState(const AdmobAdKind& kind) { return kind.rewarded() ? rewardShow_ : interShow_; }
    // Subscribes the five events of the ad (paid, clicked, opened, closed, failed).
    void Subscribe(const AdmobAdKind& kind, const std::string& id, const platform::AdmobAdPtr& ad);
    // Keeps the callbacks, sets the pause mark and shows the ad; a failing call is logged, counted,
    // ends the mark and calls onShowFail.
    void StartShow(const AdmobAdKind& kind, const std::string& id, const platform::AdmobAdPtr& ad, AdCallback earned,
                   AdCallback closed, AdCallback failed);
    // Nothing to show: counted, onShowFail.
    void ShowNotReady(const AdmobAdKind& kind, const AdCallback& failed);
    void FinishClosed(const AdmobAdKind& kind);
    void FinishFailed(const AdmobAdKind& kind);
    void Track(void (*report)(backend::AdPlatform, backend::AdType, const std::string&), const AdmobAdKind& kind,
               const std::string& id);
    void LogImpression(const platform::AdmobAd& ad, const platform::AdValue& value, const std::string& id);
    // Revenue of a paid value: micros to a 32-bit float divided by a million, widened.
    static double Revenue(const platform::AdValue& value);
    std::string Log(const std::string& text) const { return std::string(Tag()) + " " + text; }
    // Runs fn and logs what it throws.
    void Guarded(const char* what, const std::function<void()>& fn);

    std::optional<AdmobConfig> _admobConfig;
    engine::Weak<engine::Component> _host;
    AdmobAdsRouter* _hostRouter = nullptr;
    TextGetter _getTargetLevel = [] { return std::string(); };
    TextGetter _getGroup = [] { return std::string(); };
    TextGetter _getSubGroup = [] { return std::string(); };
    TextGetter _getUserType = [] { return std::string(); };

private:
    void end(ShowState& s);
    AdmobAdsRouter* host() const;
    ShowState rewardShow_, interShow_;
    platform::AdmobAdPtr rewardOnScreen_, interOnScreen_;
    platform::AdmobAdPtr& onScreen(const AdmobAdKind& kind) { return kind.rewarded() ? rewardOnScreen_ : interOnScreen_; }
};

}  // namespace game
