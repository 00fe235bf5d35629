/*
 * Keeps several ad units per format loaded side by side and shows the first one that can be shown.
 * LoadKind hands each listed id to TryStartLoad, whose SDK callback ends in OnLoadSuccess or
 * OnLoadFailed; a failure queues RetryRoutine, which goes back to TryStartLoad. Closing an ad or
 * failing to display it leads to LoadKind again. The steps share the ids, ads and statuses held
 * per format. Statuses are read as copies through GetStatus, so a change counts only once Store
 * has written it back.
 */
#include "ads/admob/MultipleAdUnitIdAdmobAdsController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/admob/AdmobAdsRouterTracking.h"
#include "backend/ads/TavriAdTracking.h"
#include "engine/Log.h"

namespace game {

namespace {

std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : ", ") + id;
    return out;
}

// Prints a value without trailing zeros. 2.50 becomes "2.5"; 10.00 is cut to "10." and then "10",
// because the loop stops at the point and so spares the zeros of the whole part.
std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The same trimming with six places, so that tiny ad revenues stay visible: 0.0015 prints as
// "0.0015", where two places would show 0.
std::string sixDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// The caller counts the current failure first, so failures starts at 1. With a retryDelay of 2 the
// waits are 2, 4, 8, 16 and 32 seconds, and the sixth, 64, is capped at 60. A delay of 0 or 1
// gives 1 second every time, as any power of 1 is 1.
double MultipleAdUnitIdAdmobAdsController::RetryWait(int retryDelay, int failures) {
    double base = std::max(1, retryDelay);
    double wait = std::min(kMaxRetryWaitSeconds, std::pow(base, std::min(kMaxRetryExponent, failures)));
    return static_cast<double>(static_cast<float>(wait));
}

// Returns a copy and adds nothing to the map for an unknown id. The copy also carries the routine
// handles, so one read before a Store goes stale afterwards and must not be written back.
AdmobAdLoadStatus MultipleAdUnitIdAdmobAdsController::GetStatus(const AdmobAdKind& kind, const std::string& id) {
    auto& u = units(kind);
    if (auto it = u.status.find(id); it != u.status.end()) return it->second;
    AdmobAdLoadStatus fresh;
    fresh.adUnitId = id;
    return fresh;
}

void MultipleAdUnitIdAdmobAdsController::Store(const AdmobAdKind& kind, const AdmobAdLoadStatus& status) {
    // A status without an id has no key to live under and is dropped.
    if (status.adUnitId.empty()) return;
    units(kind).status[status.adUnitId] = status;
}

