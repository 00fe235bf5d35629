#pragma once
#include <functional>
#include <optional>
#include <string>

#include "backend/ads/TavriAdsStore.h"

namespace game {

// The in-house ads' state: the store of downloaded ads, the media folder and the service's settings.
class AdInhouseModel {
public:
    static constexpr const char* kFolderName = "adinhouse";
    static constexpr int kDefaultFileLimitCount = 30;  // until the service's settings arrive

    AdInhouseModel(const std::string& dataFolder, std::function<void()> saveDataCallback = {});

    // Throws on text that is not a store; the store is then left as it was.
    void LoadData(const std::string& json);
    std::string SerializeData() const { return adsStore_.ToJson(); }
    void UpdateConfig(const backend::TavriAds::AdsConfig& config);
    void UpdateAdsData(const backend::Campaign& campaign, const backend::AdsItem& item);

    std::optional<backend::TavriAdsData> GetAdsData(int type) const { return adsStore_.GetAdsData(type); }
    void ResetAds(int type) { adsStore_.ResetAds(type); }
    std::optional<backend::TavriAdsData> GetIconAd() const { return adsStore_.GetIconAd(); }
    std::optional<backend::TavriAdsData> GetInterstitialAd() const { return adsStore_.GetInterstitialAd(); }
    std::optional<backend::TavriAdsData> GetVideoAd() const { return adsStore_.GetVideoAd(); }
    const backend::TavriAdsStore& store() const { return adsStore_; }

    const std::string& AdsFolderPath() const { return adsFolderPath_; }
    int FileLimitCount() const { return fileLimitCount_; }
    bool EnableFirstRequestAds() const { return enableFirstRequestAds_; }

private:
    backend::TavriAdsStore adsStore_;
    std::function<void()> saveDataCallback_;
    std::string adsFolderPath_;
    int fileLimitCount_ = kDefaultFileLimitCount;
    bool enableFirstRequestAds_ = false;
};

}  // namespace game
