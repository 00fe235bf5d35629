/*
 * Fills the component's start settings from a JSON text asset when it wakes; a missing asset
 * leaves them alone, and a rejected one is logged.
 */
#include "platform/adjust/AdjustComponent.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/storage/Resources.h"

namespace platform {

void AdjustComponent::awake() {
    auto settings = engine::Resources::get().loadText(kSettingsAsset);
    if (settings && !ApplySettings(*settings))
        engine::logError(std::string("Adjust: the settings asset \"") + kSettingsAsset + "\" is not valid");
}

bool AdjustComponent::ApplySettings(const std::string& json) {
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return false;
    try {
        // Each key falls back to the member's current value, so {"startManually": false} alone
        // keeps the token and environment.
        auto token = doc.value("appToken", appToken);
        bool manual = doc.value("startManually", startManually);
        auto env = doc.value("environment", std::string(AdjustEnvironmentName(environment)));
        if (env != "Sandbox" && env != "Production") return false;
        // Assigned only after all three values were read and checked, so a wrong type or unknown
        // environment changes nothing.
        appToken = std::move(token);
        startManually = manual;
        environment = env == "Sandbox" ? AdjustEnvironment::Sandbox : AdjustEnvironment::Production;
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace platform
