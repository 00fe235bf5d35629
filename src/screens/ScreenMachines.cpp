/*
 * Builds three state machines under the canvas, each an object with one child per state, and finds
 * states by child name. A screen is a component on a state object, so an object without components
 * counts as not built. Build makes the objects, screen builders fetch them through State(), and
 * OpenIfBuilt switches only where a screen exists.
 */
#include "screens/ScreenMachines.h"

#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "screens/panels/CurrencyState.h"

namespace game {

namespace screens {

const std::vector<std::string>& MainStates() {
    // Built once and returned by reference. The first two places carry meaning, so new names
    // belong at the end.
    static const std::vector<std::string> names{LobbyState, PlayState, TargetState, PauseState,
                                                QuitState,  WinState,  LoseState};
    return names;
}

const std::vector<std::string>& SubStates() {
    static const std::vector<std::string> names{
        EmptyState,      PlayPanelState,    UpgradePanelState, RefillEnergyState, SettingState,
        SubscribeState,  SelectHotelState,  CharacterState,    LockFeatureState,  FreeGemState,
        DailyMissionState, MarketState,     FullGiftBoxState,  NewHotelState,     ComingSoonState,
        ViolateState,    SecondChanceState, AdsSecondChanceState};
    return names;
}

const std::vector<std::string>& Sub2States() {
    static const std::vector<std::string> names{EmptyState, ShopPanel};
    return names;
}

}  // namespace screens

engine::Fsm& ScreenMachines::makeMachine(engine::GameObject& canvas, const char* name,
                                         const std::vector<std::string>& states) {
    auto& root = canvas.createChild(name);
    // Just the first state starts active, and the Fsm is added once the children exist.
    for (size_t i = 0; i < states.size(); ++i) root.createChild(states[i]).setActive(i == 0);
    return root.addComponent<engine::Fsm>();
}

void ScreenMachines::SwitchBar(const std::string& state) const {
    if (auto* bar = CurrencyState::TryInstance()) bar->ChangeState(state, true);
}

ScreenMachines& ScreenMachines::Build(engine::GameObject& canvas) {
    auto& self = canvas.addComponent<ScreenMachines>();
    // Main(), Sub() and Sub2() dereference these pointers, so they can be called only after Build
    // has set them.
    self.main_ = &makeMachine(canvas, screens::kMainMachine, screens::MainStates());
    self.sub_ = &makeMachine(canvas, screens::kSubMachine, screens::SubStates());
    self.sub2_ = &makeMachine(canvas, screens::kSub2Machine, screens::Sub2States());
    return self;
}

engine::GameObject& ScreenMachines::State(engine::Fsm& machine, std::string_view name) {
    auto& root = machine.gameObject();
    // A destroyed child can still be in the list, so a match must also be alive; otherwise a new
    // object is added.
    for (size_t i = 0; i < root.childCount(); ++i)
        if (root.child(i).name() == name && !root.child(i).isDestroyed()) return root.child(i);
    auto& added = root.createChild(std::string(name));
    added.setActive(false);
    return added;
}

// Unlike State() this adds nothing: an unknown name gives false.
bool ScreenMachines::HasScreen(const engine::Fsm& machine, std::string_view name) {
    auto& root = machine.gameObject();
    for (size_t i = 0; i < root.childCount(); ++i)
        if (root.child(i).name() == name && !root.child(i).isDestroyed()) return !root.child(i).components().empty();
    return false;
}

bool ScreenMachines::OpenIfBuilt(engine::Fsm& machine, std::string_view name) {
    if (!HasScreen(machine, name)) return false;
    machine.switchState(name);
    return true;
}

}  // namespace game
