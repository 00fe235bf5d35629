#pragma once
#include <string>
#include <vector>

namespace game {

// Quota of one rewarded-ad name.
struct AdsSetting {
    std::string adsName = "default";
    int adsQuota = 1;
    int adsCooldown = 1800;
};

// The quota settings of one player class.
struct AdsSettings {
    std::vector<AdsSetting> adsSettings;
};

// The interstitial rules of one player class.
struct AdsFullCondition {
    int chapter = 1;
    int level = 13;
    int pauseThreshold = 5;
    int failThreshold = 5;
    int winThreshold = 3;
    int giveUpThreshold = 1;
    int adsCooldown = 0;
};

}  // namespace game
