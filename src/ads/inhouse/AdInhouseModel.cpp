/*
 * Keeps the ad store, the media folder's path and the service's settings together, passing the
 * folder to the store whenever ads are read or added.
 */
#include "ads/inhouse/AdInhouseModel.h"

namespace game {

AdInhouseModel::AdInhouseModel(const std::string& dataFolder, std::function<void()> saveDataCallback)
    : saveDataCallback_(std::move(saveDataCallback)), adsFolderPath_(dataFolder + "/" + kFolderName) {}

void AdInhouseModel::LoadData(const std::string& json) { adsStore_ = backend::TavriAdsStore::FromJsonText(json, adsFolderPath_); }

void AdInhouseModel::UpdateConfig(const backend::TavriAds::AdsConfig& config) {
    fileLimitCount_ = config.fileLimitCount;
    enableFirstRequestAds_ = config.enableFirstRequestAds;
}

// The callback runs after the store has changed, so what it saves includes the new item.
void AdInhouseModel::UpdateAdsData(const backend::Campaign& campaign, const backend::AdsItem& item) {
    adsStore_.UpdateAdsData(campaign, item, adsFolderPath_);
    if (saveDataCallback_) saveDataCallback_();
}

}  // namespace game
