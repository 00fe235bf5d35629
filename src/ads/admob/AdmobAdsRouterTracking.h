#pragma once
#include <set>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// Counter logs of the AdMob side to the backend ("AdmobAdsRouter_Issue"), valued at the game time
// in whole seconds; the once-only names live with the engine, one run each.
class AdmobAdsRouterTracking {
public:
    static constexpr const char* counterType = "AdmobAdsRouter_Issue";

    explicit AdmobAdsRouterTracking(engine::Engine&) {}
    static AdmobAdsRouterTracking& get();

    static void CounterLog(const std::string& name);
    static void CounterLogOnce(const std::string& name);

private:
    std::set<std::string> onceDict_;
};

// The AdMob app-open funnel ("AdmobAppOpen_LoadAd"): each name at most once a run.
class TavriAdmobAppOpenCounterLog {
public:
    static constexpr const char* counterType = "AdmobAppOpen_LoadAd";

    explicit TavriAdmobAppOpenCounterLog(engine::Engine&) {}
    static TavriAdmobAppOpenCounterLog& get();

    static void CounterLog(const std::string& parameterName);
    static void CounterFirstLoad() { CounterLog("01.First_Load"); }
    static void CounterFirstLoadSuccess() { CounterLog("02.First_Load_Success"); }
    static void CounterFirstShow() { CounterLog("03.First_Show"); }
    static void CounterFirstShowSuccess() { CounterLog("04.First_Show_Success"); }

private:
    std::set<std::string> dict_;
};

}  // namespace game
