#pragma once
#include <string>

namespace game {

// Start-up hook before the first scene: AppMetrica with its key and the update flag only.
class AppMetricaActivator {
public:
    static constexpr const char* kApiKeySetting = "HOTEL_APPMETRICA_KEY";
    static bool FirstLaunch();  // the preference "FirstLaunch" is 1 or absent
    static bool IsFirstLaunch() { return FirstLaunch(); }
    static void Activate();
    // The key of the build; a build setting, read from the environment when given.
    static std::string ApiKey();
};

}  // namespace game
