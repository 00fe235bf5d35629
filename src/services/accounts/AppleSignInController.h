#pragma once
#include <string>

#include "engine/Singleton.h"

namespace platform {
struct AppleLoginResult;
}

namespace game {

// Sign in with Apple where the platform supports it (the client is never made elsewhere): the
// login with a fresh nonce, whose SHA-256 goes to Apple and whose raw form to Firebase, the
// stored user id and credentials, the credential check at start and log-out.
class AppleSignInController : public engine::Singleton<AppleSignInController> {
public:
    static constexpr const char* kUserIdKey = "apple_user_id";
    static constexpr const char* kTokenKey = "apple_token";
    static constexpr const char* kAuthCodeKey = "apple_auth_code";
    static constexpr const char* kRawNonceKey = "apple_raw_nonce";
    static constexpr int kNonceLength = 32;
    static constexpr const char* kFailTitle = "Failed to log in using Apple ID . Try again later";
    static constexpr const char* kSaveFailTitle = "Failed to log in using Apple ID. Try again later";

    // Whether the platform's client exists.
    bool HasClient() const { return hasClient_; }
    static bool IsLoggedIn();

    void LoginWithAppleIdAndFirebase();
    void QuickLoginWithFirebase();
    void CheckCredentialStatusForUserId(const std::string& appleUserId);
    void LogOut();

    void update() override;

protected:
    void onRegistered() override;

private:
    void login(bool quick);
    void onLogin(const platform::AppleLoginResult& result, const std::string& rawNonce, int attempt, bool quick);
    void silentSignIn();

    bool hasClient_ = false;
};

}  // namespace game
