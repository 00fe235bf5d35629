/*
 * Holds one unit record per format and picks it by kind, so that the same load, show and retry
 * code serves rewarded and interstitial ads. The public calls set and query the unit ids, while
 * the protected overrides are the hooks for loading, showing and ad events.
 */
#pragma once
#include <string>
#include <vector>

#include "ads/admob/AdmobAdLoadStatus.h"
#include "ads/admob/AdmobAdsControllerBase.h"

namespace game {

// The AdMob unit controller for one unit of each format (the first id of each list): failures
// retry without end after 10, 20, 40 and then 60 seconds.
class OneAdUnitIdAdmobAdsController : public AdmobAdsControllerBase {
public:
    static constexpr const char* LogTag = "[AdMob|One]";
    // The first retry already doubles this, so the shortest wait used after a failure is 10
    // seconds.
    static constexpr int kRetryBaseSeconds = 5;
    static constexpr int kMaxRetryWaitSeconds = 60;

    // Ids after the first are ignored. An empty list clears the id, after which the unit is never
    // ready and LoadKind only counts the missing id.
    void SetRewardAdUnitIds(const std::vector<std::string>& ids) override { unit(AdmobAdKind::Reward()).id = ids.empty() ? "" : ids.front(); }
    void SetInterstitialAdUnitIds(const std::vector<std::string>& ids) override { unit(AdmobAdKind::Inter()).id = ids.empty() ? "" : ids.front(); }
    bool IsRewardAdUnitIdReady(const std::string& id) override { return UnitReady(AdmobAdKind::Reward(), id); }
    bool IsInterstitialAdUnitIdReady(const std::string& id) override { return UnitReady(AdmobAdKind::Inter(), id); }
    const std::string& AdUnitId(const AdmobAdKind& kind) { return unit(kind).id; }
    // A reference to the live record, which changes as loads start and end; copy it to keep a
    // snapshot.
    const AdmobAdLoadStatus& Status(const AdmobAdKind& kind) { return unit(kind).status; }

    // The wait after the n-th failure in a row: min(60, 5 * 2^n) whole seconds.
    static int RetryWait(int retryAttempt);

protected:
    const char* Tag() const override { return LogTag; }
    void LoadKind(const AdmobAdKind& kind) override;
    bool ReadyKind(const AdmobAdKind& kind) override;
    void ShowKind(const AdmobAdKind& kind, AdCallback earned, AdCallback closed, AdCallback failed) override;
    void DestroyAllAds() override;
    void OnPaid(const AdmobAdKind& kind, const std::string& id, const platform::AdmobAd& ad,
                const platform::AdValue& value) override;
    void OnClosed(const AdmobAdKind& kind, const std::string& id, platform::AdmobAd* ad) override;
    void OnDisplayFailed(const AdmobAdKind& kind, const std::string& id, platform::AdmobAd* ad,
                         const platform::AdError& error) override;

private:
    struct Unit {
        std::string id;
        platform::AdmobAdPtr ad;
        AdmobAdLoadStatus status;
        int loadAttempt = 0;
        // Failures since the last successful load, the input to RetryWait. Timeouts do not count.
        int retryAttempt = 0;
    };
    // Every kind that is not rewarded shares the interstitial unit.
    Unit& unit(const AdmobAdKind& kind) { return kind.rewarded() ? reward_ : inter_; }
    bool CanShow(const AdmobAdKind& kind);
    bool UnitReady(const AdmobAdKind& kind, const std::string& id);
    void OnLoadFailed(const AdmobAdKind& kind, const std::string& id, const std::string& message);
    // Takes the kind by pointer, so the object it points to must live until the wait is over.
    engine::Routine TimeoutRoutine(const AdmobAdKind* kind, int attempt, int seconds);

    Unit reward_, inter_;
};

}  // namespace game
