#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// One prize tile on the wheel: the tile's position among its siblings is its sector.
class LuckyWheelElement : public engine::Component {
public:
    engine::Weak<engine::ui::Image> icon;
    engine::Weak<engine::ui::Text> amountText;
    std::array<std::string, 9> icons{"icon_gem",   "icon_move_speed", "icon_work_speed", "icon_gold_earn", "icon_magic",
                                     "icon_candy", "icon_unlimited",  "icon_coin",       "icon_outfit"};

    static LuckyWheelElement& Build(engine::GameObject& tile);
    void start() override;
};

}  // namespace game
