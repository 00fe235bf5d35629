/*
 * Declares the ad manager and its persistent subclass. The manager owns the out-house presenter
 * but refers only weakly to the coordinator and the in-house controller, which live as components
 * of their own. awake, start and the first request can each trigger setup, and once it has
 * succeeded further calls do nothing. The minimum gaps are read at each request, so a change
 * applies from the next one.
 */
#pragma once
#include <limits>
#include <memory>
#include <string>

#include "ads/inhouse/AdOuthousePresenter.h"
#include "ads/inhouse/AdsCoordinator.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class AdInhouseController;

// The backend SDK's own ad manager: rewarded and interstitial requests behind a spam guard, passed
// as events to the coordinator, which picks the in-house or the out-house side.
class TavriAdManager : public engine::Component {
public:
    static constexpr float kDefaultMinSeconds = 2;

    // Must be set before setup runs: its presenter is read there once and handed to the
    // coordinator.
    engine::Weak<AdInhouseController> adInhouseController;
    // In seconds of real time; 0 lets every request through.
    float minSecondsBetweenVideoAdShows = kDefaultMinSeconds;
    float minSecondsBetweenInterstitialAdShows = kDefaultMinSeconds;
    // Not owned, so a view set from outside must outlive its use by the presenter. If left null,
    // setup takes the AdOuthouseView on this game object or adds one.
    IAdOuthouseView* adOuthouseView = nullptr;

    void awake() override { EnsureInitialized(); }
    void start() override { EnsureInitialized(); }
    virtual bool IsRewardVideoAdsReady();
    virtual bool IsInterstitialReady();
    virtual bool CanShowAds(const std::string& adsName);
    virtual void ShowVideoAds(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail, AdsCallback onThrottleError);
    virtual void ShowInterstitial(AdsCallback onShowCompleted, AdsCallback onAdClosed, AdsCallback onShowFail, AdsCallback onThrottleError);

    void EnsureInitialized();
    void AddAdOutHouseController(IAdsInterface* router);
    // Null until setup has created the presenter.
    AdOuthousePresenter* Presenter() const { return _presenter.get(); }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool TryConsumeAdShowCooldown(double& last, float minSeconds, const AdsCallback& onThrottleError, const char* label);

    std::unique_ptr<AdOuthousePresenter> _presenter;
    engine::Weak<AdsCoordinator> _coordinator;
    bool _isInitialized = false;
    // Minus infinity makes the time since the last request infinite, so the first one passes even
    // at time 0.
    double _lastVideoAdShowRequestRealtime = -std::numeric_limits<double>::infinity();
    double _lastInterstitialAdShowRequestRealtime = -std::numeric_limits<double>::infinity();
};

// The project's persistent manager: one instance across scenes.
class CustomAdsController : public TavriAdManager {
public:
    static CustomAdsController* Instance();
    void start() override;
    void onDestroy() override;
    bool IsRewardVideoAdsReady() override { return TavriAdManager::IsRewardVideoAdsReady(); }
    bool IsInterstitialReady() override { return TavriAdManager::IsInterstitialReady(); }
    bool CanShowAds(const std::string& adsName) override { return TavriAdManager::CanShowAds(adsName); }
    // The callbacks keep the base's order, so the last is the one run when the cooldown blocks the
    // request.
    void ShowVideoAds(AdsCallback a, AdsCallback b, AdsCallback c, AdsCallback d) override { TavriAdManager::ShowVideoAds(a, b, c, d); }
    void ShowInterstitial(AdsCallback a, AdsCallback b, AdsCallback c, AdsCallback d) override { TavriAdManager::ShowInterstitial(a, b, c, d); }
};

}  // namespace game
