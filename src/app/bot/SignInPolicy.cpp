/*
 * Walks the bot through the sign-in, deciding afresh each frame from what shows. Answer tries the
 * overlay, the save-progress panel, the settings and last the lobby, so a screen lying over
 * another is dealt with first. wanted() steers the steps: while it holds they lead on to the
 * sign-in, and once it fails the panel and the settings are closed instead.
 */
#include "app/bot/SignInPolicy.h"

#include "app/bot/BotTaps.h"
#include "data/DataController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/lobby/LobbyState.h"
#include "screens/PanelLayer.h"
#include "screens/settings/SaveProgressPanel.h"
#include "screens/ScreenMachines.h"
#include "screens/settings/SettingState.h"
#include "services/accounts/AccountTransactionController.h"

namespace app {

namespace screens = game::screens;

bool SignInTurns::ready() {
    const auto frame = engine::Time::frameCount();
    if (frame < nextFrame_) return false;
    nextFrame_ = frame + kGapFrames;
    return true;
}

bool SignInTurns::wanted() const {
    return policy == SignInPolicy::Profile && !attempted_ && !game::AccountTransactionController::IsLoggedIn();
}

bool SignInTurns::Answer(const ScreensInFront& front) {
    if (answerOverlay() || answerPanel()) return true;
    if (front.subName == screens::SettingState && answerSettings(front)) return true;
    return front.mainName == screens::LobbyState && openSettings(front);
}

// Processing: wait. Once it takes a double tap: two presses on consecutive frames.
bool SignInTurns::answerOverlay() {
    auto* overlay = game::AccountTransactionController::TryInstance();
    if (!overlay || !overlay->isOverlayActive) {
        // Without an active overlay a half-made double tap is forgotten, or the next overlay's
        // first press would skip the gap.
        secondTap_ = false;
        return false;
    }
    auto* panel = overlay->panel.get();
    if (!overlay->autoClose || !panel) return true;
    // The first press waits for ready(); the second skips it, since the gap would pull the two
    // taps apart. The flag flips after each press, so a third waits for the gap again.
    if (secondTap_ || ready()) {
        PressButton(*panel, "DoubleTap");
        secondTap_ = !secondTap_;
    }
    return true;
}

bool SignInTurns::answerPanel() {
    auto* panel = panel_.first(engine::Engine::current());
    if (!panel) return false;
    if (panel->IsClosing() || !ready()) return true;
    // Only a press that went through uses up the attempt; from then on wanted() is false and this
    // panel gets closed. A failed one falls to the close button in the same turn.
    if (wanted() && PressButton(panel->gameObject(), "FacebookButton")) attempted_ = true;
    else PressButton(panel->gameObject(), "CloseButton");
    return true;
}

bool SignInTurns::answerSettings(const ScreensInFront& front) {
    if (PanelsShown()) return false;
    auto* settings = front.sub->getComponent<game::SettingState>();
    if (!settings) return false;
    if (!settings->IsShown() || settings->IsClosing() || !ready()) return true;
    PressButton(settings->gameObject(), wanted() ? "LogButton" : "CloseButton");
    return true;
}

bool SignInTurns::openSettings(const ScreensInFront& front) {
    if (!wanted() || PanelsShown() || !front.subShowsNothing()) return false;
    auto* lobby = front.main->getComponent<game::LobbyState>();
    auto* data = game::DataController::TryInstance();
    if (!lobby || lobby->IsBlocked() || !data || !data->IsLoaded()) return false;
    if (ready()) PressButton(lobby->gameObject(), "SettingButton");
    return true;
}

}  // namespace app
