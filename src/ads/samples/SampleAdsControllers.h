/*
 * Two ad routers with no ads behind them: the ready checks answer false and the load and show
 * calls do nothing, so code written against IAdsInterface can run without an ad SDK.
 */
#pragma once
#include "ads/IAdsInterface.h"
#include "engine/Component.h"

namespace game {

// Routers of the samples that never have an ad.
class SampleIronSourceAdsController : public engine::Component, public IAdsInterface {
public:
    void LoadRewardedVideo() override {}
    bool IsVideoRewardAdsReady() override { return false; }
    // None of the three callbacks is ever called, so a caller must not wait for one to continue.
    void ShowVideoAds(AdCallback, AdCallback, AdCallback) override {}
    bool IsInterstitialAdsReady() override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial(AdCallback, AdCallback) override {}
};

class SampleMAXAdsController : public engine::Component, public IAdsInterface {
public:
    void LoadRewardedVideo() override {}
    bool IsVideoRewardAdsReady() override { return false; }
    void ShowVideoAds(AdCallback, AdCallback, AdCallback) override {}
    bool IsInterstitialAdsReady() override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial(AdCallback, AdCallback) override {}
};

}  // namespace game
