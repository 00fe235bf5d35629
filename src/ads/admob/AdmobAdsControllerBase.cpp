/*
 * Carries a rewarded or interstitial AdMob show from its start to its single end. Subscribe routes
 * an ad's events to the virtual handlers, StartShow stores the caller's callbacks and sets the
 * pause mark, and FinishClosed or FinishFailed clears that state, lifts the mark and calls back.
 * Each format has its own state and on-screen pointer, so the two do not mix callbacks. Ad events
 * can arrive after the controller is gone, so the handlers test a weak reference before touching
 * it.
 */
#include "ads/admob/AdmobAdsControllerBase.h"

#include "ads/admob/AdmobAdsRouter.h"
#include "ads/admob/AdmobAdsRouterTracking.h"
#include "ads/admob/AdmobMediationTracking.h"
#include "backend/ads/TavriAdTracking.h"
#include "backend/TavriCore.h"
#include "engine/Log.h"

namespace game {

namespace {

constexpr float kMicros = 1000000.0f;

void markPause() {
    if (auto* client = backend::TavriCore::TryInstance()) client->MarkApplicationPause();
}

void markResume() {
    if (auto* client = backend::TavriCore::TryInstance()) client->OnApplicationResume();
}

}  // namespace

const AdmobAdKind& AdmobAdKind::Reward() {
    // A static object because Subscribe and StartShow keep its address in ad callbacks; a
    // temporary kind would leave them with a dangling pointer.
    static const AdmobAdKind kind{platform::AdmobFormat::Rewarded, backend::AdType::videoReward, "Reward", "Reward"};
    return kind;
}

const AdmobAdKind& AdmobAdKind::Inter() {
    static const AdmobAdKind kind{platform::AdmobFormat::Interstitial, backend::AdType::interstitial, "Interstitial",
                                  "Inter"};
    return kind;
}

const AdmobConfig& AdmobAdsControllerBase::config() const {
    static const AdmobConfig defaults;
    return _admobConfig ? *_admobConfig : defaults;
}

void AdmobAdsControllerBase::SetHostRouter(AdmobAdsRouter* router) {
    _host.reset(router);
    _hostRouter = router;
}

// The weak reference tells whether the router still lives, and the plain pointer beside it has the
// router's own type. Go through this method, since _hostRouter alone may be stale.
AdmobAdsRouter* AdmobAdsControllerBase::host() const { return _host.get() ? _hostRouter : nullptr; }

void AdmobAdsControllerBase::SetTrackingSources(TextGetter targetLevel, TextGetter group, TextGetter subGroup,
                                                TextGetter userType) {
    // An empty getter is ignored and the earlier one stays, at first the default that returns
    // empty text.
    if (targetLevel) _getTargetLevel = std::move(targetLevel);
    if (group) _getGroup = std::move(group);
    if (subGroup) _getSubGroup = std::move(subGroup);
    if (userType) _getUserType = std::move(userType);
}

double AdmobAdsControllerBase::Revenue(const platform::AdValue& value) {
    // Narrowing happens before the division, so the double keeps the float's rounding: 2500 micros
    // give about 0.00249999994, not 0.0025.
    return static_cast<double>(static_cast<float>(value.Value) / kMicros);
}

void AdmobAdsControllerBase::Guarded(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::logError(Log(std::string(what) + ": " + e.what()));
    }
}

void AdmobAdsControllerBase::Track(void (*report)(backend::AdPlatform, backend::AdType, const std::string&),
                                   const AdmobAdKind& kind, const std::string& id) {
    report(backend::AdPlatform::GoogleMobileAds, kind.adType, id);
}

void AdmobAdsControllerBase::LogImpression(const platform::AdmobAd& ad, const platform::AdValue& value,
                                           const std::string& id) {
    AdmobMediationTracking::LogImpression(&ad, value, id, _getTargetLevel, _getGroup, _getSubGroup, _getUserType);
}

void AdmobAdsControllerBase::Subscribe(const AdmobAdKind& kind, const std::string& id, const platform::AdmobAdPtr& ad) {
    const AdmobAdKind* k = &kind;
    // The handlers are stored in the ad itself, so a shared pointer captured there would keep the
    // ad alive for good. Hence the weak pointer here and the raw one further down.
    std::weak_ptr<platform::AdmobAd> weakAd = ad;
    engine::Weak<engine::Component> self(this);
    ad->OnAdPaid.add([this, self, k, id, weakAd](const platform::AdValue& value) {
        auto a = weakAd.lock();
        if (self.get() && a) OnPaid(*k, id, *a, value);
    });
    ad->OnAdClicked.add([this, self, k, id] {
        if (!self.get()) return;
        // A router that has gone misses the click notice, but the click is still tracked.
        if (auto* h = host()) {
            if (k->rewarded()) h->NotifyRewardedClicked();
            else h->NotifyInterstitialClicked();
        }
        Track(backend::TavriAdTracking::OnAdClick, *k, id);
    });
    ad->OnAdFullScreenContentOpened.add([this, self, k, id] {
        if (self.get()) Track(backend::TavriAdTracking::OnAdShowSuccess, *k, id);
    });
    platform::AdmobAd* raw = ad.get();
    ad->OnAdFullScreenContentClosed.add([this, self, k, id, raw] {
        if (self.get()) OnClosed(*k, id, raw);
    });
    ad->OnAdFullScreenContentFailed.add([this, self, k, id, raw](const platform::AdError& error) {
        if (self.get()) OnDisplayFailed(*k, id, raw, error);
    });
}

