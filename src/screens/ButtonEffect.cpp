/*
 * Gives a button its press feedback and disables it for a short time after each click. Pressing
 * shrinks the object and selects material 1, and releasing restores both. A click starts the block
 * routine, which uses blocked_ and wanted_ to remember the state to restore; SetInteractable and
 * onDisable work with the same pair.
 */
#include "screens/ButtonEffect.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void ButtonEffect::awake() {
    const std::string where = " \n Exception occurs in: " + gameObject().name();
    image_ = getComponent<engine::ui::Image>();
    if (!image_ && hasCustomMaterial_)
        throw std::runtime_error(
            "THIS SCRIPT MUST BE ADD TO A GAMEOBJECT THAT HAVE IMAGE COMPONENT TO USE CUSTOM MATERIAL." + where);
    // Index 0 is the resting material and index 1 the pressed one, hence the minimum of two.
    if (image_ && hasCustomMaterial_ && effects_.size() < 2)
        throw std::runtime_error("MUST FILL effects WITH AT LEAST 2 MATERIAL TO USE CUSTOMATERIAL." + where);
    button_ = gameObject().getComponentInParent<engine::ui::Button>();
    if (!button_) throw std::runtime_error("THIS SCRIPT MUST BE ADD TO A BUTTON OR A CHILD OF A BUTTON." + where);
    if (hasCustomMaterial_) material_ = effects_[0];
}

void ButtonEffect::start() {
    // The listener holds a weak reference, so a click arriving after this component is gone does
    // nothing.
    engine::Weak<ButtonEffect> self(this);
    if (auto* b = button_.get())
        listener_ = b->connectClickListener([self] {
            if (auto* e = self.get()) e->PointerClick();
        });
}

void ButtonEffect::onDestroy() {
    listener_.disconnect();
}

// False during a block as well, because the block makes the button non-interactable.
bool ButtonEffect::live() const {
    auto* b = button_.get();
    return b && b->interactable() && IsEnable;
}

void ButtonEffect::SetMaterial(size_t index) {
    if (index < effects_.size()) material_ = effects_[index];
}

void ButtonEffect::SetInteractable(bool interactable) {
    wanted_ = interactable;
    // During a block the request is only remembered; block() applies it when the wait ends, so a
    // caller cannot re-enable the button early.
    if (blocked_) return;
    if (auto* b = button_.get()) b->setInteractable(interactable);
}

void ButtonEffect::PointerDown() {
    if (!live()) return;
    if (shouldShrink) transform().localScale = shrinkRatio;
    if (hasCustomMaterial_) SetMaterial(1);
}

void ButtonEffect::release() {
    if (!live()) return;
    transform().localScale = {1, 1, 1};
    if (hasCustomMaterial_) SetMaterial(0);
}

void ButtonEffect::PointerUp() { release(); }
void ButtonEffect::PointerExit() { release(); }

void ButtonEffect::PointerClick() {
    if (!live() || !gameObject().activeInHierarchy() || blocked_) return;
    startRoutine(block());
}

engine::Routine ButtonEffect::block() {
    // Waiting for the end of the frame lets the click's other handlers run before the state is
    // read.
    co_await engine::endOfFrame();
    auto* b = button_.get();
    if (!b) co_return;
    // The click's own handler may have greyed the button: that is the state to come back to.
    wanted_ = b->interactable();
    blocked_ = true;
    b->setInteractable(false);
    co_await engine::waitRealtime(kBlockSeconds);
    blocked_ = false;
    // The button is looked up again because it may have been destroyed during the wait.
    if (auto* again = button_.get()) again->setInteractable(wanted_);
}

void ButtonEffect::onDisable() {
    // A block cut short by the hide gives the button back its own state.
    if (!blocked_) return;
    // Clearing the flag lets SetInteractable reach the button directly again.
    blocked_ = false;
    if (auto* b = button_.get()) b->setInteractable(wanted_);
}

}  // namespace game
