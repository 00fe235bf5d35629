/*
 * Loads and shows one MAX unit per format and keeps its load cycle going after a success, a
 * failure, a time-out, a close or a failed display. LoadUnit marks the unit busy and starts the
 * load; Loaded, LoadFailed or LoadTimeout clears that mark, and the last two schedule another
 * load. Time-outs and failures raise the same retry count, which a success sets back to zero.
 */
#include "ads/max/OneAdUnitIdMaxAdsController.h"

#include "ads/max/MaxAdsRouterTracking.h"
#include "backend/ads/TavriAdTracking.h"
#include "engine/Log.h"

namespace game {

void OneAdUnitIdMaxAdsController::LoadUnit(const MaxAdFormat& format) {
    auto& u = unit(format);
    if (u.id.empty()) {
        MaxAdsRouterTracking::CounterLog(format.loadNoUnit);
        return;
    }
    // A unit that is busy or already holds an ad is left alone, so repeated calls neither raise
    // loadAttempt nor count a second load.
    if (u.isLoading || SdkReady(format, u.id)) return;
    engine::log(format.log("Load", u.id));
    u.isLoading = true;
    ++u.loadAttempt;
    TavriMaxCounterLog::CounterLog(format.firstLoad);
    backend::TavriAdTracking::LoadAd(backend::AdPlatform::Applovin, format.adType, u.id);
    format.triggerStartLoad(u.id);
    platform::MaxSdk::get().load(format.sdkFormat, u.id);
    // The old timer is stopped first, so a unit has at most one time-out pending. A time-out
    // setting of zero or less starts none.
    stopRoutine(u.timeout);
    if (format.timeoutSeconds(_maxConfig) > 0) u.timeout = startRoutine(LoadTimeout(&format, u.loadAttempt));
}

engine::Routine OneAdUnitIdMaxAdsController::LoadTimeout(const MaxAdFormat* format, int attempt) {
    co_await engine::waitSeconds(format->timeoutSeconds(_maxConfig));
    auto& u = unit(*format);
    // The wait may outlast its load. With attempt 4, a finished load has cleared isLoading, and a
    // newer one has moved loadAttempt to 5; either way this timer must not touch the state.
    if (!u.isLoading || u.loadAttempt != attempt || SdkReady(*format, u.id)) co_return;
    MaxAdsRouterTracking::CounterLog(format->loadTimeout + u.id);
    engine::log(format->log("LoadTimeout", u.id));
    // Cleared before the retry is scheduled, because LoadUnit returns at once while the flag is
    // set.
    u.isLoading = false;
    // A load that never answered is retried like a failed one, so the format does not stay empty.
    if (u.retryAttempt < kRetryDelaySteps) ++u.retryAttempt;
    LoadLater(*format, RetryDelay(u.retryAttempt));
}

void OneAdUnitIdMaxAdsController::Loaded(const MaxAdFormat& format, const std::string& id) {
    auto& u = unit(format);
    engine::log(format.log("LoadSuccess", id));
    format.triggerLoaded(id);
    u.isLoading = false;
    u.retryAttempt = 0;
    stopRoutine(u.timeout);
}

void OneAdUnitIdMaxAdsController::LoadFailed(const MaxAdFormat& format, const std::string& id) {
    auto& u = unit(format);
    engine::log(format.log("LoadFail", id));
    format.triggerLoadFail(id);
    u.isLoading = false;
    stopRoutine(u.timeout);
    int retryMax = format.retryMax(_maxConfig);
    // A retryMax of zero or less means no limit. With retryMax 3, starting from zero, three
    // failures raise the count to 1, 2 and 3, each with its own RetryDelay; the fourth takes the
    // long rest below.
    if (retryMax <= 0 || u.retryAttempt < retryMax) {
        ++u.retryAttempt;
        LoadLater(format, RetryDelay(u.retryAttempt));
        return;
    }
    engine::log(format.log("LoadFail(" + id + ") - Reached max retry (" + std::to_string(retryMax) + ")"));
    // The series starts again after a rest, so the format loads again later in the run.
    u.retryAttempt = 0;
    LoadLater(format, kRetryRestSeconds);
}

void OneAdUnitIdMaxAdsController::Show(const MaxAdFormat& format, AdCallback earned, AdCallback closed,
                                       AdCallback failed) {
    TavriMaxCounterLog::CounterLog(format.firstShow);
    const auto& id = unit(format).id;
    if (!SdkReady(format, id)) {
        ShowNotReady(format, std::string(format.notReadyLog) + " (" + id + ")", failed);
        return;
    }
    StartShow(format, id, std::move(earned), std::move(closed), std::move(failed), false);
}

void OneAdUnitIdMaxAdsController::Hidden(const MaxAdFormat& format, const std::string& id) {
    engine::log(format.log("Closed", id));
    // The next load is queued before the close is finished, after the configured delay.
    Guarded("Reload after close failed", [&] { LoadLater(format, _maxConfig.delayLoadAfterHiddenSeconds); });
    FinishClosed(format);
}

void OneAdUnitIdMaxAdsController::DisplayFailed(const MaxAdFormat& format, const std::string& id) {
    engine::log(format.log("ShowFail", id));
    MaxAdsRouterTracking::CounterLog(format.displayFailed + id);
    // Unlike after a close, the reload is asked for without a delay.
    Guarded("Reload after a display failure failed", [&] { Load(format); });
    FinishFailed(format);
}

}  // namespace game