void AdmobAdsControllerBase::StartShow(const AdmobAdKind& kind, const std::string& id, const platform::AdmobAdPtr& ad,
                                       AdCallback earned, AdCallback closed, AdCallback failed) {
    auto& s = showState(kind);
    // Set before the show call: this pointer keeps the ad alive if the subclass lets go of its
    // own, and makes Retire spare it.
    onScreen(kind) = ad;
    s.active = true;
    s.earned = std::move(earned);
    s.closed = std::move(closed);
    s.failed = std::move(failed);
    engine::log(std::string(Tag()) + " " + kind.name + " SHOW id=" + id);
    Track(backend::TavriAdTracking::OnAdShow, kind, id);
    markPause();
    try {
        const AdmobAdKind* k = &kind;
        engine::Weak<engine::Component> self(this);
        if (kind.rewarded())
            ad->Show([this, self, k](const platform::AdmobReward&) {
                if (!self.get()) return;
                // The callback is taken out and the field cleared before the call, so a repeated
                // reward event finds nothing to pay. The explicit null is needed because a
                // moved-from std::function has an unspecified value.
                auto earnedNow = std::move(showState(*k).earned);
                showState(*k).earned = nullptr;
                if (earnedNow) Guarded("The reward callback failed", earnedNow);
            });
        else
            ad->Show();
    } catch (const std::exception& e) {
        engine::logError(Log(std::string(kind.name) + " SHOW exception: " + e.what()));
        AdmobAdsRouterTracking::CounterLog(std::string("Show_") + kind.counter + "_Exception|" + id);
        // Ends the show here, since a failed show call may bring no closing event to lift the
        // pause mark.
        FinishFailed(kind);
    }
}

void AdmobAdsControllerBase::ShowNotReady(const AdmobAdKind& kind, const AdCallback& failed) {
    AdmobAdsRouterTracking::CounterLog(std::string("Show_") + kind.counter + "_NotReady");
    if (failed) Guarded("The show-failure callback failed", failed);
}

void AdmobAdsControllerBase::Retire(const AdmobAdKind& kind, const platform::AdmobAdPtr& ad) {
    if (ad && ad != onScreen(kind)) ad->Destroy();
}

// Callers must move out the callback they need first, as all three are cleared here. Resuming only
// when the show was active keeps a second ending from lifting the pause mark again.
void AdmobAdsControllerBase::end(ShowState& s) {
    bool wasActive = s.active;
    s.active = false;
    s.earned = s.closed = s.failed = nullptr;
    if (wasActive) markResume();
}

void AdmobAdsControllerBase::FinishClosed(const AdmobAdKind& kind) {
    auto& s = showState(kind);
    // The callback runs last, after the state and the ad are released, so it may start the next
    // show without having its new state wiped.
    auto closed = std::move(s.closed);
    end(s);
    onScreen(kind).reset();
    if (closed) Guarded("The close callback failed", closed);
}

void AdmobAdsControllerBase::FinishFailed(const AdmobAdKind& kind) {
    auto& s = showState(kind);
    // Same order as for a close, but the reward and close callbacks are dropped unused.
    auto failed = std::move(s.failed);
    end(s);
    onScreen(kind).reset();
    if (failed) Guarded("The show-failure callback failed", failed);
}

void AdmobAdsControllerBase::onDestroy() {
    // An ad still up when the controller goes: its show ends as failed, so sound and the pause come back.
    if (rewardShow_.active) FinishFailed(AdmobAdKind::Reward());
    if (interShow_.active) FinishFailed(AdmobAdKind::Inter());
    stopAllRoutines();
    cancelInvoke();
    DestroyAllAds();
    // Destroys whatever the two pointers still hold; those of shows ended above are already null
    // unless a callback started a new show.
    for (auto* ad : {&rewardOnScreen_, &interOnScreen_}) {
        if (*ad) (*ad)->Destroy();
        ad->reset();
    }
}

}  // namespace game
