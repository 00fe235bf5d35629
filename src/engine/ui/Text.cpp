/*
 * Counts real text changes; setting an equal text leaves the revision alone.
 */
#include "engine/ui/Text.h"

#include "engine/GameObject.h"

namespace engine::ui {

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++revision_;
}

}  // namespace engine::ui
