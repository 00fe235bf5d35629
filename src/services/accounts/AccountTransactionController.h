#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Singleton.h"
#include "services/accounts/SignInFollowUp.h"

namespace engine {
class Animator;
class Prefs;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The sign-in overlay and the player's sign-in state: a Facebook login or a stored Apple user id.
// The overlay shows "Processing" while a sign-in runs and then its outcome; from 15 s after it
// opens it closes on a double tap, and by itself 60 s after the last status. Closing pays the
// first sign-in's reward of an account, or reloads the hotel of the latest level.
class AccountTransactionController : public engine::Singleton<AccountTransactionController> {
public:
    static constexpr const char* kAppleUserIdKey = "apple_user_id";
    static constexpr const char* kPendingRewardKey = "login_reward_pending";
    static constexpr const char* kOverlayObject = "TransactionOverlay";
    static constexpr const char* kProcessing = "Processing";
    static constexpr const char* kCloseHint = "\n\n<color=#005ed2>Double tap to close.</color>";
    static constexpr const char* kLoginRewardId = "login_reward";
    static constexpr int kLoginRewardGems = 20;
    static constexpr double kUnlockSeconds = 15;
    static constexpr double kAutoCloseSeconds = 60;
    static constexpr double kDoubleTapSeconds = 0.25;

    // The overlay's parts, made when the controller registers.
    engine::Weak<engine::ui::Text> transactionStatus;
    engine::Weak<engine::ui::Text> detailStatus;
    engine::Weak<engine::GameObject> panel;
    engine::Weak<engine::Animator> animator;
    bool autoClose = false;
    bool isOverlayActive = false;
    double timeStamp = 0;       // game time of the last status
    double clickTimeStamp = -1; // game time of the last press
    bool isFirstTimeLoggedIn = false;

    // What closing the overlay asks of the game, set by the composition root.
    void SetFollowUp(std::unique_ptr<SignInFollowUp> followUp) { followUp_ = std::move(followUp); }

    void OpenTransactionOverlay();
    void ShowStatus(const std::string& tittle, const std::string& message);
    // A press on the screen while the overlay shows.
    void OnScreenPress();
    void CloseOverlay();

    // A Facebook login, or the preference "apple_user_id".
    static bool IsLoggedIn();
    // The signed-in user's id: the Firebase user, else the Apple or Facebook id, else
    // "Not_Logged_In_Device".
    static std::string UserId();
    // Signs out of Facebook and Apple where signed in, and forgets the Firebase user.
    void LogOut();
    void LoadLatestScene();

    // Sign-in attempts: the overlay opened for one; closing it ends the attempt, and a provider
    // that answers after that is signed out again rather than acted on.
    int CurrentAttempt() const { return attempt_; }
    bool IsCurrentAttempt(int attempt) const { return isOverlayActive && attempt == attempt_; }
    // The outcome of the cloud comparison of an explicit sign-in: its status, and the first
    // sign-in's reward of an account kept until it is paid.
    void OnSignInSaved(const std::string& message, bool firstTime, const char* firstTitle = "Logged in successful");

    void update() override;
    void onApplicationQuit() override;

protected:
    void onRegistered() override;

private:
    void buildOverlay();
    engine::Routine unlockAfter(int attempt);
    void payPendingReward(bool atQuit = false);

    std::unique_ptr<SignInFollowUp> followUp_;
    int attempt_ = 0;
    std::optional<bool> pending_;  // the pending-reward mark of the store, once read
};

}  // namespace game
