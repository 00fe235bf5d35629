#pragma once
#include <functional>

namespace game {

// Callbacks of an ad show; each may be empty.
using AdCallback = std::function<void()>;

// The rewarded-ad half of a router.
class IVideoRewardAd {
public:
    virtual ~IVideoRewardAd() = default;
    virtual void LoadRewardedVideo() = 0;
    virtual bool IsVideoRewardAdsReady() = 0;
    // Returns at once; the callbacks come later: the network's reward, the close, or a failure.
    virtual void ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) = 0;
};

// The interstitial half of a router.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual bool IsInterstitialAdsReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) = 0;
};

// What every ad router, unit controller and in-house ad offers the facade.
class IAdsInterface : public IVideoRewardAd, public IInterstitialAd {};

}  // namespace game
