#include "ads/max/MaxHybridAdmobRouter.h"

#include "ads/admob/AdmobAdsRouter.h"
#include "ads/max/MaxAdsRouter.h"
#include "ads/max/MaxAdsRouterEvents.h"
#include "engine/Engine.h"

namespace game {

namespace {

double realNow() { return engine::Engine::current().clocks().realTime; }

MaxAdsRouterEvents::Event& eventAt(int index) {
    auto& hub = MaxAdsRouterEvents::get();
    MaxAdsRouterEvents::Event* events[] = {&hub.OnRewardStartLoad, &hub.OnRewardLoaded, &hub.OnRewardLoadFail,
                                           &hub.OnRewardStartShow, &hub.OnInterStartLoad, &hub.OnInterLoaded,
                                           &hub.OnInterLoadFail,   &hub.OnInterStartShow};
    return *events[index];
}

enum EventIndex { RewardStartLoad, RewardLoaded, RewardLoadFail, RewardStartShow, InterStartLoad, InterLoaded, InterLoadFail, InterStartShow };

}  // namespace

void MaxHybridAdmobRouter::awake() {
    auto on = [this](int index, std::function<void()> fn) {
        subscriptions_ += eventAt(index).connect([fn = std::move(fn)](const std::string&) { fn(); });
    };
    on(RewardStartLoad, [this] {
        _isStopWaitMaxReward = false;
        LoadAdmobReward();
    });
    on(RewardLoaded, [this] { _isStopWaitMaxReward = true; });
    on(RewardLoadFail, [this] {
        _isStopWaitMaxReward = false;
        LoadAdmobReward(0);
    });
    on(RewardStartShow, [this] { LoadAdmobReward(kStartShowWaitSeconds); });
    on(InterStartLoad, [this] {
        _isStopWaitMaxInter = false;
        LoadAdmobInter(kInterStartLoadWaitSeconds);
    });
    on(InterLoaded, [this] { _isStopWaitMaxInter = true; });
    on(InterLoadFail, [this] {
        _isStopWaitMaxInter = false;
        LoadAdmobInter(0);
    });
    on(InterStartShow, [this] { LoadAdmobInter(kStartShowWaitSeconds); });
}

void MaxHybridAdmobRouter::onDestroy() {
    subscriptions_.clear();
    stopAllRoutines();
}

bool MaxHybridAdmobRouter::MaxReady(bool rewarded) {
    auto* max = maxAdsController.get();
    if (!max) return false;
    return rewarded ? max->IsVideoRewardAdsReady() : max->IsInterstitialAdsReady();
}

void MaxHybridAdmobRouter::LoadAdmobReward(std::optional<int> waitSeconds) {
    auto* admob = admobAdsController.get();
    Backup(true, waitSeconds.value_or(admob ? admob->Config().delaySecondWaitMaxReward : AdmobConfig::kDefaultWaitMaxSeconds));
}

void MaxHybridAdmobRouter::LoadAdmobInter(std::optional<int> waitSeconds) {
    auto* admob = admobAdsController.get();
    Backup(false, waitSeconds.value_or(admob ? admob->Config().delaySecondWaitMaxInter : AdmobConfig::kDefaultWaitMaxSeconds));
}

void MaxHybridAdmobRouter::Backup(bool rewarded, int waitSeconds) {
    double start = realNow();
    if (BackupStep(rewarded, start, waitSeconds)) return;
    startRoutine(BackupWait(rewarded, start, waitSeconds));
}

bool MaxHybridAdmobRouter::BackupStep(bool rewarded, double start, int waitSeconds) {
    bool stop = rewarded ? _isStopWaitMaxReward : _isStopWaitMaxInter;
    if (realNow() - start < waitSeconds && !stop) return false;
    if (!MaxReady(rewarded))
        if (auto* admob = admobAdsController.get()) {
            if (rewarded) admob->LoadRewardedVideo();
            else admob->LoadInterstitial();
        }
    return true;
}

engine::Routine MaxHybridAdmobRouter::BackupWait(bool rewarded, double start, int waitSeconds) {
    do co_await engine::nextFrame();
    while (!BackupStep(rewarded, start, waitSeconds));
}

// ---- router operations ----

bool MaxHybridAdmobRouter::IsVideoRewardAdsReady() {
    if (MaxReady(true)) return true;
    auto* admob = admobAdsController.get();
    return admob && admob->IsVideoRewardAdsReady();
}

bool MaxHybridAdmobRouter::IsInterstitialAdsReady() {
    if (MaxReady(false)) return true;
    auto* admob = admobAdsController.get();
    return admob && admob->IsInterstitialAdsReady();
}

void MaxHybridAdmobRouter::LoadRewardedVideo() {
    if (auto* max = maxAdsController.get()) max->LoadRewardedVideo();
}

void MaxHybridAdmobRouter::LoadInterstitial() {
    if (auto* max = maxAdsController.get()) max->LoadInterstitial();
}

void MaxHybridAdmobRouter::ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) {
    auto* admob = admobAdsController.get();
    auto* max = maxAdsController.get();
    if (admob && admob->Config().admobPriority && admob->IsRewardHighReady())
        admob->ShowVideoAds(std::move(onUserEarnedReward), std::move(onAdClosed), std::move(onShowFail));
    else if (max && max->IsVideoRewardAdsReady())
        max->ShowVideoAds(std::move(onUserEarnedReward), std::move(onAdClosed), std::move(onShowFail));
    else if (admob && admob->IsVideoRewardAdsReady())
        admob->ShowVideoAds(std::move(onUserEarnedReward), std::move(onAdClosed), std::move(onShowFail));
    else if (onShowFail)
        onShowFail();
}

void MaxHybridAdmobRouter::ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) {
    auto* admob = admobAdsController.get();
    auto* max = maxAdsController.get();
    if (admob && admob->Config().admobPriority && admob->IsInterHighReady())
        admob->ShowInterstitial(std::move(onAdClosed), std::move(onShowFail));
    else if (max && max->IsInterstitialAdsReady())
        max->ShowInterstitial(std::move(onAdClosed), std::move(onShowFail));
    else if (admob && admob->IsInterstitialAdsReady())
        admob->ShowInterstitial(std::move(onAdClosed), std::move(onShowFail));
    else if (onShowFail)
        onShowFail();
}

}  // namespace game
