/*
 * Queues a press holding only a weak handle, then counts it and calls listeners if the button
 * still accepts.
 */
#include "engine/ui/Button.h"

#include "engine/Engine.h"

namespace engine::ui {

void Button::click() {
    Weak<Button> self(this);
    Engine::current().injectPress([self] {
        if (auto* b = self.get()) b->clickNow();
    });
}

bool Button::clickNow() {
    if (!accepts()) return false;
    ++clicks_;
    onClick_.invoke(this, "onClick");
    return true;
}

}  // namespace engine::ui
