#pragma once
#include <string>

namespace game {

// Reports the Facebook SDK's app id, client token and version to the backend client, once after
// the first scene has loaded.
class TavriFacebookInfo {
public:
    static constexpr const char* kPluginVersion = "0.0.0.3";
    static std::string GetPluginVersion() { return kPluginVersion; }
    static void SetFacebookInfo();
};

}  // namespace game
