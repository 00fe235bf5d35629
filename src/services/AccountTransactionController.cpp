/*
 * Answers whether a player is signed in and under which id by asking the Facebook SDK, the stored
 * Apple id and the Firebase service afresh on each call, so no copy kept here can go stale.
 * Signing out clears those same sources in turn, and the next query sees the change at once.
 */
#include "services/AccountTransactionController.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platform/facebook/FacebookSdk.h"
#include "services/FirebaseServiceController.h"

namespace game {

namespace {

bool appleSignedIn() { return engine::Prefs::get().hasKey(AccountTransactionController::kAppleUserIdKey); }

void signOutFirebase() {
    if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->SignOutAuth();
}

}  // namespace

bool AccountTransactionController::IsLoggedIn() { return platform::FacebookSdk::get().isLoggedIn() || appleSignedIn(); }

std::string AccountTransactionController::UserId() {
    if (auto* firebase = FirebaseServiceController::TryInstance(); firebase && firebase->CurrentUser())
        return firebase->UserId();
    // A player with both a stored Apple id and a Facebook login gets the Apple id.
    if (appleSignedIn()) return engine::Prefs::get().getString(kAppleUserIdKey, "");
    auto& facebook = platform::FacebookSdk::get();
    if (facebook.isLoggedIn()) return facebook.userId();
    return FirebaseServiceController::kNotLoggedIn;
}

void AccountTransactionController::LogOut() {
    auto& facebook = platform::FacebookSdk::get();
    if (facebook.isLoggedIn()) {
        facebook.logOut();
        signOutFirebase();
    }
    if (appleSignedIn()) {
        auto& prefs = engine::Prefs::get();
        prefs.deleteKey(kAppleUserIdKey);
        // Saved right away, so the removed id is not back if the process ends abruptly.
        prefs.save();
        signOutFirebase();
    }
    // Also reached when neither provider was signed in, which ends a Firebase session standing on
    // its own.
    signOutFirebase();
    engine::log("AccountTransactionController: signed out");
}

}  // namespace game
