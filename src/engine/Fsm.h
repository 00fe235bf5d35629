#pragma once
#include <cstdint>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Listeners.h"

namespace engine {

// A state machine whose states are the child objects of its own object: one child is active at a time.
class Fsm : public Component {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    void awake() override;

    // Activates the named child and deactivates the others; returns the state's object.
    // Switching to the current state does nothing. An unknown name logs an error, keeps the state and returns null.
    GameObject* switchState(std::string_view name);
    GameObject* switchState(size_t index);
    // Leaves the machine with no state.
    void exit();
    // Moves to the next child, or exits after the last.
    GameObject* next();

    size_t currentIndex() const;
    const std::string& currentName() const;  // empty without a state; the state's own name
    GameObject* current() const;
    size_t stateCount() const;
    bool isInState(std::string_view name) const { return current() && currentName() == name; }

    // Counts the state changes, each one its listeners hear.
    uint64_t switches() const { return switches_; }
    // Listeners hear (previous name, new name); an empty name is "no state".
    void addStateChangedListener(std::function<void(const std::string&, const std::string&)> fn) {
        onChanged_.add(std::move(fn));
    }

    // The machine a state object belongs to (its parent's Fsm), for states that switch their own machine.
    static Fsm* machineOf(const GameObject& state);

private:
    GameObject* enter(size_t index);
    size_t indexOf(std::string_view name) const;
    Listeners<const std::string&, const std::string&> onChanged_;
    uint64_t switches_ = 0;
    Weak<GameObject> current_;
};

}  // namespace engine
