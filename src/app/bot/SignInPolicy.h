#pragma once
#include <cstdint>

#include "app/KeptSearch.h"

namespace game {
class SaveProgressPanel;
}

namespace app {

struct ScreensInFront;

// Whether the bot binds its progress to an account.
enum class SignInPolicy {
    None,     // never signs in
    Profile,  // signs in once from the settings, with the provider the device profile scripts
};

// The bot's way through the sign-in, as a player goes: the lobby's settings, their sign-in
// button, the save-progress panel's Facebook button, and the overlay closed by a double tap once
// it shows its outcome (its reward panel is claimed like any other). Without a sign-in to make it
// closes the settings and the save-progress panel when they show.
class SignInTurns {
public:
    static constexpr uint64_t kGapFrames = 20;  // frames between two presses

    SignInPolicy policy = SignInPolicy::None;

    // One frame's turn: true when a sign-in screen is in front (answered, or waited on).
    bool Answer(const ScreensInFront& front);

private:
    bool wanted() const;
    bool answerOverlay();
    bool answerPanel();
    // With the settings in front.
    bool answerSettings(const ScreensInFront& front);
    // With the lobby in front.
    bool openSettings(const ScreensInFront& front);
    bool ready();

    KeptSearch<game::SaveProgressPanel> panel_;
    bool attempted_ = false;
    bool secondTap_ = false;
    uint64_t nextFrame_ = 0;
};

}  // namespace app
