#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// The save-progress panel: signed out, it offers the Facebook sign-in (and an Apple button that
// does nothing on this platform); signed in, the sign-out. Each action closes the panel.
class SaveProgressPanel : public engine::Component {
public:
    static constexpr const char* kSignInName = "SaveProgressPanel";
    static constexpr const char* kSignOutName = "SignOutPanel";
    static constexpr double kDestroyDelay = 0.25;

    // The panel for the player's state, made under `parent` and shown with "Appear".
    static SaveProgressPanel& Open(engine::GameObject& parent);

    void OnClickSignIn();
    void OnClickAppleSignIn() {}
    void OnClickSignOut();
    void OnClickClose();
    bool IsClosing() const { return closing_; }

private:
    engine::Routine destroyLater();
    bool closing_ = false;
};

}  // namespace game
