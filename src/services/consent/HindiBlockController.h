#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui { class Text; }
}  // namespace engine

namespace game {

// The prepared Hindi consent text: a block for short company names and one for long names.
class HindiBlockController : public engine::Component {
public:
    static constexpr size_t kLongNameLength = 12;

    void SetCompanyName(const std::string& name);

    engine::GameObject* shortCompanyNameBlock = nullptr;
    engine::GameObject* longCompanyNameBlock = nullptr;
    engine::ui::Text* shortCompanyNameTextView = nullptr;
    engine::ui::Text* longCompanyNameTextView = nullptr;

    void awake() override { ensureBuilt(); }

private:
    void ensureBuilt();
};

}  // namespace game
