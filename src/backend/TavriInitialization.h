#pragma once
#include <optional>
#include <string>

#include "backend/config/TavriSettings.h"

namespace backend {

class TavriCore;

// Start-up hooks of the backend client.
class TavriInitialization {
public:
    // Before the first scene: registers the serializers and creates the persistent client
    // "TavriObject" from the settings asset, or from `settingsFile` when one is given.
    // Nothing is created (and an error is logged) without settings or without an appId.
    static TavriCore* LoadSettings(const std::optional<std::string>& settingsFile = std::nullopt);
    // The same from settings already read.
    static TavriCore* CreateClient(const std::optional<TavriSettings>& settings);
    // After the first scene has loaded: fetch the configuration, then log in.
    static void OnRuntimeInitialized() { GetTavriConfig(); }
    static void GetTavriConfig();
    // The settings of the running client, else those of the asset.
    static std::optional<TavriSettings> Settings();
    // True when a client was created from valid settings.
    static bool Initialized();
};

}  // namespace backend
