#pragma once
#include "engine/Singleton.h"

namespace platform {
struct FacebookLoginResult;
}

namespace game {

// Facebook sign-in: the SDK's start (with a silent Firebase sign-in for a stored login), the
// login the save-progress panel asks for, its Firebase sign-in and cloud comparison, and log-out.
class FacebookController : public engine::Singleton<FacebookController> {
public:
    static constexpr const char* kReadPermission = "public_profile";
    static constexpr const char* kFailTitle = "Failed to log in Facebook. Try again later";

    void LoginWithFaceBook();
    void LogOutFacebook();
    void AuthCallback(const platform::FacebookLoginResult& result, int attempt);
    void InitCallback();
    // The SDK hides the game (false) while its own screens show, and shows it again (true).
    void OnHideUnity(bool isGameShown);

protected:
    void onRegistered() override;
};

}  // namespace game
