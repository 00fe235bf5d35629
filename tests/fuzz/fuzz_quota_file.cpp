#include "ads/AdsQuotaFile.h"
#include "fuzz/FuzzTarget.h"

// The ad quota file's bytes, in either of its forms, then merged with a setting.
HOTEL_FUZZ_TARGET(quota_file) {
    fuzz::Guarded([&] {
        auto read = game::AdsQuotaFile::Decode(input);
        game::AdsSetting setting;
        setting.adsName = "x2Coin";
        auto merged = game::AdsQuotaFile::Merge(read.collection, {setting});
        (void)game::AdsQuotaFile::Encode(merged);
    });
}
