/*
 * Picks the one button that moves past a known lobby popup and presses it when the screen is
 * ready.
 */
#include "app/bot/LobbyPopupPolicy.h"

#include "engine/GameObject.h"
#include "screens/ScreenMachines.h"
#include "screens/ScreenState.h"

namespace app {

namespace screens = game::screens;

bool AnswerLobbyPopup(engine::GameObject& state, std::string_view stateName, const ClickButton& click) {
    const char* button = nullptr;
    if (stateName == screens::NewHotelState) button = "NextButton";
    else if (stateName == screens::ComingSoonState) button = "OkButton";
    else if (stateName == screens::LockFeatureState || stateName == screens::SubscribeState) button = "CloseButton";
    if (!button) return false;
    auto* screen = state.getComponent<game::ScreenState>();
    // A screen not yet shown or already closing gets no press, but the popup still counts as
    // answered.
    if (screen && screen->IsShown() && !screen->IsClosing()) click(state, button);
    return true;
}

}  // namespace app
