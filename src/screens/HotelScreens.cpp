/*
 * Builds the screen tree of a hotel scene in one pass and ties the screens together with
 * callbacks. The canvas and its machines come first, as the screens are placed on named state
 * objects; the lobby follows, and its hooks are filled as the panels they open get built. The bar,
 * tutorials and panel layer are then added to the canvas in that order, which sets what draws over
 * what. Callbacks into built screens hold weak handles, so one that outlives its screen does
 * nothing.
 */
#include "screens/HotelScreens.h"

#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "screens/level/BuyBoostPanel.h"
#include "screens/shop/ChangeCharactersPanel.h"
#include "screens/level/CheatButton.h"
#include "screens/panels/CurrencyState.h"
#include "screens/daily/DailyMissionLobby.h"
#include "screens/daily/DailyMissionState.h"
#include "screens/shop/FreeGemAdPanel.h"
#include "screens/tutorial/HotelTutorials.h"
#include "screens/LevelScreens.h"
#include "screens/shop/LuckyWheel.h"
#include "screens/LiveScreens.h"
#include "screens/lobby/LobbyEvents.h"
#include "screens/lobby/LobbyOffers.h"
#include "screens/shop/Market.h"
#include "screens/lobby/LobbyState.h"
#include "screens/lobby/LockFeaturePanel.h"
#include "screens/lobby/NewHotelState.h"
#include "screens/lobby/PanelFullGiftBox.h"
#include "screens/PanelLayer.h"
#include "screens/lobby/PopupHolder.h"
#include "screens/settings/RatePanel.h"
#include "screens/upgrade/UpgradePanelState.h"
#include "screens/lobby/QueuePopupController.h"
#include "screens/shop/RefillEnergyState.h"
#include "screens/ScreenMachines.h"
#include "screens/level/SecondChanceState.h"
#include "screens/map/SelectHotelState.h"
#include "screens/settings/SettingState.h"
#include "screens/shop/ShopPanelState.h"
#include "screens/level/SkinController.h"
#include "screens/settings/SubscribeState.h"
#include "simulation/boosts/BoostInGameScript.h"
#include "simulation/boosts/BoostScript.h"
#include "services/accounts/FirebaseServiceController.h"
#include "simulation/GameController.h"

