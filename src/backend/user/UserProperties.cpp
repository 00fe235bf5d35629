/*
 * Turns preset enumerators into the names that are sent, and the backend's JSON answer into a
 * UserProperties whose missing numbers keep their defaults.
 */
#include "backend/user/UserProperties.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/util/JsonNumber.h"

namespace backend {

const char* PropertyPresetName(PropertyPreset preset) {
    static const char* kNames[] = {"name", "avatar", "facebookId", "email", "firebaseId", "lang",
                                   "userType", "fcmToken", "scene", "deviceName", "tavriid", "receiveData"};
    auto index = static_cast<size_t>(preset);
    // The cast to size_t turns a negative enumerator into a huge index, so this one comparison
    // guards both ends; receiveData (11) is the last that gets a name.
    return index < std::size(kNames) ? kNames[index] : "";
}

UserProperties UserProperties::FromJsonText(const std::string& text) {
    auto j = nlohmann::ordered_json::parse(text);
    if (!j.is_object()) throw std::invalid_argument("UserProperties: not a JSON object");
    UserProperties p;
    if (auto it = j.find("data"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::invalid_argument("UserProperties: data is not an object");
        for (auto d = it->begin(); d != it->end(); ++d) p.data[d.key()] = AnyValues::FromJson(d.value());
    }
    auto read = [&j](const char* key, auto& out) {
        // An absent or null key leaves the field at its default of 0.
        if (auto it = j.find(key); it != j.end() && !it->is_null()) engine::JsonNumber::getTo(*it, out, key);
    };
    read("iapRevenue", p.iapRevenue);
    read("iapCount", p.iapCount);
    read("maxIAP", p.maxIAP);
    read("avgIAP", p.avgIAP);
    return p;
}

}  // namespace backend
