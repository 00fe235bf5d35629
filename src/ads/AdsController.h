#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsData.h"
#include "ads/IAdsInterface.h"
#include "data/tables/AdsSettings.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace game {

// The game-facing ad service: the routers found under its object (MAX-type first), rewarded ads
// for a named placement with the sound off, interstitials after the level screens under the
// player class's rules, and per-name quotas and cooldowns kept in "ads_data.dat".
class AdsController : public engine::Singleton<AdsController> {
public:
    static constexpr const char* kFileName = "ads_data.dat";
    static constexpr double kQuotaResetSeconds = 64800;
    static constexpr double VIDEO_ADS_TRACKING_THROTTLE_SECONDS = 60;
    static constexpr float kNoFullScreenAdYet = -1000;
    // The sound switches held off by a running rewarded ad (bit 0 sound effects, bit 1 music),
    // so a run killed during the show gives them back at the next start.
    static constexpr const char* kHeldAudioKey = "ads_held_audio";

    enum InterstitialType { Pause = 0, Win = 1, Fail = 2, GiveUp = 3 };

    // Quota settings in force: set on the object until LoadAdsData takes the player class's.
    std::vector<AdsSetting> adsSettings;
    // Set on the object before it wakes; joins the router list when not found under it.
    engine::Weak<engine::Component> maxAdsRouter;
    AdsDataCollection adsDataCollection;
    std::string dataPath;
    AdsFullCondition adsFullCondition;
    int adsFullConditionWinCount = 0, adsFullConditionFailCount = 0, adsFullConditionPauseCount = 0,
        adsFullConditionGiveUpCount = 0;
    float adsFullTimestamp = kNoFullScreenAdYet;  // game time of the last full-screen ad

    // The routers under the object, inactive ones included, MAX-type first.
    void RegisterAdsControllers();
    // True for the MAX router and its subclasses, and for any router whose class name holds "max".
    static bool IsMaxAdsController(const IAdsInterface* router);
    std::vector<IAdsInterface*> Routers() const;

    // Reads the file (or resets), takes the player class's settings and rules, fits the counters
    // to the settings. Called once by the save loader.
    void LoadAdsData();
    bool IsAdsDataLoaded() const { return loaded_; }
    void ResetData();
    // Writes the file (with deferred file writes, behind the frame, as the save file); a failure is
    // logged and the counters stay in memory for the next save.
    void SaveAdsData();

    bool CanShowAds(const std::string& adsName);
    // Counts a view, gives the sound back, saves, and reports the view.
    void OnWatchAdsCompleted(const std::string& adsName);
    void ResetAdsCount(const std::string& adsName);
    int GetAdsCooldown(const std::string& adsName);
    int GetAdsCooldownSecond(const std::string& adsName);
    AdsSetting GetAdsSettingByName(const std::string& name) const;
    // The counter a name is tested and counted in: its own, or a fresh unstored one.
    const AdsData& AdsDataOf(const std::string& adsName);

    bool IsRewardVideoAdsReady() const;
    // Shows the first ready router's rewarded ad with the sound off. onUserEarnedReward runs once,
    // on the network's reward; onAdClosed when the ad ends, also when it failed to show.
    void ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                         const std::string& placement);
    // Returns at once; shows only under the rules.
    void ShowInterstitial(int type);
    // A rewarded ad is on screen (between its show and its close or failure).
    bool IsShowingAd() const { return showingRewarded_; }

    bool HasBoughtAnyPack() const;
    static bool CheckInternetDevice();
    static void CheckInternetDevice(const std::function<void()>& action);
    static std::string GetInterstitialPlacementName(int type);
    // 1 through a local-area network, 2 through carrier data, 0 unreachable.
    static int ConnectionCode();

    void TrackVideoAdsShow(const std::string& placement, bool isReady);
    void TrackInterstitialAdsShow(const std::string& placement, bool isReady);
    void TrackVideoAdsStarted(const std::string& adType, const std::string& placement, const std::string& result);
    void TrackVideoAdsWatchEvent(const std::string& adType, const std::string& placement, const std::string& result);

    void onDestroy() override;

protected:
    void onRegistered() override;

private:
    struct Router {
        engine::Weak<engine::Component> owner;
        IAdsInterface* ads = nullptr;
    };
    AdsData& entryOf(const std::string& adsName);
    int* interstitialCount(int type);
    int interstitialThreshold(int type) const;
    bool interstitialBlocked() const;
    void holdAudio();
    void giveAudioBack();
    void giveBackAudioOfKilledRun();

    std::vector<Router> routers_;
    bool loaded_ = false;
    bool unopenable_ = false;  // the quota file could not be opened: counted in memory, never saved
    std::unique_ptr<engine::BackgroundWriter> writer_;  // when the engine defers file writes
    bool sfx = true, music = true;  // the switches as they were before the running rewarded ad
    bool holdingAudio_ = false;
    bool showingRewarded_ = false;
    AdsData scratch_{"default", 0, 0};  // the unstored entry of a name nothing matches
    std::map<std::string, double> lastVideoAdsNotAvailableTimestamp;
    std::map<std::string, std::string> videoAdsWatchResult;
};

}  // namespace game
