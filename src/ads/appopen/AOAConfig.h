#pragma once
#include <optional>
#include <string>

namespace game {

// The app-open gate from the remote-configuration key "aoa_config": JSON keyed by the field
// names; a missing key keeps false or 0.
struct AOAConfig {
    bool canShowAOA = false;
    int chapter = 0;  // hotel number
    int level = 0;    // level number within the hotel

    // Nothing when the text is not a JSON object or a value has the wrong type.
    static std::optional<AOAConfig> Parse(const std::string& text);
};

}  // namespace game
