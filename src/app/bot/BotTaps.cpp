/*
 * Presses buttons by name and reads which screens are in front, keeping such readings while they
 * hold. MachineSwitches sums the switch counts of the three screen machines; ClearFront and
 * KeptMainState store that sum beside a SceneStamp and trust their reading until either differs.
 */
#include "app/bot/BotTaps.h"

#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/PanelLayer.h"
#include "screens/ScreenMachines.h"
#include "services/accounts/AccountTransactionController.h"

namespace app {

// False covers a missing object, one without a Button and a button that refuses presses, so a
// caller can go on to another button.
bool PressButton(engine::GameObject& root, const std::string& name) {
    auto* o = root.name() == name ? &root : root.findDeep(name);
    auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
    if (!button || !button->accepts()) return false;
    button->click();
    return true;
}

bool PanelsShown() {
    auto* layer = engine::Engine::current().findObjectOfType<game::PanelLayer>();
    if (!layer) return false;
    auto& holder = layer->gameObject();
    // Only the layer's direct children are tested for being switched on; one with no button inside
    // is passed over.
    for (size_t i = 0; i < holder.childCount(); ++i)
        if (holder.child(i).activeSelf() && holder.child(i).getComponentInChildren<engine::ui::Button>()) return true;
    return false;
}

std::string_view StateName(const engine::Fsm& machine) {
    auto* state = machine.current();
    return state ? std::string_view(state->name()) : std::string_view();
}

namespace {
std::string_view nameOf(const engine::GameObject* state) { return state ? std::string_view(state->name()) : std::string_view(); }
}  // namespace

ScreensInFront::ScreensInFront(const game::ScreenMachines& m)
    : machines(m), main(m.Main().current()), sub(m.Sub().current()), sub2(m.Sub2().current()),
      mainName(nameOf(main)), subName(nameOf(sub)), sub2Name(nameOf(sub2)) {}

bool ScreensInFront::subShowsNothing() const {
    return !sub || subName == game::screens::EmptyState || !game::ScreenMachines::HasScreen(machines.Sub(), subName);
}

bool ScreensInFront::playAlone() const {
    auto empty = [](std::string_view name) { return name.empty() || name == game::screens::EmptyState; };
    return mainName == game::screens::PlayState && empty(subName) && empty(sub2Name);
}

uint64_t MachineSwitches::Of(game::ScreenMachines& machines) {
    if (machines_.get() != &machines) machines_ = machines;
    return Heard();
}

uint64_t MachineSwitches::Heard() const {
    const game::ScreenMachines* m = machines_.get();
    // One switch in any machine changes the sum: 5 + 2 + 1 = 8 becomes 9.
    return m ? m->Main().switches() + m->Sub().switches() + m->Sub2().switches() : 0;
}

void ClearFront::Found(const engine::Engine& engine, game::ScreenMachines& machines,
                       const game::AccountTransactionController* overlay) {
    switchesAt_ = switches_.Of(machines);
    at_ = SceneStamp::Of(engine);
    // The flag's address is kept, not its value, so Holds notices an overlay opened later. Holds
    // compares the stamp before following the pointer, which guards against an overlay that has
    // been destroyed.
    overlayUp_ = overlay ? &overlay->isOverlayActive : nullptr;
    found_ = true;
}

std::string_view KeptMainState::readAgain(const engine::Engine& engine) {
    // Taken before the search, so a change during it leaves an older stamp behind and the next
    // call reads again.
    const auto stamp = SceneStamp::Of(engine);
    auto* machines = machines_.first(engine);
    switchesAt_ = machines ? switches_.Of(*machines) : switches_.Heard();
    name_ = machines ? StateName(machines->Main()) : std::string_view();
    at_ = stamp;
    return name_;
}

}  // namespace app
