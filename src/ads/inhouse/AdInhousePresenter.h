#pragma once
#include <functional>
#include <memory>

#include "ads/inhouse/AdInhouseModel.h"
#include "ads/inhouse/IAdInhousePresenter.h"
#include "backend/TavriEvent.h"

namespace game {

// The in-house ads' logic: settings, slot loading and caching, readiness, shows and their reports.
class AdInhousePresenter : public IAdInhousePresenter {
public:
    static constexpr const char* kModuleName = "AdInhouse";
    // A campaign's items beyond this are not used; at most kParallelDownloads load at once.
    static constexpr size_t kMaxCampaignItems = 20;
    static constexpr int kParallelDownloads = 2;

    AdInhousePresenter(IAdInhouseView& view, AdInhouseModel& model);
    ~AdInhousePresenter() override;

    backend::TavriEvent<const backend::TavriAdsData&> OnAdClickEvent{"OnAdClickEvent"};
    backend::TavriEvent<const backend::TavriAdsData&> OnAdOpenedEvent{"OnAdOpenedEvent"};
    backend::TavriEvent<const backend::TavriAdsData&> OnAdCloseEvent{"OnAdCloseEvent"};
    backend::TavriEvent<const backend::TavriAdsData&, const std::exception&> OnAdOpenFailEvent{"OnAdOpenFailEvent"};
    backend::TavriEvent<const std::exception&> OnAdLoadFailEvent{"OnAdLoadFailEvent"};

    void Initialize() override;
    bool IsVideoRewardAdsReady() override;
    bool IsInterstitialAdsReady() override;
    bool IsBannerAdsReady();
    void LoadRewardedVideo() override;
    void LoadInterstitial() override;
    void LoadAds(backend::TavriAdsType type) override;
    bool ShowVideoAds(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) override;
    bool ShowVideoAds(backend::TavriAdsType type, AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) override;
    bool ShowInterstitial(AdsCallback onAdClosed, AdsCallback onShowFail) override;
    bool ShowInterstitial(backend::TavriAdsType type, AdsCallback onAdClosed, AdsCallback onShowFail) override;
    bool ShowIconAd(backend::TavriAdsType type) override;
    std::optional<backend::TavriAdsData> GetAdsData(backend::TavriAdsType type) override;
    void RaiseAdFailed(backend::TavriAdsType type, const std::exception& error) override;
    void HandleConfigLoaded(const backend::TavriAds::AdsConfig& config) override;

    static backend::TavriAdsType VideoType();         // of the current orientation
    static backend::TavriAdsType InterstitialType();  // of the current orientation

private:
    struct Downloads;
    void Download(const std::shared_ptr<Downloads>& downloads);
    void TakeItem(const backend::Campaign& campaign, const backend::AdsItem& item);
    void SaveData();
    void ReportLoadFailed(backend::TavriAdsType type);
    void ReportShowFailed(const std::optional<backend::TavriAdsData>& ad, const std::exception& error);
    // A full-screen show: spawns the view for the slot's ad, or reports why it could not.
    bool ShowAd(backend::TavriAdsType type, AdsCallback onShowFail, void (*countFailure)(),
                const std::function<void(const backend::TavriAdsData&)>& spawn);

    IAdInhouseView& view_;
    AdInhouseModel& model_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for answers that come later
};

}  // namespace game
