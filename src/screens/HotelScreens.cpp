#include "screens/HotelScreens.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "screens/CurrencyState.h"
#include "screens/LevelScreens.h"
#include "screens/QueuePopupController.h"
#include "screens/RefillEnergyState.h"
#include "screens/ScreenMachines.h"
#include "screens/SecondChanceState.h"
#include "screens/ShopPanelState.h"
#include "simulation/GameController.h"

namespace game {

namespace {

GameController* sceneController(engine::Scene& scene) {
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (auto* c = scene.root(i).getComponent<GameController>()) return c;
    return nullptr;
}

}  // namespace

void HotelScreens::Build(engine::Scene& scene) {
    auto& canvas = scene.createObject(kCanvas);
    auto& machines = ScreenMachines::Build(canvas);  // first: the bar finds the sub machines when it wakes
    LevelScreens::Build(machines);
    RefillEnergyState::Build(ScreenMachines::State(machines.Sub(), screens::RefillEnergyState));
    ShopPanelState::Build(ScreenMachines::State(machines.Sub2(), screens::ShopPanel));
    // A scene's objects wake after its build, so the loop is not registered yet: give it the rule here.
    if (auto* controller = sceneController(scene))
        controller->SetVideoOfferRule([] { return SecondChanceState::ShouldShowSecondChanceWithVideo(); });
    CurrencyState::Build(canvas.createChild(kCurrencyBar));
    scene.createObject(kPopupQueue).addComponent<QueuePopupController>();
}

}  // namespace game
