#pragma once
#include <map>
#include <string>

#include "engine/Singleton.h"

namespace game {

// The game-facing ad service. So far: the per-placement quotas and their file.
class AdsController : public engine::Singleton<AdsController> {
public:
    static constexpr const char* kQuotaFile = "ads_data.dat";

    // One placement's watched ads since its last reset.
    struct Quota {
        int count = 0;
        double timeStamp = 0;
        bool operator==(const Quota&) const = default;
    };

    // Reads the quota file, or resets the quotas when it is missing or unreadable.
    void LoadAdsData();
    // Writes the quota file.
    void SaveAdsData() const;

    bool IsAdsDataLoaded() const { return loaded_; }
    const std::map<std::string, Quota>& Quotas() const { return quotas_; }
    Quota& QuotaOf(const std::string& adsName) { return quotas_[adsName]; }

private:
    std::string quotaPath() const;
    std::map<std::string, Quota> quotas_;
    bool loaded_ = false;
};

}  // namespace game