bool MultipleAdUnitIdAdmobAdsController::Listed(const AdmobAdKind& kind, const std::string& id) {
    const auto& ids = units(kind).ids;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The ad itself is the authority here, not the loaded flag of its status: an ad can stop being
// showable while the flag still says loaded.
bool MultipleAdUnitIdAdmobAdsController::CanShow(const AdmobAdKind& kind, const std::string& id) {
    auto& ads = units(kind).ads;
    auto it = ads.find(id);
    return it != ads.end() && it->second && it->second->CanShowAd();
}

// Looks only at the ad held under the id, without checking that the id is still listed. An
// exception from the SDK counts as not ready, so a readiness query does not throw it on to the
// caller.
bool MultipleAdUnitIdAdmobAdsController::UnitReady(const AdmobAdKind& kind, const std::string& id) {
    try {
        if (!switchOn() || id.empty()) return false;
        return CanShow(kind, id);
    } catch (const std::exception& e) {
        engine::logError(Log(std::string("Readiness failed: ") + e.what()));
        return false;
    }
}

bool MultipleAdUnitIdAdmobAdsController::ReadyKind(const AdmobAdKind& kind) {
    try {
        if (!switchOn()) return false;
        for (const auto& id : units(kind).ids)
            if (CanShow(kind, id)) return true;
    } catch (const std::exception& e) {
        engine::logError(Log(std::string("Readiness failed: ") + e.what()));
    }
    return false;
}

// Zero or less means that loads of this kind get no timeout.
int MultipleAdUnitIdAdmobAdsController::TimeoutSeconds(const AdmobAdKind& kind) const {
    return kind.rewarded() ? config().timeoutLoadRewardSeconds : config().timeoutLoadInterSeconds;
}

int MultipleAdUnitIdAdmobAdsController::RetryMax(const AdmobAdKind& kind) const {
    return kind.rewarded() ? config().retryMaxReward : config().retryMaxInter;
}

// ---- loads ----

void MultipleAdUnitIdAdmobAdsController::LoadKind(const AdmobAdKind& kind) {
    if (!switchOn()) return;
    // A copy, so that the loop does not depend on the list staying unchanged while loads start.
    auto ids = units(kind).ids;
    engine::log(std::string(LogTag) + (kind.rewarded() ? " LoadRewardedVideo" : " LoadInterstitial") +
                " count=" + std::to_string(ids.size()) + " ids=[" + joined(ids) + "]");
    for (const auto& id : ids) TryStartLoad(kind, id);
}

void MultipleAdUnitIdAdmobAdsController::TryStartLoad(const AdmobAdKind& kind, const std::string& id) {
    if (id.empty() || !Listed(kind, id)) return;
    auto status = GetStatus(kind, id);
    if (status.isLoading) return;
    // A queued retry owns the next attempt. Loading now would bypass the growing wait, since
    // LoadKind also runs after every close and display failure.
    if (status.retryCoroutine.running()) {
        engine::log(std::string(LogTag) + " " + kind.name + " SKIP immediate load (retry queued) id=" + id);
        return;
    }
    auto& ads = units(kind).ads;
    // The held ad is still good: the status is brought in line with it and no request is spent.
    if (CanShow(kind, id)) {
        status.loaded = true;
        status.isLoading = false;
        Store(kind, status);
        return;
    }
    // An ad that is held but can no longer be shown is retired before its replacement is
    // requested.
    if (auto it = ads.find(id); it != ads.end()) {
        Retire(kind, it->second);
        ads.erase(it);
    }
    status.isLoading = true;
    status.loaded = false;
    // The number identifies this request, so that a timeout left over from an earlier one can tell
    // it is out of date.
    int attempt = ++status.loadAttempt;
    if (status.timeoutCoroutine.running()) stopRoutine(status.timeoutCoroutine);
    status.timeoutCoroutine = {};
    if (int seconds = TimeoutSeconds(kind); seconds > 0)
        status.timeoutCoroutine = startRoutine(TimeoutRoutine(&kind, id, attempt, seconds));
    // Must come before Load: the callback and the timeout both read the status afresh from the map
    // and need to find this attempt marked as loading.
    Store(kind, status);
    engine::log(std::string(LogTag) + " " + kind.name + " LOAD START id=" + id + " attempt=" + std::to_string(attempt));
    Track(backend::TavriAdTracking::LoadAd, kind, id);
    // The answer may arrive after this component is gone. The weak handle is tested first in the
    // callback, and members are touched only once it has passed.
    engine::Weak<engine::Component> self(this);
    const AdmobAdKind* k = &kind;
    platform::MobileAds::get().Load(kind.sdkFormat, id,
                                    [this, self, k, id](platform::AdmobAdPtr ad, const platform::AdError* error) {
                                        if (!self.get()) return;
                                        if (error) {
                                            engine::logWarning(std::string(LogTag) + " " + k->name + " LOAD FAIL id=" +
                                                               id + " msg=" + error->GetMessage());
                                            OnLoadFailed(*k, id);
                                            return;
                                        }
                                        engine::log(std::string(LogTag) + " " + k->name + " LOAD SUCCESS id=" + id);
                                        OnLoadSuccess(*k, id, std::move(ad));
                                    });
}

void MultipleAdUnitIdAdmobAdsController::OnLoadSuccess(const AdmobAdKind& kind, const std::string& id,
                                                       platform::AdmobAdPtr ad) {
    // A success without an ad takes the failure path, so it counts towards the retry limit and
    // gets a retry.
    if (!ad) {
        engine::logWarning(std::string(LogTag) + " " + kind.name + " LOAD callback success path but ad=null id=" + id);
        OnLoadFailed(kind, id);
        return;
    }
    auto status = GetStatus(kind, id);
    if (status.timeoutCoroutine.running()) stopRoutine(status.timeoutCoroutine);
    // A slow answer can arrive after its load timed out and a newer attempt failed and queued a
    // retry. With an ad in hand that retry has no purpose.
    if (status.retryCoroutine.running()) stopRoutine(status.retryCoroutine);
    status.timeoutCoroutine = status.retryCoroutine = {};
    // The next failure starts again from the shortest wait.
    status.loadFailCount = 0;
    status.isLoading = false;
    status.loaded = true;
    Store(kind, status);
    auto& ads = units(kind).ads;
    // An earlier ad under the same id is retired before its map entry is overwritten; the
    // comparison keeps the new ad from being retired if it is the same object.
    if (auto it = ads.find(id); it != ads.end() && it->second != ad) Retire(kind, it->second);
    ads[id] = ad;
    Subscribe(kind, id, ad);
    Track(backend::TavriAdTracking::OnAdLoaded, kind, id);
}

// Counts the failure, then either queues a retry with a growing wait or, at the limit, a long rest
// after which the count restarts. A limit of 3 gives two retries, after the first and second
// failures; the third failure starts the rest. A limit of 0 or less never gives up.
void MultipleAdUnitIdAdmobAdsController::OnLoadFailed(const AdmobAdKind& kind, const std::string& id) {
    auto status = GetStatus(kind, id);
    status.isLoading = false;
    status.loaded = false;
    status.loadFailCount += 1;
    double wait = RetryWait(config().retryDelay, status.loadFailCount);
    if (status.timeoutCoroutine.running()) stopRoutine(status.timeoutCoroutine);
    status.timeoutCoroutine = {};
    // Stored before the scheduling, so that the unit does not stay marked as loading if that
    // throws. The second Store below adds the handle of the new retry.
    Store(kind, status);
    try {
        int limit = RetryMax(kind);
        if (status.retryCoroutine.running()) stopRoutine(status.retryCoroutine);
        status.retryCoroutine = {};
        // A unit taken off the list while its load was under way gets neither a retry nor a rest.
        if ((limit <= 0 || status.loadFailCount < limit) && Listed(kind, id)) {
            engine::log(std::string(LogTag) + " " + kind.name + " LOAD retry scheduled id=" + id +
                        " delay=" + twoDecimals(wait) + "s");
            status.retryCoroutine = startRoutine(RetryRoutine(&kind, id, wait, false));
        } else {
            engine::logWarning(std::string(LogTag) + " " + kind.name + " LOAD give up (retryMax" + kind.counter +
                               ") id=" + id + " loadFailCount=" + std::to_string(status.loadFailCount));
            // The unit is not left dead: after a rest its retries start over.
            if (Listed(kind, id)) status.retryCoroutine = startRoutine(RetryRoutine(&kind, id, kRetryRestSeconds, true));
        }
        Store(kind, status);
    } catch (const std::exception& e) {
        engine::logError(Log(std::string("Retry scheduling failed: ") + e.what()));
    }
    Track(backend::TavriAdTracking::OnAdLoadFailed, kind, id);
}

// The id is taken by value because a coroutine keeps a reference parameter as a reference, which
// could dangle over the wait. The kind is held by address and has to outlive the wait.
engine::Routine MultipleAdUnitIdAdmobAdsController::RetryRoutine(const AdmobAdKind* kind, std::string id,
                                                                 double seconds, bool afterRest) {
    co_await engine::waitSeconds(seconds);
    auto status = GetStatus(*kind, id);
    // This routine is itself the queued retry. Its handle has to be cleared and stored first, or
    // TryStartLoad could take it for a pending retry and skip the load.
    status.retryCoroutine = {};
    // After the rest the unit gets its full number of retries again.
    if (afterRest) status.loadFailCount = 0;
    Store(*kind, status);
    TryStartLoad(*kind, id);
}

engine::Routine MultipleAdUnitIdAdmobAdsController::TimeoutRoutine(const AdmobAdKind* kind, std::string id,
                                                                   int attempt, int seconds) {
    co_await engine::waitSeconds(seconds);
    auto status = GetStatus(*kind, id);
    // Only the attempt this timer was started for may be timed out. If attempt 1 has ended and
    // attempt 2 is loading, the timer of attempt 1 finds loadAttempt at 2 and leaves.
    if (!status.isLoading || status.loadAttempt != attempt) co_return;
    if (CanShow(*kind, id)) co_return;
    engine::logWarning(std::string(LogTag) + " " + kind->name + " LOAD TIMEOUT id=" + id + " attempt=" +
                       std::to_string(attempt) + " timeout=" + std::to_string(seconds) + "s");
    AdmobAdsRouterTracking::CounterLog(std::string("Load_") + kind->counter + "_Timeout|" + id);
    // Frees the unit for the next TryStartLoad. The request itself is not cancelled and no retry
    // is queued here, and a timeout does not raise loadFailCount.
    status.isLoading = false;
    status.timeoutCoroutine = {};
    Store(*kind, status);
}

// ---- shows ----

void MultipleAdUnitIdAdmobAdsController::ShowKind(const AdmobAdKind& kind, AdCallback earned, AdCallback closed,
                                                  AdCallback failed) {
    std::string chosen;
    // A failure while choosing is treated as having nothing to show, so the caller's failed
    // callback still goes through ShowNotReady.
    try {
        auto& u = units(kind);
        std::vector<std::string> ready;
        for (const auto& id : u.ids)
            if (CanShow(kind, id)) ready.push_back(id);
        // Counts the units whose status says loaded although their ad cannot be shown. This is
        // reporting only and does not alter the choice or the status.
        for (const auto& id : u.ids) {
            auto it = u.status.find(id);
            if (it != u.status.end() && it->second.loaded && !CanShow(kind, id))
                AdmobAdsRouterTracking::CounterLog(std::string("State_Inconsistent_") + kind.counter + "|" + id);
        }
        // Slot order decides: with ids A, B, C and only B and C ready, B is shown.
        for (const auto& id : u.ids)
            if (std::find(ready.begin(), ready.end(), id) != ready.end()) {
                chosen = id;
                break;
            }
        if (chosen.empty() && !ready.empty()) chosen = ready.front();
    } catch (const std::exception& e) {
        engine::logError(Log(std::string("Show choice failed: ") + e.what()));
        chosen.clear();
    }
    // Asked again right before the show, because readiness belongs to the SDK's ad and may have
    // changed since the list was built.
    if (chosen.empty() || !CanShow(kind, chosen)) {
        ShowNotReady(kind, failed);
        return;
    }
    StartShow(kind, chosen, units(kind).ads[chosen], std::move(earned), std::move(closed), std::move(failed));
}

void MultipleAdUnitIdAdmobAdsController::OnPaid(const AdmobAdKind& kind, const std::string& id,
                                                const platform::AdmobAd& ad, const platform::AdValue& value) {
    LogImpression(ad, value, id);
    units(kind).showSuccessCount += 1;
    double revenue = Revenue(value);
    engine::log(std::string(LogTag) + " " + kind.name + " REVENUE_PAID id=" + id +
                " valueMicros=" + std::to_string(value.Value) + " revenue=" + sixDecimals(revenue));
    // The backend gets the converted revenue, while the log line above also keeps the raw micros.
    backend::TavriAdTracking::OnAdRevenuePaid(backend::AdPlatform::GoogleMobileAds, kind.adType, id, revenue);
}

void MultipleAdUnitIdAdmobAdsController::OnClosed(const AdmobAdKind& kind, const std::string& id,
                                                  platform::AdmobAd* ad) {
    try {
        auto& ads = units(kind).ads;
        // The slot is cleared only if it still holds the ad that closed. A newer ad stored under
        // the same id stays loaded.
        if (auto it = ads.find(id); it != ads.end() && it->second.get() == ad) {
            auto status = GetStatus(kind, id);
            status.loaded = false;
            Store(kind, status);
            ads.erase(it);
        }
        if (ad) ad->Destroy();
        // With a delay set, the reload waits under a name specific to the kind; otherwise it
        // starts at once. It covers all listed units, and those still showable or loading are
        // passed over by TryStartLoad.
        if (int delay = config().delayLoadAfterHiddenSeconds; delay > 0) {
            const AdmobAdKind* k = &kind;
            invoke(std::string("Load") + kind.counter + "AfterHidden", delay, [this, k] { LoadKind(*k); });
        } else {
            LoadKind(kind);
        }
        Track(backend::TavriAdTracking::OnAdHidden, kind, id);
    } catch (const std::exception& e) {
        engine::logError(Log(std::string("Close handling failed: ") + e.what()));
    }
    // Outside the try block, so that the show is finished even when the clean-up or the reload has
    // thrown a standard exception.
    FinishClosed(kind);
}

void MultipleAdUnitIdAdmobAdsController::OnDisplayFailed(const AdmobAdKind& kind, const std::string& id,
                                                         platform::AdmobAd* ad, const platform::AdError& error) {
    try {
        engine::logWarning(std::string(LogTag) + " " + kind.name + " SHOW FAIL id=" + id + " msg=" + error.GetMessage());
        auto& ads = units(kind).ads;
        // Only the flag is cleared and the ad stays in the map. The LoadKind below lets
        // TryStartLoad decide: it keeps the ad if it can still be shown and retires it otherwise.
        if (auto it = ads.find(id); it != ads.end() && it->second.get() == ad) {
            auto status = GetStatus(kind, id);
            status.loaded = false;
            Store(kind, status);
        }
        AdmobAdsRouterTracking::CounterLog(std::string("Display_Failed_") + kind.counter + "|" + id);
        Track(backend::TavriAdTracking::OnAdShowFailed, kind, id);
    } catch (const std::exception& e) {
        engine::logError(Log(std::string("Display failure handling failed: ") + e.what()));
    }
    // The failed show is finished before new loads begin, and also when the reporting above has
    // thrown.
    FinishFailed(kind);
    LoadKind(kind);
}

// Drops the ads of both formats; the id lists and the statuses remain.
void MultipleAdUnitIdAdmobAdsController::DestroyAllAds() {
    for (auto* u : {&reward_, &inter_}) {
        for (auto& [id, ad] : u->ads)
            if (ad) ad->Destroy();
        u->ads.clear();
    }
}

}  // namespace game
