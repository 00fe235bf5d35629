/*
 * Declares the controller that holds a single unit id and its load state for the reward format and
 * for the interstitial format. The shared code works on a format and reaches its record through
 * unit(), so both formats follow the same path. The overrides for loading, showing and SDK results
 * are private and are reached through the base class.
 */
#pragma once
#include <string>
#include <vector>

#include "ads/max/MaxAdsControllerBase.h"
#include "engine/Routine.h"

namespace game {

// Drives one MAX unit per format, with growing retries after load failures and an optional
// load time-out.
class OneAdUnitIdMaxAdsController : public MaxAdsControllerBase {
public:
    void SetRewardAdUnitId(const std::string& id) override { unit(Reward()).id = id; }
    void SetInterstitialAdUnitId(const std::string& id) override { unit(Inter()).id = id; }
    // Lists are ignored here; the unit comes only from the single-id setters.
    void SetRewardAdUnitIds(const std::vector<std::string>&) override {}
    void SetInterstitialAdUnitIds(const std::vector<std::string>&) override {}
    std::string GetRewardAdUnitId() const override { return reward_.id; }
    std::string GetInterstitialAdUnitId() const override { return inter_.id; }

    bool IsVideoRewardAdsReady() override { return SdkReady(Reward(), reward_.id); }
    bool IsInterstitialAdsReady() override { return SdkReady(Inter(), inter_.id); }


    // True from the start of a load until it succeeds, fails or times out.
    bool IsLoading(const MaxAdFormat& format) const { return unit(format).isLoading; }
    int RetryAttempt(const MaxAdFormat& format) const { return unit(format).retryAttempt; }

private:
    struct Unit {
        std::string id;
        bool isLoading = false;
        int retryAttempt = 0;  // consecutive failures
        // Grows with each load and is not reset, so a time-out can tell its own load from a later
        // one.
        int loadAttempt = 0;   // loads started
        engine::RoutineHandle timeout;
    };
    // Every ad type other than videoReward falls to the interstitial record.
    Unit& unit(const MaxAdFormat& f) { return f.adType == backend::AdType::videoReward ? reward_ : inter_; }
    const Unit& unit(const MaxAdFormat& f) const { return f.adType == backend::AdType::videoReward ? reward_ : inter_; }
    void LoadUnit(const MaxAdFormat& format) override;
    // The format is held by pointer across the wait, so it must outlive the routine.
    engine::Routine LoadTimeout(const MaxAdFormat* format, int attempt);
    void Loaded(const MaxAdFormat& format, const std::string& id) override;
    void LoadFailed(const MaxAdFormat& format, const std::string& id) override;
    void DisplayFailed(const MaxAdFormat& format, const std::string& id) override;
    void Hidden(const MaxAdFormat& format, const std::string& id) override;
    void Show(const MaxAdFormat& format, AdCallback earned, AdCallback closed, AdCallback failed) override;

    Unit reward_, inter_;
};

}  // namespace game
