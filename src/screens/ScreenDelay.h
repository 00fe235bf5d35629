#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"

namespace game {

// Wall-clock follow-ups of a screen: each runs after its delay only while its owner still lives.
class ScreenDelay {
public:
    void after(engine::Component& owner, double milliseconds, std::function<void()> fn);
    void clear() { pending_.clear(); }

private:
    static engine::Task<void> run(engine::Weak<engine::Component> owner, double milliseconds, std::function<void()> fn);
    std::vector<engine::Task<void>> pending_;
};

}  // namespace game
