/*
 * Gives each kind of failure in the ad layer a fixed counter name and a function that sends it, so
 * callers never write the name themselves. The functions all go through CounterLog, which adds the
 * time and the shared type. AdsEvents and TavriAdManager call theirs inside the catch block,
 * before they log and before any rethrow.
 */
#pragma once
#include <string>

namespace game {

// Exceptions caught in the SDK's ad layer, each sent as a counter of game seconds under "Tavri_Ad_Issue".
class TavriAdManagerTracking {
public:
    static constexpr const char* kCounterType = "Tavri_Ad_Issue";
    static void CounterLog(const std::string& name);

    // TavriAdManager sends this when setup throws, and then rethrows; its two readiness counters
    // below go with a result of false instead.
    static void MgrInitEx() { CounterLog("mgr_init_ex"); }
    static void MgrIsRewardVideoReadyEx() { CounterLog("mgr_is_reward_video_ready_ex"); }
    static void MgrIsInterstitialReadyEx() { CounterLog("mgr_is_interstitial_ready_ex"); }
    // Sent when a listener of a video request throws, not when an ad merely reports a failed show
    // through its callback.
    static void AdsEvtRewardVideoEx() { CounterLog("ads_evt_reward_video_ex"); }
    static void AdsEvtInterstitialEx() { CounterLog("ads_evt_interstitial_ex"); }
    static void CoordRewardVideoEx() { CounterLog("coord_reward_video_ex"); }
    static void CoordInterstitialEx() { CounterLog("coord_interstitial_ex"); }
    static void OutRewardVideoShowEx() { CounterLog("out_reward_video_show_ex"); }
    static void OutInterstitialSdkShowEx() { CounterLog("out_interstitial_sdk_show_ex"); }
    static void OutInterstitialOnCompletedEx() { CounterLog("out_interstitial_on_completed_ex"); }
    static void OutIsRewardVideoReadyEx() { CounterLog("out_is_reward_video_ready_ex"); }
    static void OutIsInterstitialReadyEx() { CounterLog("out_is_interstitial_ready_ex"); }
    static void InhouseRewardVideoEx() { CounterLog("inhouse_reward_video_ex"); }
    static void InhouseInterstitialEx() { CounterLog("inhouse_interstitial_ex"); }
    static void InhouseIconEx() { CounterLog("inhouse_icon_ex"); }
};

}  // namespace game
