/*
 * Links an object's taps to its own destruction, through a listener that lives from start to
 * onDestroy.
 */
#include "simulation/visuals/TapToDestroy.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/Selectable.h"

namespace game {

void TapToDestroy::start() {
    timeStamp = static_cast<float>(engine::Time::time());
    selectable_.reset(getComponent<engine::Selectable>());
    if (auto* selectable = selectable_.get()) {
        engine::Weak<TapToDestroy> self(this);
        tapListener_ = selectable->connectTapListener([self] { if (auto* t = self.get()) t->PointerDown(); });
    }
}

void TapToDestroy::onDestroy() {
    tapListener_.disconnect();
}

void TapToDestroy::PointerDown() {
    // Repeated presses on an object already marked destroyed do nothing, and one at exactly kGuard
    // seconds is still ignored.
    if (isDestroyed() || gameObject().isDestroyed() || engine::Time::time() - timeStamp <= kGuard) return;
    engine::destroy(gameObject());
}

}  // namespace game