namespace game {

namespace {

// Looks at the scene's root objects themselves, not deeper, and returns the first controller found
// or null.
GameController* sceneController(engine::Scene& scene) {
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (auto* c = scene.root(i).getComponent<GameController>()) return c;
    return nullptr;
}

// A booster the player does not own opens its purchase popup, before a level and in one.
void wireBoosterPurchase(engine::GameObject& canvas) {
    // Sets the hook only on toggles that exist now, so this has to run after the screens that
    // carry them are built. The popup gets no close callback here.
    for (auto* toggle : canvas.getComponentsInChildren<BoostScript>(true))
        toggle->openBuyPanel = [](BoostType type) { BuyBoostPanel::Open(static_cast<int>(type), nullptr); };
    // The in-level button supplies its own close callback, which is moved on to the popup.
    for (auto* button : canvas.getComponentsInChildren<BoostInGameScript>(true))
        button->openBuyPanel = [](BoostType type, std::function<void()> onClose) {
            BuyBoostPanel::Open(static_cast<int>(type), std::move(onClose));
        };
}

}  // namespace

void HotelScreens::Build(engine::Scene& scene) {
    auto& canvas = scene.createObject(kCanvas);
    auto& machines = ScreenMachines::Build(canvas);  // first: the bar finds the sub machines when it wakes
    LevelScreens::Build(machines);
    // State() returns the object the machine already has or adds a hidden one, so a builder gets a
    // valid object even for a name the machine lacks.
    RefillEnergyState::Build(ScreenMachines::State(machines.Sub(), screens::RefillEnergyState));
    ShopPanelState::Build(ScreenMachines::State(machines.Sub2(), screens::ShopPanel));
    auto& lobby = LobbyState::Build(ScreenMachines::State(machines.Main(), screens::LobbyState));
    // The mission icon is optional: without it the lobby part of the missions is skipped.
    if (auto* missions = lobby.missionIcon.get()) DailyMissionLobby::Build(*missions);
    LobbyOffers::Build(lobby);
    canvas.addComponent<LiveScreens>();
    UpgradePanelState::Build(ScreenMachines::State(machines.Sub(), screens::UpgradePanelState));
    PanelFullGiftBox::Build(ScreenMachines::State(machines.Sub(), screens::FullGiftBoxState));
    FreeGemAdPanel::Build(ScreenMachines::State(machines.Sub(), screens::FreeGemState));
    DailyMissionState::Build(ScreenMachines::State(machines.Sub(), screens::DailyMissionState));
    Market::Build(ScreenMachines::State(machines.Sub(), screens::MarketState));
    wireBoosterPurchase(canvas);
    NewHotelState::Build(ScreenMachines::State(machines.Sub(), screens::NewHotelState));
    ComingSoonState::Build(ScreenMachines::State(machines.Sub(), screens::ComingSoonState));
    auto& lock = LockFeaturePanel::Build(ScreenMachines::State(machines.Sub(), screens::LockFeatureState));
    // The lobby keeps the callback below, so it takes a weak handle: once the panel is gone, a
    // call does nothing.
    engine::Weak<LockFeaturePanel> lockPanel(lock);
    lobby.initLockPanel = [lockPanel](FeatureType feature) { if (auto* p = lockPanel.get()) p->Init(feature); };
    SettingState::Build(ScreenMachines::State(machines.Sub(), screens::SettingState));
    SubscribeState::Build(ScreenMachines::State(machines.Sub(), screens::SubscribeState));
    lobby.hasNewerVersion = [] { return SettingState::HasNewerVersion(); };
    // Reads the component back from the state object and dereferences it at once, so
    // SubscribeState::Build has to run before this line.
    engine::Weak<SubscribeState> subscribe(
        *ScreenMachines::State(machines.Sub(), screens::SubscribeState).getComponent<SubscribeState>());
    engine::Weak<engine::Fsm> sub(machines.Sub());
    lobby.popupHooks.openSubscribe = [subscribe, sub](engine::GameObject& holder) {
        auto* screen = subscribe.get();
        auto* machine = sub.get();
        if (!screen || !machine) return;
        // The placeholder is handed over before the switch, so the screen already has it when its
        // state opens. A holder without one leaves the earlier value in place.
        if (auto* placeholder = holder.getComponent<PopupHolder>()) screen->popupHolder = *placeholder;
        machine->switchState(screens::SubscribeState);
    };
    lobby.popupHooks.spawnRatePanel = [] {
        // Without a Firebase controller the flag passed on is false.
        auto* firebase = FirebaseServiceController::TryInstance();
        RatePanel::Open(PanelLayer::Find().gameObject(), firebase && firebase->ShouldShowGoodRate());
    };
    SelectHotelState::Build(ScreenMachines::State(machines.Sub(), screens::SelectHotelState));
    ChangeCharactersPanel::Build(ScreenMachines::State(machines.Sub(), screens::CharacterState));
    SkinController::Build(ScreenMachines::State(machines.Sub(), screens::PlayPanelState));
    // A scene's objects wake after its build, so the loop is not registered yet: give it the rule here.
    if (auto* controller = sceneController(scene))
        controller->SetVideoOfferRule([] { return SecondChanceState::ShouldShowSecondChanceWithVideo(); });
    auto& bar = CurrencyState::Build(canvas.createChild(kCurrencyBar));
    engine::Weak<LobbyState> weak(lobby);
    bar.SetLobbyListener([weak](bool shown) { if (auto* l = weak.get()) l->SetUIActive(shown); });
    HotelTutorials::Build(canvas);  // over the level, under the panels
    auto& panels = canvas.createChild(PanelLayer::kName);
    panels.addComponent<PanelLayer>();  // drawn over the machines and the bar
    auto& wheel = panels.createChild(LuckyWheel::kName);
    // Hidden before Build fills it, so the wheel is not shown while it is being put together.
    wheel.setActive(false);  // shown by the shop's wheel tile
    LuckyWheel::Build(wheel);
    CheatButton::Build(canvas);  // shows itself on tester devices only
    // Needs the lobby, the machines and the bar, and its VIP panel goes on the layer added above,
    // so it comes after all of them.
    LobbyEvents::Build(lobby, machines, bar);
    // A root object of its own, not a child of the canvas.
    scene.createObject(kPopupQueue).addComponent<QueuePopupController>();
}

}  // namespace game
