#pragma once
#include <set>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// Counter logs of the MAX side to the backend, valued at the game time in whole seconds: issue
// counters of the router and its controllers ("MaxAdsRouter_Issue") and the once-only funnel
// counters ("Max_LoadAd"). The once-only names live with the engine, one run each.
class MaxAdsRouterTracking {
public:
    static constexpr const char* counterType = "MaxAdsRouter_Issue";

    explicit MaxAdsRouterTracking(engine::Engine&) {}
    static MaxAdsRouterTracking& get();

    static void CounterLog(const std::string& name);
    static void CounterLogOnce(const std::string& name);
    // Sends one counter of `type` valued at the game time; the helper both families use.
    static void Send(const std::string& name, const char* type);

private:
    std::set<std::string> onceDict_;
};

// The MAX funnel: each name is sent the first time it is given in a run, never again.
class TavriMaxCounterLog {
public:
    static constexpr const char* counterType = "Max_LoadAd";

    explicit TavriMaxCounterLog(engine::Engine&) {}
    static TavriMaxCounterLog& get();

    static void CounterLog(const std::string& name);
    static void CounterStartInit() { CounterLog("00.Start_Init"); }
    static void CounterInitSuccess() { CounterLog("01.Init_Success"); }
    static void CounterFirstRewardedLoad() { CounterLog("02.First_Rewarded_Load"); }
    static void CounterFirstRewardedShow() { CounterLog("04.First_Rewarded_Show"); }
    static void CounterFirstRewardedShowSuccess() { CounterLog("04_01.First_Rewarded_Show_Success"); }
    static void CounterFirstInterLoad() { CounterLog("05.First_Inter_Load"); }
    static void CounterFirstInterShow() { CounterLog("07.First_Inter_Show"); }
    static void CounterFirstInterShowSuccess() { CounterLog("07_01.First_Inter_Show_Success"); }

private:
    std::set<std::string> dict_;
};

}  // namespace game
