#include "platform/firebase/FirebaseAuth.h"

#include <nlohmann/json.hpp>

#include "engine/util/Crypto.h"
#include "engine/Engine.h"
#include "platform/apple/AppleSignIn.h"
#include "platform/facebook/FacebookSdk.h"

namespace platform {

AuthCredential AuthCredential::Facebook(std::string accessToken) {
    AuthCredential c;
    c.provider = kFacebook;
    c.accessToken = std::move(accessToken);
    return c;
}

AuthCredential AuthCredential::Apple(std::string idToken, std::string rawNonce, std::string authorizationCode) {
    AuthCredential c;
    c.provider = kApple;
    c.idToken = std::move(idToken);
    c.rawNonce = std::move(rawNonce);
    c.authorizationCode = std::move(authorizationCode);
    return c;
}

FirebaseAuth& FirebaseAuth::get() { return engine::Engine::current().service<FirebaseAuth>(); }

void FirebaseAuth::applyScript(const nlohmann::json& section) {
    auto j = section;
    if (!j.contains("userId")) j["userId"] = "-";  // the credential names the user
    answer_ = ProviderAnswer::FromJson(j, answer_);
}

std::string FirebaseAuth::UserIdFor(const std::string& provider, const std::string& providerUserId) {
    // The provider is part of the hashed text, so equal account ids at two providers give
    // different users. The id is the first 28 of the 64 hex digits.
    return engine::sha256Hex(provider + ":" + providerUserId).substr(0, 28);
}

AuthResult FirebaseAuth::check(const AuthCredential& c) const {
    AuthResult r;
    // Faulted until every check has passed, so each early return below reports a failure.
    r.status = AuthResult::Status::Faulted;
    if (c.provider == AuthCredential::kFacebook) {
        auto user = FacebookSdk::get().userOfToken(c.accessToken);
        if (!user) {
            r.error = "The supplied auth credential is malformed or has expired.";
            return r;
        }
        r.user = AuthUser{UserIdFor(c.provider, user->userId), user->displayName};
    } else if (c.provider == AuthCredential::kApple) {
        auto identity = AppleSignIn::get().identityOf(c.idToken);
        if (!identity) {
            r.error = "The supplied auth credential is malformed or has expired.";
            return r;
        }
        // Ties the token to this request: the token carries only the hash, and the caller must
        // hold the raw nonce behind it.
        if (identity->hashedNonce != engine::sha256Hex(c.rawNonce)) {
            r.error = "The nonce in the identity token does not match the raw nonce.";
            return r;
        }
        r.user = AuthUser{UserIdFor(c.provider, identity->userId), identity->displayName};
    } else {
        r.error = "Unknown provider.";
        return r;
    }
    r.status = AuthResult::Status::Completed;
    return r;
}

void FirebaseAuth::signInWithCredential(const AuthCredential& credential, std::function<void(const AuthResult&)> callback) {
    asked_.push_back(credential.provider);
    // A copy, so setAnswer or applyScript cannot change a sign-in already under way.
    auto script = answer_;
    script.schedule([this, script, credential, callback = std::move(callback)] {
        AuthResult result;
        if (script.kind == ProviderAnswer::Kind::Cancel) {
            result.status = AuthResult::Status::Canceled;
        } else if (script.kind == ProviderAnswer::Kind::Fail) {
            // The status needs no setting, since a new AuthResult is already Faulted.
            result.error = script.error;
        } else {
            result = check(credential);
            // A refused credential leaves the earlier user signed in.
            if (result.user) user_ = result.user;
        }
        if (callback) callback(result);
    });
}

void FirebaseAuth::signOut() { user_.reset(); }

}  // namespace platform
