#include "ads/max/MultipleAdUnitIdMaxAdsController.h"

#include <algorithm>
#include <cstdio>

#include "ads/max/MaxAdsRouterTracking.h"
#include "backend/ads/TavriAdTracking.h"
#include "backend/analytics/TavriAnalytics.h"
#include "engine/Log.h"

namespace game {

namespace {

constexpr const char* kStateInconsistent = "MaxAdStateInconsistent";
constexpr int kDefaultLoadFailMax = 2;

std::string sixDecimals(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    return buffer;
}

}  // namespace

MaxLoadStatus& MultipleAdUnitIdMaxAdsController::status(const MaxAdFormat& f, const std::string& id) {
    auto& map = state(f).status;
    auto it = map.find(id);
    if (it == map.end()) {
        MaxLoadStatus fresh;
        fresh.adUnitId = id;
        it = map.emplace(id, std::move(fresh)).first;
    }
    return it->second;
}

const double* MultipleAdUnitIdMaxAdsController::revenueOf(const MaxAdFormat& f, const std::string& id) {
    for (const auto& [unit, value] : state(f).revenue)
        if (unit == id) return &value;
    return nullptr;
}

bool MultipleAdUnitIdMaxAdsController::InIds(const MaxAdFormat& f, const std::string& id) {
    const auto& ids = state(f).ids;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void MultipleAdUnitIdMaxAdsController::SetIds(const MaxAdFormat& format, std::vector<std::string> ids) {
    auto& s = state(format);
    s.ids = std::move(ids);
    if (!s.defaultId.empty() && !InIds(format, s.defaultId)) s.ids.push_back(s.defaultId);
}

// ---- choosing the unit to load ----

std::optional<std::string> MultipleAdUnitIdMaxAdsController::ChooseUnit(const MaxAdFormat& format) {
    auto& s = state(format);
    if (s.ids.empty()) return s.defaultId;
    if (s.isFirstLoad) {
        s.isFirstLoad = false;
        return s.defaultId;
    }
    std::optional<std::string> chosen;
    switch (_maxConfig.selectIdMode) {
        case MaxAdSelectionMode::HighFloor: chosen = ChooseHighFloor(format); break;
        case MaxAdSelectionMode::RoundRobin: chosen = ChooseRoundRobin(format); break;
        case MaxAdSelectionMode::Price: chosen = ChooseByPrice(format); break;
    }
    return chosen ? chosen : ChooseFallback(format);
}

std::optional<std::string> MultipleAdUnitIdMaxAdsController::ChooseHighFloor(const MaxAdFormat& format) {
    for (const auto& id : state(format).ids) {
        if (id.empty()) continue;
        auto& st = status(format, id);
        if (st.isLoading) return std::nullopt;
        if (SdkReady(format, id) || st.loaded || st.disabled) continue;
        return id;
    }
    return std::nullopt;
}

std::optional<std::string> MultipleAdUnitIdMaxAdsController::ChooseRoundRobin(const MaxAdFormat& format) {
    auto& s = state(format);
    int n = static_cast<int>(s.ids.size());
    for (int i = 0; i < n; ++i) {
        s.roundRobinIndex = (s.roundRobinIndex + 1) % n;
        const auto& id = s.ids[s.roundRobinIndex];
        auto& st = status(format, id);
        if (st.isLoading) return std::nullopt;
        if (!SdkReady(format, id) && !st.loaded && !st.disabled) return id;
    }
    return std::nullopt;
}

std::optional<std::string> MultipleAdUnitIdMaxAdsController::ChooseByPrice(const MaxAdFormat& format) {
    auto& s = state(format);
    int known = 0, failedWithout = 0;
    for (const auto& id : s.ids) {
        if (revenueOf(format, id)) ++known;
        else if (status(format, id).loadFailCount > 0) ++failedWithout;
    }
    int total = static_cast<int>(s.ids.size());
    int alive = total - failedWithout;
    if (known == 0 || !(known >= total || (alive > 0 && s.showSuccessCount >= alive))) return std::nullopt;
    std::optional<std::string> best;
    double bestRevenue = -1;
    for (const auto& [id, revenue] : s.revenue) {
        if (!InIds(format, id)) continue;
        auto& st = status(format, id);
        if (st.isLoading) return std::nullopt;
        if (SdkReady(format, id) || st.loaded || st.disabled) continue;
        if (revenue > bestRevenue) {
            bestRevenue = revenue;
            best = id;
        }
    }
    if (best) engine::log(format.log("RevenueBased: Selected(" + *best + ") revenue=" + sixDecimals(bestRevenue)));
    return best;
}

std::optional<std::string> MultipleAdUnitIdMaxAdsController::ChooseFallback(const MaxAdFormat& format) {
    std::vector<std::string> fresh, earning, disabled;
    for (const auto& id : state(format).ids) {
        if (id.empty()) continue;
        auto& st = status(format, id);
        if (st.isLoading) return std::nullopt;
        if (SdkReady(format, id) || st.loaded) continue;
        if (st.disabled) {
            st.disabled = false;
            disabled.push_back(id);
        } else if (revenueOf(format, id)) {
            earning.push_back(id);
        } else {
            fresh.push_back(id);
        }
    }
    for (const auto* group : {&fresh, &earning, &disabled})
        if (!group->empty()) return group->front();
    return std::nullopt;
}

// ---- loading ----

void MultipleAdUnitIdMaxAdsController::LoadUnit(const MaxAdFormat& format) {
    auto chosen = ChooseUnit(format);
    if (!chosen || chosen->empty()) {
        if (chosen) MaxAdsRouterTracking::CounterLog(format.loadNoUnit);
        return;
    }
    const std::string id = *chosen;
    auto& st = status(format, id);
    if (SdkReady(format, id)) {
        st.loaded = true;
        return;
    }
    if (st.isLoading) return;
    engine::log(format.log("Load", id));
    st.isLoading = true;
    st.loaded = false;
    ++st.loadAttempt;
    TavriMaxCounterLog::CounterLog(format.firstLoad);
    backend::TavriAdTracking::LoadAd(backend::AdPlatform::Applovin, format.adType, id);
    format.triggerStartLoad(id);
    platform::MaxSdk::get().load(format.sdkFormat, id);
    stopRoutine(st.timeoutCoroutine);
    if (format.timeoutSeconds(_maxConfig) > 0) st.timeoutCoroutine = startRoutine(LoadTimeout(&format, id, st.loadAttempt));
}

engine::Routine MultipleAdUnitIdMaxAdsController::LoadTimeout(const MaxAdFormat* format, std::string id, int attempt) {
    co_await engine::waitSeconds(format->timeoutSeconds(_maxConfig));
    auto& st = status(*format, id);
    if (!st.isLoading || st.loadAttempt != attempt || SdkReady(*format, id)) co_return;
    MaxAdsRouterTracking::CounterLog(format->loadTimeout + id);
    engine::log(format->log("LoadTimeout", id));
    st.isLoading = false;
    // A load that never answered is retried like a failed one, so the format does not stay empty.
    auto& s = state(*format);
    if (s.retryAttempt < kRetryDelaySteps) ++s.retryAttempt;
    LoadLater(*format, RetryDelay(s.retryAttempt));
}

void MultipleAdUnitIdMaxAdsController::Loaded(const MaxAdFormat& format, const std::string& id) {
    engine::log(format.log("LoadSuccess", id));
    format.triggerLoaded(id);
    state(format).retryAttempt = 0;
    if (id.empty()) return;
    auto& st = status(format, id);
    stopRoutine(st.timeoutCoroutine);
    st.loadFailCount = 0;
    st.isLoading = false;
    st.loaded = true;
}

void MultipleAdUnitIdMaxAdsController::LoadFailed(const MaxAdFormat& format, const std::string& id) {
    engine::log(format.log("LoadFail", id));
    format.triggerLoadFail(id);
    auto& s = state(format);
    int n = ++s.retryAttempt;
    int retryMax = format.retryMax(_maxConfig);
    if (!id.empty()) {
        auto& st = status(format, id);
        stopRoutine(st.timeoutCoroutine);
        st.isLoading = st.loaded = false;
        if (retryMax > 0 && st.loadFailCount >= retryMax) {
            engine::log(format.log("LoadFail(" + id + ") - Reached max retry (" + std::to_string(retryMax) + ")"));
            // The series starts again after a rest, so the format loads again later in the run.
            s.retryAttempt = 0;
            LoadLater(format, kRetryRestSeconds);
            return;
        }
    }
    CheckLoadFail(format, id);
    LoadLater(format, RetryDelay(n));
}

void MultipleAdUnitIdMaxAdsController::CheckLoadFail(const MaxAdFormat& format, const std::string& id) {
    auto& s = state(format);
    if (id.empty() || id == s.defaultId) return;
    auto& st = status(format, id);
    st.isLoading = false;
    st.disabled = true;
    int fails = ++st.loadFailCount;
    auto config = _maxConfig.adUnitConfig.find(id);
    int limit = config != _maxConfig.adUnitConfig.end() ? config->second.loadFailMax : kDefaultLoadFailMax;
    if (fails < limit) return;
    stopRoutine(st.timeoutCoroutine);
    s.status.erase(id);
    std::erase(s.ids, id);
    std::erase_if(s.revenue, [&](const auto& entry) { return entry.first == id; });
    MaxAdsRouterTracking::CounterLog(format.unitDisabled + id);
    engine::log(format.log("Disabled(" + id + ") after " + std::to_string(fails) + " fails (max=" +
                           std::to_string(limit) + ")"));
}

// ---- readiness and shows ----

void MultipleAdUnitIdMaxAdsController::ReportInconsistent(const MaxAdFormat& format, const std::string& id,
                                                          bool withIssueCounter) {
    backend::TavriAnalytics::CounterLog({backend::CounterItem{id, 1}}, kStateInconsistent);
    if (withIssueCounter) MaxAdsRouterTracking::CounterLog(format.stateInconsistent + id);
}

std::optional<std::string> MultipleAdUnitIdMaxAdsController::ReadyUnit(const MaxAdFormat& format) {
    auto& s = state(format);
    if (s.ids.empty()) {
        if (SdkReady(format, s.defaultId)) return s.defaultId;
        return std::nullopt;
    }
    bool interstitial = format.adType == backend::AdType::interstitial;
    for (const auto& id : s.ids) {
        if (SdkReady(format, id)) return id;
        if (interstitial) {
            auto it = s.status.find(id);
            if (it != s.status.end() && it->second.loaded) ReportInconsistent(format, id, true);
        }
    }
    return std::nullopt;
}

void MultipleAdUnitIdMaxAdsController::Show(const MaxAdFormat& format, AdCallback earned, AdCallback closed,
                                            AdCallback failed) {
    bool rewarded = format.adType == backend::AdType::videoReward;
    for (const auto& id : state(format).ids) {
        auto it = state(format).status.find(id);
        if (it != state(format).status.end() && it->second.loaded && !SdkReady(format, id))
            ReportInconsistent(format, id, rewarded);
    }
    TavriMaxCounterLog::CounterLog(format.firstShow);
    auto id = ReadyUnit(format);
    if (!id) {
        ShowNotReady(format, format.notReadyLog, failed);
        return;
    }
    StartShow(format, *id, std::move(earned), std::move(closed), std::move(failed), true);
}

void MultipleAdUnitIdMaxAdsController::Hidden(const MaxAdFormat& format, const std::string& id) {
    engine::log(format.log("Closed", id));
    Guarded("Reload after close failed", [&] {
        status(format, id).loaded = false;
        for (auto& [unit, st] : state(format).status) st.disabled = false;
        LoadLater(format, _maxConfig.delayLoadAfterHiddenSeconds);
    });
    FinishClosed(format);
}

void MultipleAdUnitIdMaxAdsController::DisplayFailed(const MaxAdFormat& format, const std::string& id) {
    engine::log(format.log("ShowFail", id));
    MaxAdsRouterTracking::CounterLog(format.displayFailed + id);
    status(format, id).loaded = false;
    Guarded("Reload after a display failure failed", [&] { Load(format); });
    FinishFailed(format);
}

void MultipleAdUnitIdMaxAdsController::RevenuePaid(const MaxAdFormat& format, const std::string& id, double revenue) {
    if (id.empty()) return;
    auto& s = state(format);
    auto it = std::find_if(s.revenue.begin(), s.revenue.end(), [&](const auto& e) { return e.first == id; });
    if (it == s.revenue.end()) s.revenue.emplace_back(id, revenue);
    else it->second = revenue;
    ++s.showSuccessCount;
    engine::log(format.log("RevenuePaid(" + id + ") revenue=" + sixDecimals(revenue) + " showCount=" +
                           std::to_string(s.showSuccessCount) + " dictCount=" + std::to_string(s.revenue.size())));
}

}  // namespace game
