#pragma once
#include "engine/Component.h"

namespace engine::ui { class Text; }

namespace game {

// Converts its text to the legacy Hindi font encoding when it starts.
class hindiGlyph : public engine::Component {
public:
    engine::ui::Text* hindiText = nullptr;
    void start() override;
};

}  // namespace game
