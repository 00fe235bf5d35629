/*
 * Carries a show from StartShow to its end. The caller's callbacks wait in the format's ShowState
 * until PayReward, FinishClosed or FinishFailed takes one out. Both finishing steps clear that
 * state through end() before they run the callback, so the callback may start a new show without
 * having its state wiped. Rewarded and interstitial shows have separate states.
 */
#include "ads/max/MaxAdsControllerBase.h"

#include <algorithm>
#include <exception>

#include "ads/max/MaxAdsRouterTracking.h"
#include "backend/ads/TavriAdTracking.h"
#include "backend/TavriCore.h"
#include "engine/Log.h"

namespace game {

namespace {

void markPause() {
    // Without a backend client there is nothing to mark, and the show goes on.
    if (auto* client = backend::TavriCore::TryInstance()) client->MarkApplicationPause();
}

void markResume() {
    if (auto* client = backend::TavriCore::TryInstance()) client->OnApplicationResume();
}

}  // namespace

bool MaxAdsControllerBase::SdkReady(const MaxAdFormat& format, const std::string& id) {
    // An empty id counts as not ready, and the SDK is not asked about it.
    return !id.empty() && platform::MaxSdk::get().ready(format.sdkFormat, id);
}

void MaxAdsControllerBase::Guarded(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::logError(std::string(what) + ": " + e.what());
    }
}

void MaxAdsControllerBase::StartShow(const MaxAdFormat& format, const std::string& id, AdCallback earned,
                                     AdCallback closed, AdCallback failed, bool announce) {
    auto& s = showState(format);
    try {
        backend::TavriAdTracking::OnAdShow(backend::AdPlatform::Applovin, format.adType, id);
        if (announce) format.triggerStartShow(id);
        engine::log(format.log("Show", id));
        TavriMaxCounterLog::CounterLog(format.firstShowSuccess);
        // From here on the failure callback belongs to the show state. The catch block relies on
        // this flag: if an earlier step throws, the callback is still in the parameter and is run
        // from there.
        s.active = true;
        s.earned = std::move(earned);
        s.closed = std::move(closed);
        s.failed = std::move(failed);
        // Comes before the show call, so if that call throws, FinishFailed has a mark to end.
        markPause();
        platform::MaxSdk::get().show(format.sdkFormat, id);
    } catch (const std::exception& e) {
        engine::logError(format.log(std::string("Show exception: ") + e.what()));
        MaxAdsRouterTracking::CounterLog(format.showException + id);
        if (s.active) FinishFailed(format);
        else if (failed) Guarded("The show-failure callback failed", failed);
    }
}

void MaxAdsControllerBase::ShowNotReady(const MaxAdFormat& format, const std::string& logLine, const AdCallback& failed) {
    MaxAdsRouterTracking::CounterLog(format.showNotReady);
    engine::log(logLine);
    if (failed) failed();
}

void MaxAdsControllerBase::PayReward(const MaxAdFormat& format, const std::string& id) {
    engine::log(format.log("EarnReward", id));
    // Taken out before it runs, so a repeated reward event finds nothing to pay. The explicit null
    // is needed because a moved-from std::function has an unspecified value. The show itself stays
    // active until it closes or fails.
    auto earned = std::move(showState(format).earned);
    showState(format).earned = nullptr;
    if (earned) Guarded("The reward callback failed", earned);
}

void MaxAdsControllerBase::end(ShowState& s) {
    // Remembered so that a resume is sent only for a show that set the mark; a stray close event
    // with no show running sends none.
    bool wasActive = s.active;
    s.active = false;
    s.earned = s.closed = s.failed = nullptr;
    if (wasActive) markResume();
}

void MaxAdsControllerBase::FinishClosed(const MaxAdFormat& format) {
    auto& s = showState(format);
    // Has to be moved out before end() clears the three callbacks.
    auto closed = std::move(s.closed);
    end(s);
    if (closed) Guarded("The close callback failed", closed);
}

void MaxAdsControllerBase::FinishFailed(const MaxAdFormat& format) {
    auto& s = showState(format);
    // Only the failure callback survives; end() drops the reward and close callbacks of this show.
    auto failed = std::move(s.failed);
    end(s);
    if (failed) Guarded("The show-failure callback failed", failed);
}

void MaxAdsControllerBase::Load(const MaxAdFormat& format) {
    if (format.adType == backend::AdType::videoReward) LoadRewardedVideo();
    else LoadInterstitial();
}

void MaxAdsControllerBase::LoadLater(const MaxAdFormat& format, double seconds) {
    if (seconds <= 0) {
        Load(format);
        return;
    }
    // The pointer stays valid for the whole delay because the format tables are statics.
    const MaxAdFormat* f = &format;
    invoke(format.loadInvokeName, seconds, [this, f] { Load(*f); });
}

double MaxAdsControllerBase::RetryDelay(int failures) const {
    // With a retryDelay of 5, three failures give 15 s, while nine are capped at six steps and
    // give 30 s. Zero failures give 0, which LoadLater takes as an immediate load.
    return static_cast<double>(_maxConfig.retryDelay) * std::min(kRetryDelaySteps, failures);
}

void MaxAdsControllerBase::onDestroy() {
    // An ad still up when the controller goes: its show ends as failed, so sound and the pause come back.
    if (rewardShow_.active) FinishFailed(Reward());
    if (interShow_.active) FinishFailed(Inter());
}

}  // namespace game
