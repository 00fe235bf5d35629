#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/max/MaxAdsControllerBase.h"
#include "engine/Routine.h"

namespace game {

// The load state of one unit of one format; a unit without one reads as fresh.
struct MaxLoadStatus {
    std::string adUnitId;
    int loadFailCount = 0;  // failures since the last success
    int loadAttempt = 0;    // loads started
    bool isLoading = false;
    bool loaded = false;
    bool disabled = false;
    engine::RoutineHandle timeoutCoroutine;
};

// Drives several MAX units per format: picks the unit to load by the configured mode (price,
// round robin, high floor), disables and then drops units that keep failing, learns each
// unit's revenue, and retries with growing delays. The default unit is never dropped.
class MultipleAdUnitIdMaxAdsController : public MaxAdsControllerBase {
public:
    void SetRewardAdUnitId(const std::string& id) override { state(Reward()).defaultId = id; }
    void SetInterstitialAdUnitId(const std::string& id) override { state(Inter()).defaultId = id; }
    void SetRewardAdUnitIds(const std::vector<std::string>& ids) override { SetIds(Reward(), ids); }
    void SetInterstitialAdUnitIds(const std::vector<std::string>& ids) override { SetIds(Inter(), ids); }
    std::string GetRewardAdUnitId() const override { return reward_.defaultId; }
    std::string GetInterstitialAdUnitId() const override { return inter_.defaultId; }

    bool IsVideoRewardAdsReady() override { return ReadyUnit(Reward()).has_value(); }
    bool IsInterstitialAdsReady() override { return ReadyUnit(Inter()).has_value(); }


    // The unit the next load takes (consumes the first-load mark and the round-robin step).
    std::optional<std::string> ChooseUnit(const MaxAdFormat& format);
    const std::vector<std::string>& UnitIds(const MaxAdFormat& format) { return state(format).ids; }
    MaxLoadStatus Status(const MaxAdFormat& format, const std::string& id) { return status(format, id); }
    int RetryAttempt(const MaxAdFormat& format) { return state(format).retryAttempt; }

private:
    struct FormatState {
        std::string defaultId;
        std::vector<std::string> ids;
        std::map<std::string, MaxLoadStatus> status;
        std::vector<std::pair<std::string, double>> revenue;  // in the order units first reported one
        int showSuccessCount = 0;
        int retryAttempt = 0;
        bool isFirstLoad = true;
        int roundRobinIndex = -1;
    };
    FormatState& state(const MaxAdFormat& f) { return f.adType == backend::AdType::videoReward ? reward_ : inter_; }
    MaxLoadStatus& status(const MaxAdFormat& f, const std::string& id);
    const double* revenueOf(const MaxAdFormat& f, const std::string& id);
    bool InIds(const MaxAdFormat& f, const std::string& id);
    void SetIds(const MaxAdFormat& format, std::vector<std::string> ids);
    std::optional<std::string> ChooseHighFloor(const MaxAdFormat& format);
    std::optional<std::string> ChooseRoundRobin(const MaxAdFormat& format);
    std::optional<std::string> ChooseByPrice(const MaxAdFormat& format);
    std::optional<std::string> ChooseFallback(const MaxAdFormat& format);
    std::optional<std::string> ReadyUnit(const MaxAdFormat& format);
    void ReportInconsistent(const MaxAdFormat& format, const std::string& id, bool withIssueCounter);
    void LoadUnit(const MaxAdFormat& format) override;
    engine::Routine LoadTimeout(const MaxAdFormat* format, std::string id, int attempt);
    void Loaded(const MaxAdFormat& format, const std::string& id) override;
    void LoadFailed(const MaxAdFormat& format, const std::string& id) override;
    void CheckLoadFail(const MaxAdFormat& format, const std::string& id);
    void DisplayFailed(const MaxAdFormat& format, const std::string& id) override;
    void Hidden(const MaxAdFormat& format, const std::string& id) override;
    void RevenuePaid(const MaxAdFormat& format, const std::string& id, double revenue) override;
    void Show(const MaxAdFormat& format, AdCallback earned, AdCallback closed, AdCallback failed) override;

    FormatState reward_, inter_;
};

}  // namespace game
