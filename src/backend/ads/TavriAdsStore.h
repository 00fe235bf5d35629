#pragma once
#include <array>
#include <optional>
#include <string>

#include "backend/ads/TavriAds.h"

namespace backend {

// One downloaded in-house ad.
struct TavriAdsData {
    std::string id;  // campaign id
    TavriAdsType type = TavriAdsType::Icon;
    std::string fileName, urlRedirect, filePath;
    bool IsAdsAvaiable() const;  // a file is at filePath
    std::string GetAdsPath() const { return filePath; }
    std::string ToJson() const;
};

// The downloaded ads by slot, kept as JSON in the preference store.
class TavriAdsStore {
public:
    static constexpr size_t kSlotCount = 7;

    std::optional<TavriAdsData> GetIconAd() const { return available(TavriAdsType::Icon); }
    std::optional<TavriAdsData> GetBannerAd() const { return available(TavriAdsType::Banner); }
    std::optional<TavriAdsData> GetSquareAd() const { return available(TavriAdsType::Square); }
    std::optional<TavriAdsData> GetInterstitialAd() const;
    std::optional<TavriAdsData> GetVideoAd() const;
    std::optional<TavriAdsData> GetAdsData(int type) const;
    static bool IsLandScape();  // a square screen counts as landscape

    void ResetAds(int type);
    void UpdateAdsData(const Campaign& campaign, const AdsItem& item, const std::string& folder);

    // The stored record of a slot, available or not.
    const std::optional<TavriAdsData>& slot(TavriAdsType type) const { return slots_[index(type)]; }

    // Slots null when empty, in the order icon, banner, square, adFullPortrait, adFullLandscape,
    // videoPortrait, videoLandscape.
    std::string ToJson() const;
    // Throws on text that is not a store. Slots whose file does not lie directly in `folder` (a record
    // edited outside the game) are dropped.
    static TavriAdsStore FromJsonText(const std::string& text, const std::string& folder);

private:
    static size_t index(TavriAdsType type) { return static_cast<size_t>(type) - 1; }
    std::optional<TavriAdsData> available(TavriAdsType type) const;
    std::array<std::optional<TavriAdsData>, kSlotCount> slots_;
};

}  // namespace backend
