#pragma once
#include <string>

#include "engine/Component.h"
#include "platform/adjust/Adjust.h"

namespace platform {

// The Adjust SDK's scene component: the app token, the start-manually switch and the
// environment the SDK starts in. Its settings come from the text asset "AdjustSettings"
// ({"appToken", "startManually", "environment": "Sandbox"|"Production"}) when the object wakes.
class AdjustComponent : public engine::Component {
public:
    static constexpr const char* kSettingsAsset = "AdjustSettings";

    std::string appToken;
    bool startManually = true;
    AdjustEnvironment environment = AdjustEnvironment::Production;

    void awake() override;
    // Applies a settings text; false (settings unchanged) when it is not an object of those keys.
    bool ApplySettings(const std::string& json);
};

}  // namespace platform
