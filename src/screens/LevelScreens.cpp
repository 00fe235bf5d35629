/*
 * Places the in-level screens on their named state objects: flow screens such as target, pause and
 * win on the main machine, the play panel, violation and continue offers on the sub machine.
 * State() finds or adds each object, so the calls need only the machines to exist.
 */
#include "screens/LevelScreens.h"

#include "screens/level/LoseState.h"
#include "screens/level/PauseState.h"
#include "screens/level/PlayPanelState.h"
#include "screens/level/PlayState.h"
#include "screens/level/QuitState.h"
#include "screens/ScreenMachines.h"
#include "screens/level/SecondChanceState.h"
#include "screens/level/TargetState.h"
#include "screens/level/ViolatePanelState.h"
#include "screens/level/WinState.h"
#include "simulation/GameController.h"

namespace game {

void LevelScreens::Build(ScreenMachines& machines) {
    auto& main = machines.Main();
    auto& sub = machines.Sub();
    PlayPanelState::Build(ScreenMachines::State(sub, screens::PlayPanelState));
    TargetState::Build(ScreenMachines::State(main, screens::TargetState));
    PlayState::Build(ScreenMachines::State(main, screens::PlayState));
    PauseState::Build(ScreenMachines::State(main, screens::PauseState));
    QuitState::Build(ScreenMachines::State(main, screens::QuitState));
    WinState::Build(ScreenMachines::State(main, screens::WinState));
    LoseState::Build(ScreenMachines::State(main, screens::LoseState));
    ViolatePanelState::Build(ScreenMachines::State(sub, screens::ViolateState));
    // The continue offer is built twice, on two states; the flag marks the rewarded-ad variant.
    SecondChanceState::Build(ScreenMachines::State(sub, screens::SecondChanceState), false);
    SecondChanceState::Build(ScreenMachines::State(sub, screens::AdsSecondChanceState), true);
    // Skipped while no controller is registered; HotelScreens::Build sets the same rule through
    // the scene's root objects.
    if (auto* controller = GameController::TryInstance())
        controller->SetVideoOfferRule([] { return SecondChanceState::ShouldShowSecondChanceWithVideo(); });
}

}  // namespace game
