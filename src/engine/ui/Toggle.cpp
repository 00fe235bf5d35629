#include "engine/ui/Toggle.h"

#include "engine/Engine.h"

namespace engine::ui {

// The value is stored before listeners run, so they read the new state.
void Toggle::setIsOn(bool on, bool notify) {
    if (on == on_) return;
    on_ = on;
    if (notify) onChanged_.invoke(this, "onValueChanged", on_);
}

// Acceptance is checked on delivery, and a toggle gone by then is skipped.
void Toggle::click() {
    Weak<Toggle> self(this);
    Engine::current().injectPress([self] {
        if (auto* t = self.get()) t->clickNow();
    });
}

bool Toggle::clickNow() {
    if (!accepts()) return false;
    setIsOn(!on_);
    return true;
}

}  // namespace engine::ui
