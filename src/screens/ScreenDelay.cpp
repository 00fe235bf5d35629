/*
 * Keeps each delayed call as a task in a list and checks the owner again when the wait ends.
 */
#include "screens/ScreenDelay.h"

#include <algorithm>

namespace game {

void ScreenDelay::after(engine::Component& owner, double milliseconds, std::function<void()> fn) {
    // Finished tasks are removed here, so the list does not grow with every call made.
    std::erase_if(pending_, [](const engine::Task<void>& t) { return t.done(); });
    pending_.push_back(run(engine::Weak<engine::Component>(owner), milliseconds, std::move(fn)));
}

engine::Task<void> ScreenDelay::run(engine::Weak<engine::Component> owner, double milliseconds, std::function<void()> fn) {
    co_await engine::delay(milliseconds);
    if (owner.get() && fn) fn();
}

}  // namespace game
