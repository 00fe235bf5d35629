#pragma once
#include <string>

namespace backend {

// The geolocation answer.
struct GeoInfo {
    std::string country;
    static GeoInfo FromJsonText(const std::string& text);
};

}  // namespace backend
