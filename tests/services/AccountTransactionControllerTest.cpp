/*
 * Checks who counts as signed in, which id names the account and what logging out undoes. Three
 * sources feed the answer: the Facebook SDK, an Apple id kept in Prefs and the Firebase user held
 * by its service controller. The tests set these directly and then ask the static IsLoggedIn and
 * UserId, which have to find that state by themselves.
 */
#include "services/accounts/AccountTransactionController.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"
#include "platform/facebook/FacebookSdk.h"
#include "services/accounts/FirebaseServiceController.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

using testing_support::EngineHarness;

// The harness is declared first, so the engine is running before the controllers are added and the
// shared SDK and Prefs are looked up.
struct Accounts {
    EngineHarness h;
    engine::GameObject& root = h.engine().createObject("Services");
    FirebaseServiceController& firebase = root.addComponent<FirebaseServiceController>();
    AccountTransactionController& accounts = root.addComponent<AccountTransactionController>();
    platform::FacebookSdk& facebook = platform::FacebookSdk::get();
    engine::Prefs& prefs = engine::Prefs::get();
};

TEST(AccountTransactionController, SignedInByAFacebookLoginOrAStoredAppleId) {
    struct Case { const char* title; bool facebook; bool apple; bool loggedIn; const char* userId; };
    const Case cases[] = {
        {"nobody", false, false, false, "Not_Logged_In_Device"},
        {"facebook", true, false, true, "fb-7"},
        {"apple", false, true, true, "apple-7"},
        {"both", true, true, true, "apple-7"},
    };
    // A new fixture per row keeps one row's login from reaching the next. With both accounts
    // present the Apple id wins, so the last row expects apple-7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Accounts a;
        if (c.facebook) a.facebook.setLoggedIn(true, "fb-7");
        if (c.apple) a.prefs.setString(AccountTransactionController::kAppleUserIdKey, "apple-7");
        EXPECT_EQ(AccountTransactionController::IsLoggedIn(), c.loggedIn);
        EXPECT_EQ(AccountTransactionController::UserId(), c.userId);
    }
}

TEST(AccountTransactionController, TheFirebaseUserNamesTheAccountWhenThere) {
    Accounts a;
    a.facebook.setLoggedIn(true, "fb-7");
    a.firebase.SetFirebaseUser(FirebaseUser{"firebase-9", "Player"});
    // The Firebase id takes precedence over the Facebook one, though both are set.
    EXPECT_EQ(AccountTransactionController::UserId(), "firebase-9");
}

TEST(AccountTransactionController, LogOutSignsOutOfEveryAccount) {
    Accounts a;
    a.facebook.setLoggedIn(true, "fb-7");
    a.prefs.setString(AccountTransactionController::kAppleUserIdKey, "apple-7");
    a.firebase.SetFirebaseUser(FirebaseUser{"firebase-9", "Player"});
    a.accounts.LogOut();
    EXPECT_FALSE(AccountTransactionController::IsLoggedIn());
    EXPECT_FALSE(a.facebook.isLoggedIn());
    EXPECT_EQ(a.facebook.calls(), std::vector<std::string>{"logOut"});
    EXPECT_FALSE(a.prefs.hasKey(AccountTransactionController::kAppleUserIdKey));
    EXPECT_FALSE(a.firebase.CurrentUser().has_value());
    EXPECT_EQ(a.firebase.UserId(), FirebaseServiceController::kNotLoggedIn);
    // Stored: a new store on the same folder no longer holds the Apple id.
    engine::Prefs reloaded(a.h.engine());
    EXPECT_FALSE(reloaded.hasKey(AccountTransactionController::kAppleUserIdKey));
}

TEST(AccountTransactionController, LogOutWhileSignedOutOnlyForgetsTheFirebaseUser) {
    Accounts a;
    a.firebase.SetFirebaseUser(FirebaseUser{"firebase-9", "Player"});
    a.accounts.LogOut();
    // Facebook is not called when it has no login to end, but the Firebase user is cleared all the
    // same.
    EXPECT_TRUE(a.facebook.calls().empty());
    EXPECT_FALSE(a.firebase.CurrentUser().has_value());
}

}  // namespace
}  // namespace game
