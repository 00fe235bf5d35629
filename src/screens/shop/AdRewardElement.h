#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// One entry of the free-gem ad track: the reward of its place in the row, a tick once taken
// today, a highlight on the entry the next ad pays.
class AdRewardElement : public engine::Component {
public:
    static constexpr int kMilestoneEvery = 5;
    static constexpr double kStatusDelaySeconds = 0.1;

    int index = 0;  // position among the row's children minus 1
    engine::Weak<engine::ui::Text> numberText, amountText;
    engine::Weak<engine::ui::Image> icon, background, checkPoint;
    engine::Weak<engine::GameObject> tick, mask, highlight;
    std::array<std::string, 2> backgrounds{"ad_reward_bg", "ad_reward_bg_milestone"};
    std::array<std::string, 2> checkPoints{"check_point", "check_point_done"};
    std::array<std::string, 9> icons{"icon_gem",   "icon_move_speed", "icon_work_speed", "icon_gold_earn", "icon_magic",
                                     "icon_candy", "icon_unlimited",  "icon_coin",       "icon_outfit"};

    static AdRewardElement& Build(engine::GameObject& entry);
    // The entry's (icon, text) for a pack: gems, else coins, else unlimited minutes, else the first booster.
    static std::pair<int, std::string> Content(const struct Pack& pack);

    void UpdateStatus();

    void awake() override;
    void onEnable() override;

private:
    engine::Routine statusLater();
};

}  // namespace game
