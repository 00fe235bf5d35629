#pragma once
#include <cstdint>
#include <string>

#include "backend/user/AnyValue.h"

namespace backend {

// Names of the user properties; the name sent is the enumerator's name.
enum class PropertyPreset { name = 0, avatar = 1, facebookId = 2, email = 3, firebaseId = 4, lang = 5, userType = 6, fcmToken = 7, scene = 8, deviceName = 9, tavriid = 10, receiveData = 11 };

const char* PropertyPresetName(PropertyPreset preset);

struct Property {
    PropertyPreset name = PropertyPreset::name;
    AnyValue value;
};

// The answer to a properties read.
struct UserProperties {
    AnyMap data;
    double iapRevenue = 0;
    int32_t iapCount = 0;
    double maxIAP = 0;
    double avgIAP = 0;

    std::string DataJson() const { return AnyValues::MapToJsonText(data); }
    // Throws on text that is not a JSON object or holds values of the wrong kind.
    static UserProperties FromJsonText(const std::string& text);
};

}  // namespace backend
