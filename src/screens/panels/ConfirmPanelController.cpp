#include "screens/panels/ConfirmPanelController.h"

#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game {

namespace {

void play(engine::Component& c, const char* state) {
    if (auto* a = c.getComponent<engine::Animator>(); a && a->hasState(state)) a->play(state);
}

}  // namespace

void ConfirmPanelController::onEnable() { play(*this, "Appear"); }

void ConfirmPanelController::answer(const std::vector<std::function<void()>>& actions) {
    // One answer per dialog: a second tap during the close runs nothing again.
    if (answered_) return;
    answered_ = true;
    auto run = actions;  // an action may add to the lists
    for (const auto& action : run)
        if (action) action();
    play(*this, "Disappear");
    task_ = closeLater();
}

engine::Task<void> ConfirmPanelController::closeLater() {
    engine::Weak<ConfirmPanelController> self(this);
    co_await engine::delay(kWaitMs);
    if (auto* panel = self.get()) engine::Engine::current().destroy(panel->gameObject());
}

}  // namespace game
