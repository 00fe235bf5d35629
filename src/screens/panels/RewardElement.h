#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// One tile of the reward panel: its amount text; child 3 is the plus sign drawn before it.
class RewardElement : public engine::Component {
public:
    static constexpr size_t kPlusChild = 3;

    engine::Weak<engine::ui::Text> rewardAmount;

    // A tile with an icon, its amount text named `label`, a frame and the plus sign.
    static RewardElement& Build(engine::GameObject& tile, const std::string& label);

    void Init(const std::string& amount);
    void HidePlusSign();
};

}  // namespace game
