/*
 * Collects the outgoing addresses by starting from the built-in values and overwriting them with
 * usable entries from an optional JSON asset.
 */
#include "screens/settings/BuildLinks.h"

#include <nlohmann/json.hpp>

#include "engine/device/Device.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"

namespace game {

BuildLinks BuildLinks::Load() {
    BuildLinks links;
    links.applicationId = engine::Device::get().info().applicationId;
    auto text = engine::Resources::get().loadText(kAsset);
    if (!text) return links;
    // With exceptions off, malformed text gives a discarded value, which is not an object, so it
    // ends in the error branch below as well.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        engine::logError(std::string("BuildLinks: \"") + kAsset + "\" is not a JSON object; the built-in addresses stand");
        return links;
    }
    // A missing, non-string or empty entry leaves the built-in address in place.
    auto take = [&doc](const char* key, std::string& into) {
        if (auto it = doc.find(key); it != doc.end() && it->is_string() && !it->get<std::string>().empty())
            into = it->get<std::string>();
    };
    take("feedbackEmail", links.feedbackEmail);
    take("giftSignUp", links.giftSignUp);
    take("privacyPolicy", links.privacyPolicy);
    return links;
}

}  // namespace game
