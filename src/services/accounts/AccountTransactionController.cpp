/*
 * Shows the progress of a sign-in or similar account action in an overlay, pays the reward of a
 * first sign-in and answers who is signed in. An action opens the overlay locked, a status or a
 * timer unlocks it, and then a double tap or a time-out closes it. Closing leads either to the
 * reward or to loading the latest scene. The reward is tracked by a stored mark that outlives the
 * run, with `pending_` as its copy in memory, and `followUp_` does the game's part of the work.
 */
#include "services/accounts/AccountTransactionController.h"

#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/facebook/FacebookSdk.h"
#include "services/accounts/AppleSignInController.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

constexpr double kAppearSeconds = 0.25;

bool appleSignedIn() { return engine::Prefs::get().hasKey(AccountTransactionController::kAppleUserIdKey); }

void signOutFirebase() {
    if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->SignOutAuth();
}

}  // namespace

void AccountTransactionController::onRegistered() { buildOverlay(); }

void AccountTransactionController::buildOverlay() {
    auto& overlay = gameObject().createChild(kOverlayObject);
    auto& title = overlay.createChild("TransactionStatus").addComponent<engine::ui::Text>();
    auto& detail = overlay.createChild("DetailStatus").addComponent<engine::ui::Text>();
    // One press of this button is the player's double tap on the screen.
    auto& tap = overlay.createChild("DoubleTap").addComponent<engine::ui::Button>();
    // The button's listener may outlive the controller, so it holds only a weak reference.
    engine::Weak<AccountTransactionController> self(this);
    tap.addClickListener([self] {
        if (auto* s = self.get()) {
            // Both calls happen at the same game time, so the second finds a gap of 0 and closes
            // the overlay, provided it is unlocked.
            s->OnScreenPress();
            s->OnScreenPress();
        }
    });
    auto& anim = overlay.addComponent<engine::Animator>();
    anim.addState("Appear", kAppearSeconds);
    anim.addState("Disappear", kAppearSeconds);
    overlay.setActive(false);
    panel = &overlay;
    transactionStatus = &title;
    detailStatus = &detail;
    animator = &anim;
}

// ---- the overlay

void AccountTransactionController::OpenTransactionOverlay() {
    // A new number makes the unlock timer of an earlier opening stale, so it can't unlock this
    // one.
    ++attempt_;
    if (auto* t = transactionStatus.get()) t->setText(kProcessing);
    if (auto* d = detailStatus.get()) d->setText("");
    if (auto* p = panel.get()) p->setActive(true);
    if (auto* a = animator.get()) a->play("Appear");
    isOverlayActive = true;
    // While this is false, neither a double tap nor the time-out closes the overlay, which keeps
    // it up while the provider works.
    autoClose = false;
    startRoutine(unlockAfter(attempt_));
}

// The way out when no provider answers: after kUnlockSeconds the overlay can be closed, and the
// automatic close starts counting from that moment. If a status of the same attempt is already
// showing, its countdown starts over.
engine::Routine AccountTransactionController::unlockAfter(int attempt) {
    co_await engine::waitRealtime(kUnlockSeconds);
    if (!IsCurrentAttempt(attempt)) co_return;
    timeStamp = engine::Time::time();
    autoClose = true;
}

void AccountTransactionController::ShowStatus(const std::string& tittle, const std::string& message) {
    if (auto* t = transactionStatus.get()) t->setText(tittle);
    if (auto* d = detailStatus.get()) d->setText(message + kCloseHint);
    timeStamp = engine::Time::time();
    // A result unlocks the overlay at once, without waiting for unlockAfter.
    autoClose = true;
}

void AccountTransactionController::OnScreenPress() {
    if (!isOverlayActive) return;
    double now = engine::Time::time();
    // A negative stamp means no earlier press. Presses on a locked overlay are stamped too, so one
    // just before the unlock can be the first half of a double tap.
    bool doubleTap = autoClose && clickTimeStamp >= 0 && now - clickTimeStamp < kDoubleTapSeconds;
    clickTimeStamp = now;
    if (doubleTap) CloseOverlay();
}

