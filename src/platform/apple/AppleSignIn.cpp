/*
 * Answers sign-in requests from scripted results. Both kinds of login run through answer, which
 * waits as the script says and then reports an error or mints a random token. Minted tokens go
 * into minted_ with their user and nonce, and identityOf reads them back, so a token is known only
 * to the object that issued it. The credential state is a separate setting that logins do not
 * change.
 */
#include "platform/apple/AppleSignIn.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/util/Crypto.h"
#include "engine/Engine.h"
#include "platform/device/Deferred.h"

namespace platform {

const char* AppleErrorCodeName(AppleAuthorizationErrorCode code) {
    switch (code) {
        case AppleAuthorizationErrorCode::Canceled: return "Canceled";
        case AppleAuthorizationErrorCode::InvalidResponse: return "InvalidResponse";
        case AppleAuthorizationErrorCode::NotHandled: return "NotHandled";
        case AppleAuthorizationErrorCode::Failed: return "Failed";
        default: return "Unknown";
    }
}

AppleSignIn& AppleSignIn::get() { return engine::Engine::current().service<AppleSignIn>(); }

void AppleSignIn::applyScript(const nlohmann::json& section) {
    if (auto it = section.find("supported"); it != section.end()) supported_ = it->get<bool>();
    if (auto it = section.find("login"); it != section.end()) loginAnswer_ = ProviderAnswer::FromJson(*it, loginAnswer_);
    if (auto it = section.find("quickLogin"); it != section.end()) quickAnswer_ = ProviderAnswer::FromJson(*it, quickAnswer_);
    // "error" empties the optional, which getCredentialState then reports as Failed. An unknown
    // name throws and leaves the former state in place.
    if (auto it = section.find("credentialState"); it != section.end()) {
        auto name = it->get<std::string>();
        if (name == "Authorized") credentialState_ = AppleCredentialState::Authorized;
        else if (name == "Revoked") credentialState_ = AppleCredentialState::Revoked;
        else if (name == "NotFound") credentialState_ = AppleCredentialState::NotFound;
        else if (name == "error") credentialState_.reset();
        else throw std::invalid_argument("unknown credential state: " + name);
    }
}

void AppleSignIn::answer(const ProviderAnswer& script, const std::string& hashedNonce,
                         std::function<void(const AppleLoginResult&)> callback) {
    // Noted at the call, so lastHashedNonce() shows it even if the login is later canceled or
    // fails.
    lastNonce_ = hashedNonce;
    // The script is captured by copy; setting another answer during the wait affects only later
    // logins.
    script.schedule([this, script, hashedNonce, callback = std::move(callback)] {
        AppleLoginResult result;
        if (script.kind == ProviderAnswer::Kind::Cancel) {
            result.errorCode = AppleAuthorizationErrorCode::Canceled;
            result.error = "The user canceled the authorization";
        } else if (script.kind == ProviderAnswer::Kind::Fail) {
            result.errorCode = AppleAuthorizationErrorCode::Failed;
            result.error = script.error;
        } else {
            auto token = "apl-" + engine::randomHex(24);
            // Stored before the callback runs, so the callback can already look the token up. On
            // success errorCode stays Unknown, so callers must test credential, not the code.
            minted_[token] = AppleIdentity{script.userId, script.displayName, hashedNonce};
            result.credential = AppleIdCredential{script.userId, token, "code-" + engine::randomHex(8)};
        }
        if (callback) callback(result);
    });
}

void AppleSignIn::loginWithAppleId(const std::string& hashedNonce, std::function<void(const AppleLoginResult&)> callback) {
    answer(loginAnswer_, hashedNonce, std::move(callback));
}

void AppleSignIn::quickLogin(const std::string& hashedNonce, std::function<void(const AppleLoginResult&)> callback) {
    answer(quickAnswer_, hashedNonce, std::move(callback));
}

void AppleSignIn::getCredentialState(const std::string&, std::function<void(const AppleCredentialAnswer&)> callback) {
    // Taken at the call, so a change before the callback does not show in this answer. The user id
    // is ignored: every id gets the same state.
    auto state = credentialState_;
    runLater(0, [state, callback = std::move(callback)] {
        AppleCredentialAnswer a;
        a.state = state;
        if (!state) {
            a.errorCode = AppleAuthorizationErrorCode::Failed;
            a.error = "the credential state is not available";
        }
        if (callback) callback(a);
    });
}

// Looking a token up does not use it up; one that was not minted here gives nullopt.
std::optional<AppleIdentity> AppleSignIn::identityOf(const std::string& identityToken) const {
    auto it = minted_.find(identityToken);
    if (it == minted_.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
