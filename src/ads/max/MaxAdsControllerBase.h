#pragma once
#include <string>

#include "ads/max/IMaxAdsInterface.h"
#include "ads/max/MaxAdFormat.h"
#include "ads/max/MaxConfig.h"
#include "engine/Component.h"

namespace game {

// What the two MAX unit controllers share: the show in progress of each format and its
// callbacks, the backend client's pause mark around a full-screen ad, the delayed reloads and the
// load time-outs in game time. The network's reward is paid once per show; the pause mark is
// ended by the close, a display failure, a failing show call or the controller's destruction.
class MaxAdsControllerBase : public engine::Component, public IMaxAdsInterface {
public:
    // After the retries of a format have run out, it loads again after this rest (game time).
    static constexpr double kRetryRestSeconds = 60;
    // Retry delays grow with the failures up to this many times retryDelay.
    static constexpr int kRetryDelaySteps = 6;

    void SetMaxConfig(const MaxConfig& config) override { _maxConfig = config; }

    // The router operations and MAX callbacks of both formats, each run by the format's step.
    void LoadRewardedVideo() override { LoadUnit(Reward()); }
    void LoadInterstitial() override { LoadUnit(Inter()); }
    void ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) override {
        Show(Reward(), std::move(onUserEarnedReward), std::move(onAdClosed), std::move(onShowFail));
    }
    void ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) override {
        Show(Inter(), nullptr, std::move(onAdClosed), std::move(onShowFail));
    }
    void OnRewardLoaded(const std::string& id) override { Loaded(Reward(), id); }
    void OnRewardLoadFailed(const std::string& id) override { LoadFailed(Reward(), id); }
    void OnRewardFailedToDisplay(const std::string& id) override { DisplayFailed(Reward(), id); }
    void OnRewardHidden(const std::string& id) override { Hidden(Reward(), id); }
    void OnRewardReceived(const std::string& id) override { PayReward(Reward(), id); }
    void OnRewardRevenuePaid(const std::string& id, double revenue) override { RevenuePaid(Reward(), id, revenue); }
    void OnInterstitialLoaded(const std::string& id) override { Loaded(Inter(), id); }
    void OnInterstitialLoadFailed(const std::string& id) override { LoadFailed(Inter(), id); }
    void OnInterstitialFailedToDisplay(const std::string& id) override { DisplayFailed(Inter(), id); }
    void OnInterstitialHidden(const std::string& id) override { Hidden(Inter(), id); }
    void OnInterRevenuePaid(const std::string& id, double revenue) override { RevenuePaid(Inter(), id, revenue); }
    const MaxConfig& maxConfig() const { return _maxConfig; }
    bool IsShowing(const MaxAdFormat& format) { return showState(format).active; }

    void onDestroy() override;

protected:
    struct ShowState {
        bool active = false;
        AdCallback earned, closed, failed;
    };
    ShowState& showState(const MaxAdFormat& format) { return format.adType == backend::AdType::videoReward ? rewardShow_ : interShow_; }
    static const MaxAdFormat& Reward() { return MaxAdFormat::Rewarded(); }
    static const MaxAdFormat& Inter() { return MaxAdFormat::Interstitial(); }
    static bool SdkReady(const MaxAdFormat& format, const std::string& id);

    // Keeps the callbacks, sets the pause mark and asks MAX to show the unit; a failing call is
    // logged and counted, ends the mark and calls onShowFail.
    void StartShow(const MaxAdFormat& format, const std::string& id, AdCallback earned, AdCallback closed,
                   AdCallback failed, bool announce);
    // No ready unit: counted, logged, onShowFail at once.
    static void ShowNotReady(const MaxAdFormat& format, const std::string& logLine, const AdCallback& failed);
    // The network's reward: the kept callback once.
    void PayReward(const MaxAdFormat& format, const std::string& id);
    // The ad closed: onAdClosed once, then the pause mark ends.
    void FinishClosed(const MaxAdFormat& format);
    // The ad could not be shown: onShowFail once, then the pause mark ends.
    void FinishFailed(const MaxAdFormat& format);
    // Loads the format again after `seconds` of game time (at once for 0 or less).
    void LoadLater(const MaxAdFormat& format, double seconds);
    void Load(const MaxAdFormat& format);
    double RetryDelay(int failures) const;
    // Runs `fn` and logs what it throws.
    void Guarded(const char* what, const std::function<void()>& fn);

    virtual void LoadUnit(const MaxAdFormat& format) = 0;
    virtual void Show(const MaxAdFormat& format, AdCallback earned, AdCallback closed, AdCallback failed) = 0;
    virtual void Loaded(const MaxAdFormat& format, const std::string& id) = 0;
    virtual void LoadFailed(const MaxAdFormat& format, const std::string& id) = 0;
    virtual void DisplayFailed(const MaxAdFormat& format, const std::string& id) = 0;
    virtual void Hidden(const MaxAdFormat& format, const std::string& id) = 0;
    virtual void RevenuePaid(const MaxAdFormat&, const std::string&, double) {}

    MaxConfig _maxConfig;

private:
    void end(ShowState& s);
    ShowState rewardShow_, interShow_;
};

}  // namespace game
