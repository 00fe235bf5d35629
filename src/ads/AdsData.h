#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/AdsSettings.h"

namespace game {

// The stored counter of one rewarded-ad quota name.
struct AdsData {
    std::string adsName;
    int32_t adsCount = 0;
    double adsTimeStamp = 0;  // shared time stamp of the last counted view; 0 = never
    bool operator==(const AdsData&) const = default;
};

// Every stored quota counter, as the quota file holds them.
struct AdsDataCollection {
    std::vector<AdsData> adsCollection;

    // One fresh entry per setting, in the settings' order, named after it.
    static AdsDataCollection FromSettings(const std::vector<AdsSetting>& settings);
    // The last entry with exactly this name; null when none.
    AdsData* Find(const std::string& name);
    const AdsData* Find(const std::string& name) const;

    // Compact JSON, keys in field order: {"adsCollection":[{"adsName":..,"adsCount":..,"adsTimeStamp":..}]}.
    std::string ToJson() const;
    // Throws std::runtime_error when the text is not such a record.
    static AdsDataCollection FromJson(std::string_view text);

    bool operator==(const AdsDataCollection&) const = default;
};

}  // namespace game
