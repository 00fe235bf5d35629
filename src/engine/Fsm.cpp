/*
 * Runs a state machine by switching the active flags of child objects. Both switchState()
 * overloads check their target and hand it to enter(), which turns the siblings off, turns the
 * target on, counts the change and tells the listeners. The state is held weakly, and current()
 * also checks its parent, so a state moved to another object reads as no state.
 */
#include "engine/Fsm.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

// This first choice is neither counted nor announced.
void Fsm::awake() {
    // The first active child is the starting state; the others are hidden.
    auto& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i) {
        GameObject& c = self.child(i);
        if (c.isDestroyed()) continue;
        if (!current_ && c.activeSelf()) current_.reset(&c);
        else if (c.activeSelf()) c.setActive(false);
    }
}

size_t Fsm::stateCount() const { return gameObject().childCount(); }

size_t Fsm::indexOf(std::string_view name) const {
    auto& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i)
        if (self.child(i).name() == name && !self.child(i).isDestroyed()) return i;
    return kNone;
}

GameObject* Fsm::current() const {
    GameObject* g = current_.get();
    return g && g->parent() == &gameObject() ? g : nullptr;
}

size_t Fsm::currentIndex() const {
    GameObject* g = current();
    return g ? g->siblingIndex() : kNone;
}

const std::string& Fsm::currentName() const {
    static const std::string kNoState;
    GameObject* g = current();
    return g ? g->name() : kNoState;
}

GameObject* Fsm::switchState(std::string_view name) {
    size_t index = indexOf(name);
    if (index == kNone) {
        logError("Fsm '" + gameObject().name() + "' has no state '" + std::string(name) + "'");
        return nullptr;
    }
    return enter(index);
}

GameObject* Fsm::switchState(size_t index) {
    if (index >= stateCount() || gameObject().child(index).isDestroyed()) {
        logError("Fsm '" + gameObject().name() + "' has no state at index " + std::to_string(index));
        return nullptr;
    }
    return enter(index);
}

GameObject* Fsm::enter(size_t index) {
    auto& self = gameObject();
    GameObject& target = self.child(index);
    // A current state that was deactivated from outside is entered again, and listeners then hear
    // its name as both old and new.
    if (current() == &target && target.activeSelf()) return &target;
    std::string previous = currentName();
    for (size_t i = 0; i < self.childCount(); ++i)
        if (i != index && self.child(i).activeSelf()) self.child(i).setActive(false);
    // Set before the activation, so onEnable callbacks in the new state already see it as
    // current().
    current_.reset(&target);
    target.setActive(true);
    ++switches_;
    onChanged_.invoke(this, "onStateChanged", previous, target.name());
    // Read again because a listener may have switched the machine once more.
    return current_.get();
}

void Fsm::exit() {
    auto& self = gameObject();
    std::string previous = currentName();
    for (size_t i = 0; i < self.childCount(); ++i)
        if (self.child(i).activeSelf()) self.child(i).setActive(false);
    bool had = current() != nullptr;
    current_.reset();
    // Active children are turned off even without a state, but then nothing is counted or
    // announced.
    if (!had) return;
    ++switches_;
    onChanged_.invoke(this, "onStateChanged", previous, std::string());
}

GameObject* Fsm::next() {
    size_t index = currentIndex();
    // Without a state this starts at child 0; with three children, index 2 leads to 3 and so to
    // exit().
    size_t following = index == kNone ? 0 : index + 1;
    if (following >= stateCount()) {
        exit();
        return nullptr;
    }
    return switchState(following);
}

Fsm* Fsm::machineOf(const GameObject& state) {
    return state.parent() ? state.parent()->getComponent<Fsm>() : nullptr;
}

}  // namespace engine
