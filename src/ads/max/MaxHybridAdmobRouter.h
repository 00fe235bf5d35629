#pragma once
#include <optional>
#include <vector>

#include "ads/IAdsInterface.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"

namespace game {

class MaxAdsRouter;
class AdmobAdsRouter;

// A router over a MAX router (primary) and an AdMob router (backup): the facade's loads go to MAX;
// AdMob loads when MAX has not filled in time, after a MAX load failure and after a MAX show
// starts, timed in real time from the MAX event hub; a show takes AdMob's high slot first when the
// AdMob config gives it priority, else MAX, else any AdMob ad.
class MaxHybridAdmobRouter : public engine::Component, public IAdsInterface {
public:
    static constexpr int kInterStartLoadWaitSeconds = 120;
    static constexpr int kStartShowWaitSeconds = 180;

    // Set before the object wakes (scene data).
    engine::Weak<MaxAdsRouter> maxAdsController;
    engine::Weak<AdmobAdsRouter> admobAdsController;

    void LoadRewardedVideo() override;
    bool IsVideoRewardAdsReady() override;
    void ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) override;
    bool IsInterstitialAdsReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) override;

    // The backup loads; without a wait, the AdMob config's.
    void LoadAdmobReward(std::optional<int> waitSeconds = std::nullopt);
    void LoadAdmobInter(std::optional<int> waitSeconds = std::nullopt);

    void awake() override;
    void onDestroy() override;

private:
    // True when the wait is over (the AdMob load, when MAX has nothing ready, is done).
    bool BackupStep(bool rewarded, double start, int waitSeconds);
    engine::Routine BackupWait(bool rewarded, double start, int waitSeconds);
    void Backup(bool rewarded, int waitSeconds);
    bool MaxReady(bool rewarded);

    bool _isStopWaitMaxReward = false;
    bool _isStopWaitMaxInter = false;
    engine::Connections subscriptions_;
};

}  // namespace game
