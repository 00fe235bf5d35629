#pragma once
#include <string>
#include <vector>

#include "ads/IAdsInterface.h"
#include "engine/Component.h"

namespace game {

// A router whose network is a script: whether an ad is loaded, whether a rewarded ad pays
// before it closes, whether a show fails. Callbacks come in the next frame; shows are recorded.
class ScriptedAdsRouter : public engine::Component, public IAdsInterface {
public:
    struct Script {
        bool rewardedReady = true;
        bool interstitialReady = true;
        bool earnReward = true;
        bool failToShow = false;
    };
    Script script;
    int rewardedShows = 0;
    int interstitialShows = 0;

    void LoadRewardedVideo() override {}
    bool IsVideoRewardAdsReady() override { return script.rewardedReady; }
    void ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) override;
    bool IsInterstitialAdsReady() override { return script.interstitialReady; }
    void LoadInterstitial() override {}
    void ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) override;
};

}  // namespace game
