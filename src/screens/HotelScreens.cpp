#include "screens/HotelScreens.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "screens/CurrencyState.h"
#include "screens/LevelScreens.h"
#include "screens/LobbyState.h"
#include "screens/PanelFullGiftBox.h"
#include "screens/PanelLayer.h"
#include "screens/UpgradePanelState.h"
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
    auto& lobby = LobbyState::Build(ScreenMachines::State(machines.Main(), screens::LobbyState));
    UpgradePanelState::Build(ScreenMachines::State(machines.Sub(), screens::UpgradePanelState));
    PanelFullGiftBox::Build(ScreenMachines::State(machines.Sub(), screens::FullGiftBoxState));
    // A scene's objects wake after its build, so the loop is not registered yet: give it the rule here.
    if (auto* controller = sceneController(scene))
        controller->SetVideoOfferRule([] { return SecondChanceState::ShouldShowSecondChanceWithVideo(); });
    auto& bar = CurrencyState::Build(canvas.createChild(kCurrencyBar));
    engine::Weak<LobbyState> weak(lobby);
    bar.SetLobbyListener([weak](bool shown) { if (auto* l = weak.get()) l->SetUIActive(shown); });
    canvas.createChild(PanelLayer::kName).addComponent<PanelLayer>();  // drawn over the machines and the bar
    scene.createObject(kPopupQueue).addComponent<QueuePopupController>();
}

}  // namespace game
