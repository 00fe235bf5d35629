/*
 * Builds one of two panels according to the sign-in state: sign-in buttons for a signed-out
 * player, a sign-out button for a signed-in one. Open creates the children, wires their presses
 * through weak handles and starts the entry animation itself. Signing in or out hands the work to
 * the account services and then closes the panel without waiting for a result. Closing disables
 * the buttons and destroys the object after a short real-time wait.
 */
#include "screens/settings/SaveProgressPanel.h"

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/accounts/FacebookController.h"

namespace game {

namespace {

constexpr double kAnimationSeconds = 0.25;

void addButton(engine::GameObject& parent, const char* name, engine::Weak<SaveProgressPanel> panel,
               void (SaveProgressPanel::*action)()) {
    parent.createChild(name).addComponent<engine::ui::Button>().addClickListener([panel, action] {
        if (auto* p = panel.get()) (p->*action)();
    });
}

}  // namespace

SaveProgressPanel& SaveProgressPanel::Open(engine::GameObject& parent) {
    // The state is read once, so the object's name, message and buttons agree. A panel already
    // open does not change when the player's state does.
    bool signedIn = AccountTransactionController::IsLoggedIn();
    auto& o = parent.createChild(signedIn ? kSignOutName : kSignInName);
    auto& panel = o.addComponent<SaveProgressPanel>();
    engine::Weak<SaveProgressPanel> weak(panel);
    o.createChild("Message").addComponent<engine::ui::Text>(
        signedIn ? "Signed in: your progress is kept in the cloud."
                 : "Sign in to keep your progress in the cloud and play it on another phone.");
    if (signedIn) {
        addButton(o, "SignOutButton", weak, &SaveProgressPanel::OnClickSignOut);
    } else {
        addButton(o, "FacebookButton", weak, &SaveProgressPanel::OnClickSignIn);
        addButton(o, "AppleButton", weak, &SaveProgressPanel::OnClickAppleSignIn);
    }
    addButton(o, "CloseButton", weak, &SaveProgressPanel::OnClickClose);
    // The animator is added and its states registered before "Appear" is played, since play needs
    // the state to exist.
    auto& animator = o.addComponent<engine::Animator>();
    animator.addState("Appear", kAnimationSeconds);
    animator.addState("Disappear", kAnimationSeconds);
    animator.play("Appear");
    return panel;
}

void SaveProgressPanel::OnClickSignIn() {
    if (closing_) return;
    // Without a controller the login is skipped, but the panel still closes.
    if (auto* facebook = FacebookController::TryInstance()) facebook->LoginWithFaceBook();
    OnClickClose();
}

void SaveProgressPanel::OnClickSignOut() {
    if (closing_) return;
    if (auto* account = AccountTransactionController::TryInstance()) account->LogOut();
    OnClickClose();
}

void SaveProgressPanel::OnClickClose() {
    if (closing_) return;
    // The flag is set first, so a repeated press neither restarts the animation nor starts a
    // second destroy routine.
    closing_ = true;
    if (auto* animator = getComponent<engine::Animator>()) animator->play("Disappear");
    for (auto* button : gameObject().getComponentsInChildren<engine::ui::Button>()) button->setInteractable(false);
    startRoutine(destroyLater());
}

engine::Routine SaveProgressPanel::destroyLater() {
    // The wait is as long as the Disappear state, 0.25 s, and is counted in real time.
    co_await engine::waitRealtime(kDestroyDelay);
    engine::Engine::current().destroy(gameObject());
}

}  // namespace game
