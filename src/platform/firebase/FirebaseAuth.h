#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/device/ProviderAnswer.h"

namespace engine {
class Engine;
}

namespace platform {

// A sign-in credential: a Facebook access token, or Apple's identity token, raw nonce and
// authorisation code (the OAuth credential of the "apple.com" provider).
struct AuthCredential {
    static constexpr const char* kFacebook = "facebook.com";
    static constexpr const char* kApple = "apple.com";

    std::string provider;
    std::string accessToken;
    std::string idToken, rawNonce, authorizationCode;

    static AuthCredential Facebook(std::string accessToken);
    static AuthCredential Apple(std::string idToken, std::string rawNonce, std::string authorizationCode);
};

struct AuthUser {
    std::string userId;
    std::string displayName;
};

struct AuthResult {
    enum class Status { Completed, Canceled, Faulted };
    Status status = Status::Faulted;
    std::string error;
    std::optional<AuthUser> user;
};

// Stand-in of Firebase authentication. A credential is checked against the provider stand-in
// that issued it (a Facebook token of this run; an Apple identity token whose hashed nonce is the
// SHA-256 of the raw nonce); the user id is the same for the same provider account on every
// device. Scripted from the device profile's "firebaseAuth" section (a ProviderAnswer without a
// user: "user" signs in whoever the credential names). Never logs a token.
class FirebaseAuth {
public:
    explicit FirebaseAuth(engine::Engine&) {}
    static FirebaseAuth& get();

    void applyScript(const nlohmann::json& section);
    void setAnswer(ProviderAnswer answer) { answer_ = std::move(answer); }

    void signInWithCredential(const AuthCredential& credential, std::function<void(const AuthResult&)> callback);
    void signOut();
    const std::optional<AuthUser>& currentUser() const { return user_; }

    // The Firebase user id of a provider's account.
    static std::string UserIdFor(const std::string& provider, const std::string& providerUserId);
    // Providers of the credentials given so far, in order.
    const std::vector<std::string>& providersAsked() const { return asked_; }

private:
    AuthResult check(const AuthCredential& credential) const;

    ProviderAnswer answer_{ProviderAnswer::Kind::User, "-", "", "the sign-in was refused", 0.1};
    std::optional<AuthUser> user_;
    std::vector<std::string> asked_;
};

}  // namespace platform
