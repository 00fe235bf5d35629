/*
 * Stores text and reports the end of an edit; queued typing goes through the same acceptance
 * checks when it runs.
 */
#include "engine/ui/InputField.h"

#include "engine/Engine.h"

namespace engine::ui {

void InputField::setText(std::string text, bool notify) {
    text_ = std::move(text);
    // Runs even when the new text equals the old.
    if (notify) onEndEdit_.invoke(this, "onEndEdit", text_);
}

void InputField::type(std::string text) {
    Weak<InputField> self(this);
    Engine::current().injectInput([self, text = std::move(text)]() mutable {
        if (auto* f = self.get()) f->typeNow(std::move(text));
    });
}

bool InputField::typeNow(std::string text) {
    if (!accepts() || readOnly) return false;
    setText(std::move(text), true);
    return true;
}

}  // namespace engine::ui
