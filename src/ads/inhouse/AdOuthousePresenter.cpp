/*
 * Offers each request to the registered network routers in the order they were added, so that
 * order is their priority. A router must report itself ready before it is asked to show, and
 * exceptions from a router are logged and counted here instead of reaching the caller.
 */
#include "ads/inhouse/AdOuthousePresenter.h"

#include <algorithm>

#include "ads/inhouse/TavriAdManagerTracking.h"
#include "engine/Log.h"

namespace game {

// A null router or one that throws counts as not ready, so one failing network does not keep the
// next from being asked.
bool AdOuthousePresenter::RouterReady(IAdsInterface* router, bool rewarded) {
    if (!router) return false;
    try {
        return rewarded ? router->IsVideoRewardAdsReady() : router->IsInterstitialAdsReady();
    } catch (const std::exception& e) {
        if (rewarded) {
            TavriAdManagerTracking::OutIsRewardVideoReadyEx();
            engine::logError(std::string("[AdOuthousePresenter] IsVideoRewardAdsReady: ") + e.what());
        } else {
            TavriAdManagerTracking::OutIsInterstitialReadyEx();
            engine::logError(std::string("[AdOuthousePresenter] IsInterstitialAdsReady: ") + e.what());
        }
        return false;
    }
}

bool AdOuthousePresenter::IsVideoRewardAdsReady() {
    for (auto* r : _model._outHouseControllers)
        if (RouterReady(r, true)) return true;
    return false;
}

bool AdOuthousePresenter::IsInterstitialAdsReady() {
    for (auto* r : _model._outHouseControllers)
        if (RouterReady(r, false)) return true;
    return false;
}

bool AdOuthousePresenter::ShowVideoAds(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) {
    for (auto* r : _model._outHouseControllers) {
        if (!RouterReady(r, true)) continue;
        try {
            // The callbacks are copied, not moved, because a later router needs them if this one
            // throws. True means the router accepted the call, not that a reward was earned.
            r->ShowVideoAds(onUserEarnedReward, onAdClosed, onShowFail);
            return true;
        } catch (const std::exception& e) {
            TavriAdManagerTracking::OutRewardVideoShowEx();
            engine::logError(std::string("ShowVideoAds Exception: ") + e.what());
            if (onShowFail) onShowFail();
        }
    }
    if (onShowFail) onShowFail();
    return false;
}

bool AdOuthousePresenter::ShowInterstitial(AdsCallback onShowCompleted, AdsCallback onAdClosed, AdsCallback onShowFail) {
    for (auto* r : _model._outHouseControllers) {
        if (!RouterReady(r, false)) continue;
        try {
            r->ShowInterstitial(onAdClosed, onShowFail);
        } catch (const std::exception& e) {
            TavriAdManagerTracking::OutInterstitialSdkShowEx();
            engine::logError(std::string("Hàm Show SDK bị crash: ") + e.what());
            if (onShowFail) onShowFail();
            // A throw ends the request here; no further router is tried.
            return false;
        }
        // The router has already taken the show, so an error in the caller's own callback is
        // logged apart and the result stays true. The callback runs as soon as the router's call
        // returns, without waiting for the ad to close.
        try {
            if (onShowCompleted) onShowCompleted();
        } catch (const std::exception& e) {
            TavriAdManagerTracking::OutInterstitialOnCompletedEx();
            engine::logError(std::string("Lỗi logic sau khi Show (OnShowCompleted): ") + e.what());
        }
        return true;
    }
    if (onShowFail) onShowFail();
    return false;
}

// Adding the same pointer twice has no effect, which keeps its first place in the order.
void AdOuthousePresenter::AddAdOutHouseController(IAdsInterface* router) {
    auto& list = _model._outHouseControllers;
    if (std::find(list.begin(), list.end(), router) == list.end()) list.push_back(router);
}

}  // namespace game
