/*
 * Runs a sign-in with Apple in stages: the platform client yields a credential, Firebase turns it
 * into a user, and the cloud comparison follows. The callbacks of an explicit sign-in carry the
 * attempt number read after the overlay opened, and results reach the overlay only while that
 * attempt is current. The user id in the preferences marks the player as signed in, while token,
 * code and raw nonce lie in the credential store for the silent sign-in, which runs only after an
 * Authorized answer to the credential check.
 */
#include "services/accounts/AppleSignInController.h"

#include "engine/util/Crypto.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "platform/apple/AppleSignIn.h"
#include "platform/device/CredentialStore.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

// Looked up anew for each answer, since the overlay can close or move on to another attempt
// meanwhile: with attempt 4 open, an answer for attempt 3 gets nullptr.
AccountTransactionController* overlayOf(int attempt) {
    auto* overlay = AccountTransactionController::TryInstance();
    return overlay && overlay->IsCurrentAttempt(attempt) ? overlay : nullptr;
}

}  // namespace

bool AppleSignInController::IsLoggedIn() { return engine::Prefs::get().hasKey(kUserIdKey); }

void AppleSignInController::onRegistered() {
    auto& client = platform::AppleSignIn::get();
    if (!client.isSupported()) return;
    // Set before the check below, which returns at once while the flag is false.
    hasClient_ = true;
    auto& prefs = engine::Prefs::get();
    if (prefs.hasKey(kUserIdKey)) CheckCredentialStatusForUserId(prefs.getString(kUserIdKey));
}

void AppleSignInController::update() {
    if (hasClient_) platform::AppleSignIn::get().update();
}

void AppleSignInController::CheckCredentialStatusForUserId(const std::string& appleUserId) {
    if (!hasClient_) return;
    engine::Weak<AppleSignInController> self(this);
    platform::AppleSignIn::get().getCredentialState(appleUserId, [self](const platform::AppleCredentialAnswer& answer) {
        auto* s = self.get();
        if (!s) return;
        // An answer without a state is a failed query, not a refusal, so the stored id stays and
        // the player still counts as signed in.
        if (!answer.state) {
            engine::logWarning("Error while trying to get credential state " +
                               std::string(platform::AppleErrorCodeName(answer.errorCode)) + " " + answer.error);
            return;
        }
        if (*answer.state == platform::AppleCredentialState::Authorized) {
            s->silentSignIn();
            return;
        }
        // Reached for every state but Authorized; without the key IsLoggedIn turns false.
        auto& prefs = engine::Prefs::get();
        prefs.deleteKey(kUserIdKey);
        prefs.save();
    });
}

// The credentials of this run's last sign-in, from the protected store; a later run has none
// there and stays signed out of Firebase until the player signs in again.
void AppleSignInController::silentSignIn() {
    auto& store = platform::CredentialStore::get();
    auto token = store.get(kTokenKey), code = store.get(kAuthCodeKey), nonce = store.get(kRawNonceKey);
    auto* firebase = FirebaseServiceController::TryInstance();
    if (!token || !code || !nonce || !firebase) {
        engine::logWarning("Apple: no stored credentials for the silent sign-in");
        return;
    }
    // Called without callbacks, so a silent sign-in neither touches the overlay nor starts the
    // cloud comparison.
    firebase->SignInWithAppleId(*token, *code, *nonce);
}

void AppleSignInController::LoginWithAppleIdAndFirebase() { login(false); }

void AppleSignInController::QuickLoginWithFirebase() { login(true); }

void AppleSignInController::login(bool quick) {
    if (!hasClient_) return;
    auto* overlay = AccountTransactionController::TryInstance();
    if (!overlay) {
        engine::logError("Apple: no sign-in overlay");
        return;
    }
    // A quick login joins an overlay that is already open, and with it the running attempt; a full
    // login opens it in any case. The attempt is read only after this step.
    if (!quick || !overlay->isOverlayActive) overlay->OpenTransactionOverlay();
    int attempt = overlay->CurrentAttempt();
    // Captured by value in the callback, because Firebase needs the raw form of the very nonce
    // whose hash goes to Apple.
    auto rawNonce = engine::randomString(kNonceLength, engine::kNonceAlphabet);
    engine::Weak<AppleSignInController> self(this);
    auto onAnswer = [self, rawNonce, attempt, quick](const platform::AppleLoginResult& result) {
        if (auto* s = self.get()) s->onLogin(result, rawNonce, attempt, quick);
    };
    auto hashed = engine::sha256Hex(rawNonce);
    if (quick) platform::AppleSignIn::get().quickLogin(hashed, onAnswer);
    else platform::AppleSignIn::get().loginWithAppleId(hashed, onAnswer);
}

void AppleSignInController::onLogin(const platform::AppleLoginResult& result, const std::string& rawNonce, int attempt,
                                    bool quick) {
    auto* overlay = overlayOf(attempt);
    // A late credential is dropped here before anything is stored, so the preferences and the
    // credential store keep what they had.
    if (!overlay) {
        if (result.credential) engine::logWarning("Apple: a sign-in answered after its overlay closed; ignored");
        return;
    }
    if (!result.credential) {
        // The fallback passes quick as false, so it cannot repeat itself; it draws a new nonce and
        // shows its own failure.
        if (quick) return LoginWithAppleIdAndFirebase();
        overlay->ShowStatus(kFailTitle, std::string(platform::AppleErrorCodeName(result.errorCode)) + " " + result.error);
        return;
    }
    const auto& c = *result.credential;
    auto& prefs = engine::Prefs::get();
    prefs.setString(kUserIdKey, c.user);
    prefs.save();
    auto& store = platform::CredentialStore::get();
    store.set(kTokenKey, c.identityToken);
    store.set(kAuthCodeKey, c.authorizationCode);
    store.set(kRawNonceKey, rawNonce);
    auto* firebase = FirebaseServiceController::TryInstance();
    if (!firebase) return overlay->ShowStatus(kFailTitle, "no Firebase");
    firebase->SignInWithAppleId(
        c.identityToken, c.authorizationCode, rawNonce,
        [attempt, quick](const std::string&) {
            auto* f = FirebaseServiceController::TryInstance();
            if (!overlayOf(attempt) || !f) return;
            f->SaveDataToDatabase(
                [attempt, quick](const std::string& message, bool firstTime) {
                    if (auto* o = overlayOf(attempt))
                        o->OnSignInSaved(message, firstTime, quick ? "Logged in successfull" : "Logged in successful");
                },
                [attempt](const std::string& message) {
                    if (auto* o = overlayOf(attempt)) o->ShowStatus(kSaveFailTitle, message);
                });
        },
        [attempt](const std::string& message) {
            if (auto* o = overlayOf(attempt)) o->ShowStatus(kFailTitle, message);
        });
}

void AppleSignInController::LogOut() {
    auto& prefs = engine::Prefs::get();
    prefs.deleteKey(kUserIdKey);
    prefs.save();
    auto& store = platform::CredentialStore::get();
    // The three belong together: silentSignIn gives up when one of them is absent.
    for (const char* key : {kTokenKey, kAuthCodeKey, kRawNonceKey}) store.remove(key);
    if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->SignOutAuth();
}

}  // namespace game
