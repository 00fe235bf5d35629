#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/AdsSettings.h"
#include "engine/Singleton.h"

namespace game {

// The game-facing ad service: the per-placement quotas and their file, rewarded ads with their
// callbacks, and interstitials by screen type under the player class's rules. The ad networks
// are a scriptable stand-in (fill, reward outcome) until the routers are built.
class AdsController : public engine::Singleton<AdsController> {
public:
    static constexpr const char* kQuotaFile = "ads_data.dat";
    static constexpr const char* kLog = "AdsController: ";
    static constexpr double kQuotaResetSeconds = 64800;
    static constexpr double kNotAvailableLogSeconds = 60;

    enum InterstitialType { Pause = 0, Win = 1, Fail = 2, GiveUp = 3 };
    static const char* InterstitialPlacement(int type);

    // One placement's watched ads since its last reset.
    struct Quota {
        int count = 0;
        double timeStamp = 0;
        bool operator==(const Quota&) const = default;
    };

    // What the stand-in networks do: whether an ad is loaded and whether a shown rewarded ad
    // pays its reward before it closes.
    struct NetworkScript {
        bool rewardedReady = true;
        bool interstitialReady = true;
        bool earnReward = true;
    };

    // Reads the quota file, or resets the quotas when it is missing or unreadable, then takes
    // the player class's ad settings and interstitial rule.
    void LoadAdsData();
    // Writes the quota file.
    void SaveAdsData() const;

    bool IsAdsDataLoaded() const { return loaded_; }
    const std::map<std::string, Quota>& Quotas() const { return quotas_; }
    Quota& QuotaOf(const std::string& adsName) { return quotas_[adsName]; }

    void SetAdsSettings(AdsSettings settings) { settings_ = std::move(settings); }
    void SetAdsFullCondition(AdsFullCondition condition) { fullCondition_ = condition; }
    const AdsFullCondition& FullCondition() const { return fullCondition_; }

    bool CanShowAds(const std::string& adsName);
    bool IsRewardVideoAdsReady() const;
    // Callbacks run later on the main thread, never inside the call.
    void ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                         const std::string& placement);
    void OnWatchAdsCompleted(const std::string& adsName);
    // Returns at once; shows only under the rules of the player class.
    void ShowInterstitial(int type);

    // The stand-in and what it was asked to show.
    NetworkScript& Script() { return script_; }
    const std::vector<std::string>& ShownRewarded() const { return shownRewarded_; }
    const std::vector<std::string>& ShownInterstitials() const { return shownInterstitials_; }
    const std::array<int, 4>& InterstitialCounters() const { return counters_; }
    bool IsShowingAd() const { return showing_; }

private:
    std::string quotaPath() const;
    const AdsSetting& settingOf(const std::string& adsName) const;
    bool interstitialAllowed() const;
    int thresholdOf(int type) const;
    void muteForAd();
    void restoreAudio();

    std::map<std::string, Quota> quotas_;
    bool loaded_ = false;
    AdsSettings settings_;
    AdsFullCondition fullCondition_;
    NetworkScript script_;
    std::array<int, 4> counters_{0, 0, 0, 0};
    double lastFullScreenAd_ = -1e18;
    std::map<std::string, double> notAvailableLogged_;
    bool audioSaved_ = false;
    bool savedMusic_ = true;
    bool savedSfx_ = true;
    bool showing_ = false;
    std::vector<std::string> shownRewarded_;
    std::vector<std::string> shownInterstitials_;
};

}  // namespace game
