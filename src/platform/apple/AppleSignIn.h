#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/device/ProviderAnswer.h"

namespace engine {
class Engine;
}

namespace platform {

enum class AppleCredentialState { Revoked, Authorized, NotFound };
enum class AppleAuthorizationErrorCode { Unknown = 1000, Canceled = 1001, InvalidResponse = 1002, NotHandled = 1003, Failed = 1004 };

// The name of an error code ("Canceled", ...).
const char* AppleErrorCodeName(AppleAuthorizationErrorCode code);

struct AppleIdCredential {
    std::string user;
    std::string identityToken;      // UTF-8 bytes; opaque, carries the hashed nonce
    std::string authorizationCode;  // UTF-8 bytes
};

struct AppleLoginResult {
    std::optional<AppleIdCredential> credential;
    AppleAuthorizationErrorCode errorCode = AppleAuthorizationErrorCode::Unknown;
    std::string error;  // set when there is no credential
};

struct AppleCredentialAnswer {
    std::optional<AppleCredentialState> state;  // none: an error
    AppleAuthorizationErrorCode errorCode = AppleAuthorizationErrorCode::Unknown;
    std::string error;
};

// What the identity token of this run stands for, as the authentication service checks it.
struct AppleIdentity {
    std::string userId;
    std::string displayName;
    std::string hashedNonce;
};

// Stand-in of Sign in with Apple: platform support, login and quick login with a hashed nonce,
// the credential state of a user id, and the per-frame update. Scripted from the device
// profile's "apple" section: {"supported": false, "login": ProviderAnswer,
// "quickLogin": ProviderAnswer, "credentialState": "Authorized"|"Revoked"|"NotFound"|"error"}.
// Tokens are minted per run and kept in memory only.
class AppleSignIn {
public:
    explicit AppleSignIn(engine::Engine&) {}
    static AppleSignIn& get();

    void applyScript(const nlohmann::json& section);
    void setSupported(bool supported) { supported_ = supported; }
    void setLoginAnswer(ProviderAnswer answer) { loginAnswer_ = std::move(answer); }
    void setQuickLoginAnswer(ProviderAnswer answer) { quickAnswer_ = std::move(answer); }
    void setCredentialState(std::optional<AppleCredentialState> state) { credentialState_ = state; }

    bool isSupported() const { return supported_; }
    void loginWithAppleId(const std::string& hashedNonce, std::function<void(const AppleLoginResult&)> callback);
    void quickLogin(const std::string& hashedNonce, std::function<void(const AppleLoginResult&)> callback);
    void getCredentialState(const std::string& userId, std::function<void(const AppleCredentialAnswer&)> callback);
    void update() { ++updates_; }

    std::optional<AppleIdentity> identityOf(const std::string& identityToken) const;
    const std::string& lastHashedNonce() const { return lastNonce_; }
    int updates() const { return updates_; }

private:
    void answer(const ProviderAnswer& script, const std::string& hashedNonce,
                std::function<void(const AppleLoginResult&)> callback);

    bool supported_ = false;
    ProviderAnswer loginAnswer_{ProviderAnswer::Kind::User, "apple-player", "Player", "the login failed", 0.2};
    ProviderAnswer quickAnswer_{ProviderAnswer::Kind::User, "apple-player", "Player", "the login failed", 0.2};
    std::optional<AppleCredentialState> credentialState_ = AppleCredentialState::Authorized;
    std::map<std::string, AppleIdentity> minted_;
    std::string lastNonce_;
    int updates_ = 0;
};

}  // namespace platform
