#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsData.h"

namespace game {

// The bytes of "ads_data.dat": one string record of the binary serialisation format (header,
// length-prefixed UTF-8 string, message end) around the collection's compact JSON, unscrambled.
class AdsQuotaFile {
public:
    struct Read {
        AdsDataCollection collection;
        bool legacy = false;  // the earlier plain-JSON form, to be rewritten
    };

    static std::string Encode(const AdsDataCollection& collection);
    // Bytes after the message end are ignored. Also reads the earlier form, a plain JSON text
    // {"quotas":{name:{"count":n,"timeStamp":t}}}. Throws std::runtime_error on anything else.
    static Read Decode(std::string_view bytes);

    // The stored counters fitted to the settings: one entry per setting, in the settings' order,
    // holding the stored counter of that name when there is one; names no longer set drop out.
    static AdsDataCollection Merge(const AdsDataCollection& stored, const std::vector<AdsSetting>& settings);
};

}  // namespace game
