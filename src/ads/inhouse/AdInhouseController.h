#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/IAdsInterface.h"
#include "ads/inhouse/AdInhouseModel.h"
#include "ads/inhouse/AdInhousePresenter.h"
#include "ads/inhouse/AdViewLayer.h"
#include "ads/inhouse/IAdInhousePresenter.h"
#include "backend/TavriEvent.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
}

namespace game {

// The in-house cross-promotion ads: a router of the game's ad interface and the presenter's view.
// Media are downloaded into the data folder's "adinhouse" under names the game makes, and only
// whole answers of the slot's kind and size are kept; the downloaded ads are listed in the
// preference "tavri_ads_inhouse".
class AdInhouseController : public engine::Singleton<AdInhouseController>, public IAdsInterface, public IAdInhouseView {
public:
    static constexpr const char* keyData = "tavri_ads_inhouse";
    static constexpr const char* kLandscapeVideoName = "TavriVideoAdsLandscape";
    static constexpr const char* kVerticalVideoName = "TavriVideoAdsVertical";
    static constexpr const char* kLandscapeInterstitialName = "TavriInterstitialAdsLandscape";
    static constexpr const char* kVerticalInterstitialName = "TavriInterstitialAdsVertical";

    ~AdInhouseController() override;

    static AdInhouseController* Instance() { return TryInstance(); }
    IAdInhousePresenter& Presenter() { return GetPresenter(); }
    AdInhousePresenter& GetPresenter();

    // Relayed from the presenter.
    backend::TavriEvent<const backend::TavriAdsData&> OnAdClickEvent{"OnAdClickEvent"};
    backend::TavriEvent<const backend::TavriAdsData&> OnAdOpenedEvent{"OnAdOpenedEvent"};
    backend::TavriEvent<const backend::TavriAdsData&> OnAdCloseEvent{"OnAdCloseEvent"};
    backend::TavriEvent<const backend::TavriAdsData&, const std::exception&> OnAdOpenFailEvent{"OnAdOpenFailEvent"};
    backend::TavriEvent<const std::exception&> OnAdLoadFailEvent{"OnAdLoadFailEvent"};

    // Where the full-screen views go, set by the composition root; a persistent root without one or
    // when it has no layer.
    void SetViewLayer(std::unique_ptr<AdViewLayer> layer) { viewLayer_ = std::move(layer); }

    void start() override;
    void GetConfig();

    // The game's router interface.
    void LoadRewardedVideo() override;
    bool IsVideoRewardAdsReady() override;
    void ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) override;
    bool IsInterstitialAdsReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) override;

    // The presenter's view.
    void SaveTavriAdsData(const std::string& text) override;
    std::string LoadTavriAdsData() override;
    void StartCoroutineDownload(const backend::AdsItem& item, const std::string& folder,
                                std::function<void(const backend::AdsItem&, bool downloaded)> onDone) override;
    void RemoveOldFiles(const std::string& folder, int limit) override;
    bool IsNetworkEnabled() override;
    void SpawnVideoAds(const backend::TavriAdsData& ad, AdsCallback onUserEarnedReward, AdsCallback onAdClosed) override;
    void SpawnInterstitial(const backend::TavriAdsData& ad, AdsCallback onAdClosed) override;

    static bool IsLandScape() { return backend::TavriAdsStore::IsLandScape(); }
    void LoadIconAd() { GetPresenter().LoadAds(backend::TavriAdsType::Icon); }
    void LoadBannerAd() { GetPresenter().LoadAds(backend::TavriAdsType::Banner); }
    bool IsBannerAdsReady() { return GetPresenter().IsBannerAdsReady(); }
    void OnShowIconAd(std::function<void(const std::optional<backend::TavriAdsData>&)> onOpenAd) { ShowSmall(backend::TavriAdsType::Icon, onOpenAd); }
    void OnShowBannderAd(std::function<void(const std::optional<backend::TavriAdsData>&)> onOpenAd) {
        ShowSmall(backend::TavriAdsType::Banner, onOpenAd);
    }
    void OnShowSquareAd(std::function<void(const std::optional<backend::TavriAdsData>&)> onOpenAd) {
        ShowSmall(backend::TavriAdsType::Square, onOpenAd);
    }
    std::optional<backend::TavriAdsData> GetAdsData(backend::TavriAdsType type) { return GetPresenter().GetAdsData(type); }
    // Reports the click and opens the install link when it is a store or secure web link.
    void OnClickAd(const backend::TavriAdsData& ad);
    void OnCLoseAd(const backend::TavriAdsData& ad);

private:
    std::unique_ptr<AdViewLayer> viewLayer_;
    void onRegistered() override { GetPresenter(); }
    void ShowSmall(backend::TavriAdsType slot, const std::function<void(const std::optional<backend::TavriAdsData>&)>& onOpenAd);
    engine::GameObject* ViewParent() const;

    std::unique_ptr<AdInhouseModel> model_;
    std::unique_ptr<AdInhousePresenter> presenter_;
    engine::Connection loginListener_;
};

}  // namespace game
