#include "engine/device/Haptics.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

Haptics& Haptics::get() { return Engine::current().service<Haptics>(); }

size_t Haptics::count(Kind kind) const {
    return static_cast<size_t>(std::count_if(events_.begin(), events_.end(), [kind](const Event& e) { return e.kind == kind; }));
}

}  // namespace engine
