#include <string>

#include "backend/ads/TavriAds.h"
#include "backend/ads/TavriAdsStore.h"
#include "fuzz/FuzzTarget.h"

// The in-house ads service's answers (settings, a campaign) and the stored list of their ads.
HOTEL_FUZZ_TARGET(inhouse_answers) {
    const std::string text(input);
    fuzz::Guarded([&] { (void)backend::TavriAds::AdsConfig::FromJsonText(text); });
    fuzz::Guarded([&] { (void)backend::Campaign::FromJsonText(text); });
    fuzz::Guarded([&] { (void)backend::TavriAdsStore::FromJsonText(text, "/nonexistent-folder").ToJson(); });
}
