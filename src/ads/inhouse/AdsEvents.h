#pragma once
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "backend/ads/TavriAds.h"
#include "engine/Signal.h"

namespace game {

using AdsCallback = std::function<void()>;

// The backend SDK's ad event hub, one per engine, with the Signal's delivery rules; a listener
// lasts until its token goes. A raise without listeners does nothing; a listener of a request that
// throws is counted and logged, and the exception goes on to the caller.
class AdsEvents {
public:
    using VideoAdRequested = std::function<void(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail)>;
    using InterstitialRequested = std::function<void(AdsCallback onShowCompleted, AdsCallback onAdClosed, AdsCallback onShowFail)>;
    using AdShown = std::function<void(const std::string& module, backend::TavriAdsType type)>;
    using AdFailed = std::function<void(const std::string& module, backend::TavriAdsType type, const std::exception& error)>;
    using AdClicked = std::function<void(backend::TavriAdsType type, const std::string& id)>;
    using AdClosed = std::function<void(backend::TavriAdsType type)>;

    static engine::Connection AddVideoAdRequested(VideoAdRequested fn);
    static engine::Connection AddInterstitialRequested(InterstitialRequested fn);
    static engine::Connection AddAdShown(AdShown fn);
    static engine::Connection AddAdFailed(AdFailed fn);
    static engine::Connection AddAdClicked(AdClicked fn);
    static engine::Connection AddAdClosed(AdClosed fn);

    static void RaiseVideoAdRequested(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail);
    static void RaiseInterstitialRequested(AdsCallback onShowCompleted, AdsCallback onAdClosed, AdsCallback onShowFail);
    static void RaiseAdShown(const std::string& module, backend::TavriAdsType type);
    static void RaiseAdFailed(const std::string& module, backend::TavriAdsType type, const std::exception& error);
    static void RaiseAdClicked(backend::TavriAdsType type, const std::string& id);
    static void RaiseAdClosed(backend::TavriAdsType type);
};

}  // namespace game
