/*
 * Works out why play stopped from the game controller and the guest count, and shows the text
 * whose key ends in that number.
 */
#include "screens/level/ViolatePanelState.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Text.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/GameController.h"

namespace game {

ViolatePanelState& ViolatePanelState::Build(engine::GameObject& state) {
    auto& text = state.createChild("Description").addComponent<engine::ui::Text>();
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<ViolatePanelState>();
    self.description = text;
    return self;
}

int ViolatePanelState::Reason() {
    auto* controller = GameController::TryInstance();
    if (!controller) return 0;
    auto* factory = CustomerFactory::TryInstance();
    // The order of the tests decides when several causes hold: if the last guest is done just as
    // time runs out, the answer is 4, not 3.
    if (factory && factory->totalCompletedCustomer >= controller->TotalCustomers()) return 4;
    if (controller->RemainTime() <= 0) return 3;
    if (controller->IsConditionViolate()) return controller->violatedId;
    return 0;
}

void ViolatePanelState::OnShow() {
    reason = Reason();
    std::string key = "violate_panel_" + std::to_string(reason);
    // The key is its own fallback, so a missing translation shows up as "violate_panel_3".
    if (auto* t = description.get()) t->setText(engine::Localization::get().text(key, key));
}

}  // namespace game
