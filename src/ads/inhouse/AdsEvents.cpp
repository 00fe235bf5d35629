/*
 * Keeps one set of signals per engine and puts static functions in front of it. The Add functions
 * connect a listener and return its connection; the Raise functions emit on the matching signal.
 * Only the two request raises wrap the emit in a try block, since they are the ones counted
 * through TavriAdManagerTracking; an exception from a listener of the four ad reports passes
 * straight through.
 */
#include "ads/inhouse/AdsEvents.h"

#include "ads/inhouse/TavriAdManagerTracking.h"
#include "engine/Log.h"
#include "engine/PerEngine.h"

namespace game {

namespace {
struct Hub {
    // Both requests have the same signature, so only the choice of signal tells them apart. The
    // first callback is the reward for a video and the completion for an interstitial.
    engine::Signal<AdsCallback, AdsCallback, AdsCallback> video, interstitial;
    engine::Signal<const std::string&, backend::TavriAdsType> shown;
    engine::Signal<const std::string&, backend::TavriAdsType, const std::exception&> failed;
    engine::Signal<backend::TavriAdsType, const std::string&> clicked;
    engine::Signal<backend::TavriAdsType> closed;
};

// Listeners and raises meet only when both run under the same engine, because each call looks the
// hub up afresh.
Hub& hub() { return engine::PerEngine<Hub>::Get(); }
}  // namespace

engine::Connection AdsEvents::AddVideoAdRequested(VideoAdRequested fn) { return hub().video.connect(std::move(fn)); }
engine::Connection AdsEvents::AddInterstitialRequested(InterstitialRequested fn) {
    return hub().interstitial.connect(std::move(fn));
}
engine::Connection AdsEvents::AddAdShown(AdShown fn) { return hub().shown.connect(std::move(fn)); }
engine::Connection AdsEvents::AddAdFailed(AdFailed fn) { return hub().failed.connect(std::move(fn)); }
engine::Connection AdsEvents::AddAdClicked(AdClicked fn) { return hub().clicked.connect(std::move(fn)); }
engine::Connection AdsEvents::AddAdClosed(AdClosed fn) { return hub().closed.connect(std::move(fn)); }

void AdsEvents::RaiseVideoAdRequested(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) {
    try {
        // The callbacks are passed on without a move, as more than one listener may be connected.
        hub().video.emit(onUserEarnedReward, onAdClosed, onShowFail);
    } catch (const std::exception& e) {
        TavriAdManagerTracking::AdsEvtRewardVideoEx();
        engine::logError(std::string("[AdsEvents] RaiseVideoAdRequested: ") + e.what());
        // TavriAdManager's Show methods have no catch of their own, so the exception goes on to
        // whoever asked for the ad.
        throw;
    }
}

void AdsEvents::RaiseInterstitialRequested(AdsCallback onShowCompleted, AdsCallback onAdClosed, AdsCallback onShowFail) {
    try {
        hub().interstitial.emit(onShowCompleted, onAdClosed, onShowFail);
    } catch (const std::exception& e) {
        TavriAdManagerTracking::AdsEvtInterstitialEx();
        engine::logError(std::string("[AdsEvents] RaiseInterstitialRequested: ") + e.what());
        throw;
    }
}

void AdsEvents::RaiseAdShown(const std::string& module, backend::TavriAdsType type) {
    hub().shown.emit(module, type);
}
void AdsEvents::RaiseAdFailed(const std::string& module, backend::TavriAdsType type, const std::exception& error) {
    hub().failed.emit(module, type, error);
}
void AdsEvents::RaiseAdClicked(backend::TavriAdsType type, const std::string& id) {
    hub().clicked.emit(type, id);
}
void AdsEvents::RaiseAdClosed(backend::TavriAdsType type) {
    hub().closed.emit(type);
}

}  // namespace game
