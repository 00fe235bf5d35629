#pragma once
#include <map>
#include <string>
#include <vector>

#include "ads/admob/AdmobAdLoadStatus.h"
#include "ads/admob/AdmobAdsControllerBase.h"

namespace game {

// The AdMob unit controller for several units of a format: every unit loads at once, failures
// retry with a growing wait up to the retry limit (then rest and start over), and a show takes
// the first ready unit in slot order.
class MultipleAdUnitIdAdmobAdsController : public AdmobAdsControllerBase {
public:
    static constexpr const char* LogTag = "[AdMob|Multi]";
    static constexpr double kMaxRetryWaitSeconds = 60;
    static constexpr int kMaxRetryExponent = 6;

    void SetRewardAdUnitIds(const std::vector<std::string>& ids) override { units(AdmobAdKind::Reward()).ids = ids; }
    void SetInterstitialAdUnitIds(const std::vector<std::string>& ids) override { units(AdmobAdKind::Inter()).ids = ids; }
    bool IsRewardAdUnitIdReady(const std::string& id) override { return UnitReady(AdmobAdKind::Reward(), id); }
    bool IsInterstitialAdUnitIdReady(const std::string& id) override { return UnitReady(AdmobAdKind::Inter(), id); }

    // The wait before the retry after `failures` failures in a row: min(60, base^min(6, failures)),
    // base raised to at least 1, as a 32-bit float.
    static double RetryWait(int retryDelay, int failures);
    // The stored status of a unit, or a fresh one.
    AdmobAdLoadStatus GetStatus(const AdmobAdKind& kind, const std::string& id);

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
    struct Units {
        std::vector<std::string> ids;
        std::map<std::string, platform::AdmobAdPtr> ads;
        std::map<std::string, AdmobAdLoadStatus> status;
        int showSuccessCount = 0;
    };
    Units& units(const AdmobAdKind& kind) { return kind.rewarded() ? reward_ : inter_; }
    bool switchOn() const { return config().enableShowRewardInter; }
    bool UnitReady(const AdmobAdKind& kind, const std::string& id);
    bool CanShow(const AdmobAdKind& kind, const std::string& id);
    bool Listed(const AdmobAdKind& kind, const std::string& id);
    void Store(const AdmobAdKind& kind, const AdmobAdLoadStatus& status);
    void TryStartLoad(const AdmobAdKind& kind, const std::string& id);
    void OnLoadSuccess(const AdmobAdKind& kind, const std::string& id, platform::AdmobAdPtr ad);
    void OnLoadFailed(const AdmobAdKind& kind, const std::string& id);
    int TimeoutSeconds(const AdmobAdKind& kind) const;
    int RetryMax(const AdmobAdKind& kind) const;
    engine::Routine TimeoutRoutine(const AdmobAdKind* kind, std::string id, int attempt, int seconds);
    engine::Routine RetryRoutine(const AdmobAdKind* kind, std::string id, double seconds, bool afterRest);

    Units reward_, inter_;
};

}  // namespace game
