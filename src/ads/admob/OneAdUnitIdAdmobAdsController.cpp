/*
 * Keeps a single ad unit per format loaded and shows it on request. LoadKind sends the request,
 * and its callback either stores the ad and subscribes to it or goes to OnLoadFailed, which
 * schedules LoadKind again after a doubling wait. Closing a shown ad starts the next load at once.
 * All steps work directly on the one Unit of the kind, whose isLoading flag keeps two loads from
 * being started together.
 */
#include "ads/admob/OneAdUnitIdAdmobAdsController.h"

#include <algorithm>

#include "ads/admob/AdmobAdsRouterTracking.h"
#include "backend/ads/TavriAdTracking.h"
#include "engine/Log.h"

namespace game {

namespace {

constexpr int kMaxDoublings = 16;  // 5 * 2^16 is far past the 60 s cap

std::string tagged(const AdmobAdKind& kind, const std::string& text) {
    return std::string(OneAdUnitIdAdmobAdsController::LogTag) + " " + kind.name + " " + text;
}

}  // namespace

int OneAdUnitIdAdmobAdsController::RetryWait(int retryAttempt) {
    // Retries have no limit, so the count can grow without bound; the clamp keeps the shift within
    // an int. Attempts 1, 2 and 3 give 10, 20 and 40 seconds, and attempt 4 gives 80, cut to 60.
    int n = std::clamp(retryAttempt, 0, kMaxDoublings);
    return std::min(kMaxRetryWaitSeconds, kRetryBaseSeconds * (1 << n));
}

bool OneAdUnitIdAdmobAdsController::CanShow(const AdmobAdKind& kind) {
    auto& u = unit(kind);
    return u.ad && u.ad->CanShowAd();
}

bool OneAdUnitIdAdmobAdsController::UnitReady(const AdmobAdKind& kind, const std::string& id) {
    try {
        // Only the configured unit can be ready: any other id is refused, even while an ad is
        // held.
        if (!config().enableShowRewardInter || id.empty() || id != unit(kind).id) return false;
        return CanShow(kind);
    } catch (const std::exception& e) {
        engine::logError(Log(std::string("Readiness failed: ") + e.what()));
        return false;
    }
}

// Passes the unit's own id, so what is really tested is the switch, a non-empty id and a showable
// ad.
bool OneAdUnitIdAdmobAdsController::ReadyKind(const AdmobAdKind& kind) { return UnitReady(kind, unit(kind).id); }

// ---- loads ----

void OneAdUnitIdAdmobAdsController::LoadKind(const AdmobAdKind& kind) {
    auto& u = unit(kind);
    if (u.id.empty()) {
        AdmobAdsRouterTracking::CounterLog(std::string("Load_") + kind.counter + "_NoAdUnitId");
        return;
    }
    // This check and the isLoading one below make repeated calls harmless. A scheduled retry that
    // fires when an ad is already held or on its way simply ends here.
    if (CanShow(kind)) return;
    u.status.adUnitId = u.id;
    if (u.status.isLoading) return;
    // What is held at this point cannot be shown, so it is given up before the new request.
    Retire(kind, u.ad);
    u.ad.reset();
    u.status.isLoading = true;
    u.status.loaded = false;
    // Ties the timeout to this request; a timer from an earlier attempt sees a different number
    // and does nothing.
    int attempt = ++u.status.loadAttempt;
    u.loadAttempt = attempt;
    if (u.status.timeoutCoroutine.running()) stopRoutine(u.status.timeoutCoroutine);
    u.status.timeoutCoroutine = {};
    int seconds = kind.rewarded() ? config().timeoutLoadRewardSeconds : config().timeoutLoadInterSeconds;
    if (seconds > 0) u.status.timeoutCoroutine = startRoutine(TimeoutRoutine(&kind, attempt, seconds));
    engine::log(tagged(kind, "LOAD START id=" + u.id + " attempt=" + std::to_string(attempt)));
    Track(backend::TavriAdTracking::LoadAd, kind, u.id);
    engine::Weak<engine::Component> self(this);
    const AdmobAdKind* k = &kind;
    // A copy for the callback, so that its reports name the unit that was requested even if the
    // configured id changes meanwhile.
    std::string id = u.id;
    platform::MobileAds::get().Load(kind.sdkFormat, id, [this, self, k, id](platform::AdmobAdPtr ad, const platform::AdError* error) {
        // The component may be gone by the time the SDK answers, so this test comes before any use
        // of its members.
        if (!self.get()) return;
        if (error) {
            OnLoadFailed(*k, id, error->GetMessage());
            return;
        }
        if (!ad) {
            // A success without an ad is a failure: reported and retried as one.
            engine::logWarning(tagged(*k, "LOAD OK callback but ad=null id=" + id));
            AdmobAdsRouterTracking::CounterLog(std::string("Load_") + k->counter + "_NoAdUnitId");
            OnLoadFailed(*k, id, "ad=null");
            return;
        }
        auto& u = unit(*k);
        if (u.status.timeoutCoroutine.running()) stopRoutine(u.status.timeoutCoroutine);
        u.status.timeoutCoroutine = {};
        u.status.isLoading = false;
        u.status.loaded = true;
        // A success ends the run of failures: the next one waits 10 seconds again.
        u.retryAttempt = 0;
        Track(backend::TavriAdTracking::OnAdLoaded, *k, id);
        engine::log(tagged(*k, "LOAD SUCCESS id=" + id));
        // Retires an ad that is about to be replaced, but not the new one if both are the same
        // object.
        if (u.ad != ad) Retire(*k, u.ad);
        u.ad = ad;
        Subscribe(*k, id, ad);
    });
}

void OneAdUnitIdAdmobAdsController::OnLoadFailed(const AdmobAdKind& kind, const std::string& id,
                                                 const std::string& message) {
    auto& u = unit(kind);
    if (u.status.timeoutCoroutine.running()) stopRoutine(u.status.timeoutCoroutine);
    u.status.timeoutCoroutine = {};
    u.status.isLoading = false;
    u.status.loaded = false;
    // Raised before the wait is worked out, so the first failure waits 10 seconds and not 5.
    u.retryAttempt += 1;
    int wait = RetryWait(u.retryAttempt);
    engine::logWarning(tagged(kind, "LOAD FAIL id=" + id + " retry=" + std::to_string(u.retryAttempt) +
                                        " nextRetryIn=" + std::to_string(wait) + "s msg=" + message));
    Track(backend::TavriAdTracking::OnAdLoadFailed, kind, id);
    const AdmobAdKind* k = &kind;
    // The call goes through LoadKind and not straight to the SDK, so its checks for a held ad and
    // a running load apply when the wait is over.
    invoke(std::string("Retry") + kind.counter, wait, [this, k] { LoadKind(*k); });
}

engine::Routine OneAdUnitIdAdmobAdsController::TimeoutRoutine(const AdmobAdKind* kind, int attempt, int seconds) {
    co_await engine::waitSeconds(seconds);
    auto& u = unit(*kind);
    // The timer acts only if its own attempt is still loading and no showable ad is held.
    if (!u.status.isLoading || u.status.loadAttempt != attempt || CanShow(*kind)) co_return;
    engine::logWarning(std::string(LogTag) + " " + kind->name + " LOAD TIMEOUT id=" + u.id + " attempt=" +
                       std::to_string(attempt) + " timeout=" + std::to_string(seconds) + "s");
    AdmobAdsRouterTracking::CounterLog(std::string("Load_") + kind->counter + "_Timeout|" + u.id);
    // Opens the way for the next LoadKind. No retry is scheduled here and the retry count stays as
    // it is.
    u.status.isLoading = false;
    u.status.timeoutCoroutine = {};
}

// ---- shows ----

void OneAdUnitIdAdmobAdsController::ShowKind(const AdmobAdKind& kind, AdCallback earned, AdCallback closed,
                                             AdCallback failed) {
    // Covers the switch, a missing id and an ad that can no longer be shown; each of them ends in
    // the not-ready path.
    if (!ReadyKind(kind)) {
        ShowNotReady(kind, failed);
        return;
    }
    auto& u = unit(kind);
    StartShow(kind, u.id, u.ad, std::move(earned), std::move(closed), std::move(failed));
}

void OneAdUnitIdAdmobAdsController::OnPaid(const AdmobAdKind& kind, const std::string& id, const platform::AdmobAd& ad,
                                           const platform::AdValue& value) {
    LogImpression(ad, value, id);
    double revenue = Revenue(value);
    engine::log(tagged(kind, "REVENUE_PAID id=" + id + " valueMicros=" + std::to_string(value.Value)));
    backend::TavriAdTracking::OnAdRevenuePaid(backend::AdPlatform::GoogleMobileAds, kind.adType, id, revenue);
}

void OneAdUnitIdAdmobAdsController::OnClosed(const AdmobAdKind& kind, const std::string& id,
                                            platform::AdmobAd* ad) {
    try {
        auto& u = unit(kind);
        // The unit is emptied only if it still holds the ad that closed, so a newer ad is kept.
        if (u.ad.get() == ad) {
            u.status.loaded = false;
            u.ad.reset();
        }
        if (ad) ad->Destroy();
        // Comes after the unit has let go of the closed ad.
        LoadKind(kind);
        Track(backend::TavriAdTracking::OnAdHidden, kind, id);
    } catch (const std::exception& e) {
        engine::logError(Log(std::string("Close handling failed: ") + e.what()));
    }
    // Placed after the try block so that a standard exception in the clean-up does not keep the
    // show from being finished.
    FinishClosed(kind);
}

// Reports the failure and finishes the show. The held ad stays in its unit, and the next LoadKind
// replaces it if it can no longer be shown.
void OneAdUnitIdAdmobAdsController::OnDisplayFailed(const AdmobAdKind& kind, const std::string& id,
                                                    platform::AdmobAd*, const platform::AdError& error) {
    engine::logWarning(tagged(kind, "SHOW FAIL id=" + id + " msg=" + error.GetMessage()));
    AdmobAdsRouterTracking::CounterLog(std::string("Display_Failed_") + kind.counter + "|" + id);
    Track(backend::TavriAdTracking::OnAdShowFailed, kind, id);
    FinishFailed(kind);
}

// Ids and statuses of both units are left in place; only the ads go.
void OneAdUnitIdAdmobAdsController::DestroyAllAds() {
    for (auto* u : {&reward_, &inter_}) {
        if (u->ad) u->ad->Destroy();
        u->ad.reset();
    }
}

}  // namespace game
