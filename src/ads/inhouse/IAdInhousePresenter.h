/*
 * Splits in-house ads into two abstract halves that know each other only through these classes.
 * The presenter answers whether an ad is ready, loads ads and shows them. The view does the work
 * that touches the device: saved text, downloads, files, network state and the spawned ad objects.
 * Outcomes that come later, such as a finished download or a closed ad, return through callbacks.
 */
#pragma once
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "ads/inhouse/AdsEvents.h"
#include "backend/ads/TavriAdsStore.h"

namespace game {

// What the presenter asks of its view (the controller component).
class IAdInhouseView {
public:
    virtual ~IAdInhouseView() = default;
    // Saved data crosses as plain text, so the view needs no knowledge of its format.
    virtual void SaveTavriAdsData(const std::string& text) = 0;
    virtual std::string LoadTavriAdsData() = 0;
    // onDone follows every download, kept or not, unless the view went first.
    virtual void StartCoroutineDownload(const backend::AdsItem& item, const std::string& folder,
                                        std::function<void(const backend::AdsItem&, bool downloaded)> onDone) = 0;
    virtual void RemoveOldFiles(const std::string& folder, int limit) = 0;
    virtual bool IsNetworkEnabled() = 0;
    virtual void SpawnVideoAds(const backend::TavriAdsData& ad, AdsCallback onUserEarnedReward, AdsCallback onAdClosed) = 0;
    // Has no reward callback, unlike SpawnVideoAds: an interstitial reports only that it was
    // closed.
    virtual void SpawnInterstitial(const backend::TavriAdsData& ad, AdsCallback onAdClosed) = 0;
};

// The in-house side the SDK's ad coordinator uses.
class IAdInhousePresenter {
public:
    virtual ~IAdInhousePresenter() = default;
    virtual void Initialize() = 0;
    // TavriAdManager asks this first and turns to the out-house side only on false.
    virtual bool IsVideoRewardAdsReady() = 0;
    virtual bool IsInterstitialAdsReady() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadAds(backend::TavriAdsType type) = 0;
    virtual bool ShowVideoAds(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) = 0;
    virtual bool ShowVideoAds(backend::TavriAdsType type, AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) = 0;
    virtual bool ShowInterstitial(AdsCallback onAdClosed, AdsCallback onShowFail) = 0;
    virtual bool ShowInterstitial(backend::TavriAdsType type, AdsCallback onAdClosed, AdsCallback onShowFail) = 0;
    virtual bool ShowIconAd(backend::TavriAdsType type) = 0;
    // An empty result means there is no ad to give, so test it before reading.
    virtual std::optional<backend::TavriAdsData> GetAdsData(backend::TavriAdsType type) = 0;
    // The exception is only borrowed for the call; an implementation that needs it later must copy
    // what it wants, such as the message.
    virtual void RaiseAdFailed(backend::TavriAdsType type, const std::exception& error) = 0;
    virtual void HandleConfigLoaded(const backend::TavriAds::AdsConfig& config) = 0;
};

}  // namespace game
