#pragma once
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The wait of an in-house ad before it can be closed: the whole seconds left on a label and the
// part left on a dial, a step a second of real time; the owner's routine runs
// `while (countDown.Running()) co_await countDown.Tick();` and then `Clear()`.
struct AdCountDown {
    engine::Weak<engine::ui::Text> text;
    engine::Weak<engine::ui::Image> circle;
    float wait = 0;
    float elapsed = 0;

    bool Running() const { return elapsed < wait; }
    // Shows the time left and counts the second it waits.
    engine::WaitRealtime Tick();
    // Hides the dial and empties the label.
    void Clear();
};

}  // namespace game
