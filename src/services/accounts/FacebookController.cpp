/*
 * Starts the Facebook SDK on registration and turns a Facebook token into a Firebase user,
 * silently for a login the SDK still holds or as an explicit attempt shown on the overlay. An
 * explicit attempt passes through the SDK login, Firebase and the cloud comparison, and each stage
 * looks up the overlay again by its attempt number. A login found to have outlived its overlay
 * before the comparison starts is undone.
 */
#include "services/accounts/FacebookController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/facebook/FacebookSdk.h"
#include "services/analytics/APIController.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

void technical(const char* name) {
    if (auto* api = APIController::TryInstance()) api->SendTechnicalEvent(name);
}

// The overlay of the attempt, when it still waits for this answer.
AccountTransactionController* overlayOf(int attempt) {
    auto* overlay = AccountTransactionController::TryInstance();
    return overlay && overlay->IsCurrentAttempt(attempt) ? overlay : nullptr;
}

// A login answered after its overlay closed: the player has moved on, so the login is undone.
void abandon() {
    engine::logWarning("Facebook: a sign-in answered after its overlay closed; signed out again");
    if (auto* overlay = AccountTransactionController::TryInstance()) overlay->LogOut();
}

}  // namespace

void FacebookController::onRegistered() {
    technical("facebook_init_start");
    auto& sdk = platform::FacebookSdk::get();
    // An SDK that is already running is not initialized again; the callback is called directly so
    // that the silent sign-in still takes place.
    if (sdk.isInitialized()) {
        InitCallback();
        return;
    }
    engine::Weak<FacebookController> self(this);
    sdk.init(
        [self] {
            if (auto* s = self.get()) s->InitCallback();
        },
        [self](bool shown) {
            if (auto* s = self.get()) s->OnHideUnity(shown);
        });
}

void FacebookController::InitCallback() {
    auto& sdk = platform::FacebookSdk::get();
    // Tested again because the callback of init runs through here too and does not by itself prove
    // success.
    if (!sdk.isInitialized()) {
        engine::logError("Failed to Initialize the Facebook SDK");
        return;
    }
    technical("facebook_init_finish");
    sdk.activateApp();
    if (!sdk.isLoggedIn()) return;
    auto token = sdk.currentAccessToken();
    auto* firebase = FirebaseServiceController::TryInstance();
    // No callbacks are passed: the result lands in the Firebase controller and the log, without
    // overlay or cloud comparison.
    if (token && firebase) firebase->SignInWithFBToken(token->tokenString);
}

void FacebookController::OnHideUnity(bool isGameShown) { engine::Time::setTimeScale(isGameShown ? 1 : 0); }

void FacebookController::LoginWithFaceBook() {
    auto* overlay = AccountTransactionController::TryInstance();
    if (!overlay) {
        engine::logError("Facebook: no sign-in overlay");
        return;
    }
    overlay->OpenTransactionOverlay();
    int attempt = overlay->CurrentAttempt();
    engine::Weak<FacebookController> self(this);
    platform::FacebookSdk::get().logInWithReadPermissions({kReadPermission},
                                                          [self, attempt](const platform::FacebookLoginResult& result) {
                                                              if (auto* s = self.get()) s->AuthCallback(result, attempt);
                                                          });
}

void FacebookController::AuthCallback(const platform::FacebookLoginResult& result, int attempt) {
    auto* overlay = overlayOf(attempt);
    if (!overlay) {
        // Without a token there is no login to undo, so a cancelled dialog ends quietly.
        if (result.token) abandon();
        return;
    }
    auto* firebase = FirebaseServiceController::TryInstance();
    if (!result.token || !firebase) {
        overlay->ShowStatus(kFailTitle, "");
        return;
    }
    // Shared by the Firebase step and the comparison. It holds the attempt rather than the overlay
    // pointer, so a failure after closing shows nothing.
    auto fail = [attempt](const std::string& message) {
        if (auto* o = overlayOf(attempt)) o->ShowStatus(kFailTitle, message);
    };
    firebase->SignInWithFBToken(
        result.token->tokenString,
        [attempt, fail](const std::string&) {
            auto* f = FirebaseServiceController::TryInstance();
            // Both Facebook and Firebase are signed in by now, so leaving here has to undo the
            // login instead of merely returning.
            if (!overlayOf(attempt) || !f) return abandon();
            f->SaveDataToDatabase(
                [attempt](const std::string& message, bool firstTime) {
                    if (auto* o = overlayOf(attempt)) o->OnSignInSaved(message, firstTime);
                },
                fail);
        },
        fail);
}

void FacebookController::LogOutFacebook() {
    platform::FacebookSdk::get().logOut();
    if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->SignOutAuth();
}

}  // namespace game
