#pragma once
#include <optional>

#include "platform/admob/MobileAds.h"

namespace engine {
class Engine;
}

namespace game {

// The AdMob SDK's start and its success flag, which every AdMob user waits for (lives with its engine).
class TavriAdmobInitialization {
public:
    explicit TavriAdmobInitialization(engine::Engine&) {}
    static TavriAdmobInitialization& get();

    static constexpr const char* kIsNewUserKey = "isNewUser";

    static void InitAdmobSDK();
    static bool IsInitSuccess() { return get().isInitSuccess; }
    static const std::optional<platform::InitializationStatus>& GetAdmobInitializationStatus() { return get()._initStatus; }
    // True while the preference "isNewUser" (default 1) is 1.
    static bool IsNewUser();

    bool isInitSuccess = false;
    std::optional<platform::InitializationStatus> _initStatus;

private:
    bool started_ = false;
};

}  // namespace game
