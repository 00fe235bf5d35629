#pragma once
#include <string>

#include "engine/Singleton.h"

namespace game {

// The player's sign-in state as the save service and the settings screen read it: a Facebook
// login or a stored Apple user id.
class AccountTransactionController : public engine::Singleton<AccountTransactionController> {
public:
    static constexpr const char* kAppleUserIdKey = "apple_user_id";

    bool isOverlayActive = false;
    bool isFirstTimeLoggedIn = false;

    // A Facebook login, or the preference "apple_user_id".
    static bool IsLoggedIn();
    // The signed-in user's id: the Firebase user, else the Apple or Facebook id, else
    // "Not_Logged_In_Device".
    static std::string UserId();
    // Signs out of Facebook and Apple where signed in, and forgets the Firebase user.
    void LogOut();
};

}  // namespace game