void AccountTransactionController::update() {
    // Read once; this controller writes the mark through, and the pay finds out when it went.
    if (!pending_) pending_ = engine::Prefs::get().hasKey(kPendingRewardKey);
    // Tried again on each frame until the grant succeeds, because payPendingReward leaves
    // `pending_` set when it can't pay yet.
    if (*pending_ && !isOverlayActive && followUp_ && followUp_->GameLoaded())
        payPendingReward();  // a reward left by a run that ended with the overlay open
    if (isOverlayActive && autoClose && engine::Time::time() - timeStamp > kAutoCloseSeconds) CloseOverlay();
}

void AccountTransactionController::CloseOverlay() {
    if (!isOverlayActive) return;
    if (auto* p = panel.get()) p->setActive(false);
    autoClose = false;
    isOverlayActive = false;
    // Forgets the last press, so it can't pair with the first one on the next overlay.
    clickTimeStamp = -1;
    ++attempt_;  // a provider answering later is not acted on
    if (isFirstTimeLoggedIn) {
        // Cleared before paying, so a later close takes the ordinary path even if the payment has
        // to wait.
        isFirstTimeLoggedIn = false;
        payPendingReward();
    } else {
        // Only this branch loads the scene from here; after a first sign-in the reward is paid
        // instead.
        LoadLatestScene();
    }
    if (auto* a = animator.get()) a->play("Disappear");
}

// ---- the first sign-in's reward

void AccountTransactionController::OnSignInSaved(const std::string& message, bool firstTime, const char* firstTitle) {
    if (firstTime) {
        // Kept until paid: closing the overlay, quitting with it open, or the next start pays it.
        auto& prefs = engine::Prefs::get();
        prefs.setInt(kPendingRewardKey, 1);
        // On disk before the status appears, so a crash while the overlay is open does not lose
        // the reward.
        prefs.save();
        // update() may have read the mark as absent already, so the copy in memory has to follow.
        pending_ = true;
    }
    isFirstTimeLoggedIn = firstTime;
    ShowStatus(firstTime ? firstTitle : "Welcome back", message);
}

void AccountTransactionController::payPendingReward(bool atQuit) {
    auto& prefs = engine::Prefs::get();
    // The stored mark decides, not the flag: a second call after a payment finds no mark and pays
    // nothing.
    if (!prefs.hasKey(kPendingRewardKey)) {
        pending_ = false;
        return;
    }
    // Mark and flag both stay, so update() pays once the game has loaded.
    if (followUp_ && !followUp_->GameLoaded()) return;  // paid once the save has loaded
    if (!followUp_) {
        engine::logError("AccountTransactionController: nothing pays the sign-in reward");
        return;
    }
    // The mark goes only once the grant is recorded where it is paid from.
    if (!followUp_->PayLoginReward(atQuit)) return;
    prefs.deleteKey(kPendingRewardKey);
    prefs.save();
    pending_ = false;
}

void AccountTransactionController::onApplicationQuit() {
    // Pays early when the player quits with the first sign-in's overlay still open. If the game
    // hasn't loaded, the mark stays for the next start.
    if (isOverlayActive && isFirstTimeLoggedIn && followUp_ && followUp_->GameLoaded()) payPendingReward(true);
}

// ---- sign-in state

bool AccountTransactionController::IsLoggedIn() { return platform::FacebookSdk::get().isLoggedIn() || appleSignedIn(); }

std::string AccountTransactionController::UserId() {
    // A Firebase session without a current user doesn't count, and the provider ids are tried
    // next.
    if (auto* firebase = FirebaseServiceController::TryInstance(); firebase && firebase->CurrentUser())
        return firebase->UserId();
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
        if (auto* apple = AppleSignInController::TryInstance()) {
            apple->LogOut();
        } else {
            // With no Apple controller around, the stored id is removed here; as long as that key
            // exists, IsLoggedIn() stays true.
            auto& prefs = engine::Prefs::get();
            prefs.deleteKey(kAppleUserIdKey);
            prefs.save();
        }
        signOutFirebase();
    }
    // Covers a Firebase user with neither a Facebook login nor an Apple id.
    signOutFirebase();
    engine::log("AccountTransactionController: signed out");
}

void AccountTransactionController::LoadLatestScene() {
    // Without a follow-up the current scene simply stays.
    if (followUp_) followUp_->LoadLatestScene();
}

}  // namespace game
