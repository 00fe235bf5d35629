#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "data/tables/Pack.h"

namespace engine {
class GameObject;
}

namespace game {

// The reward list of one box of the reputation event: a tile ("Icon", "Amount") per content, no
// multiplier; it hides itself 3 s of real time after each showing.
class RewardBoxElement : public engine::Component {
public:
    static constexpr double kHideSeconds = 3;

    int packId = 0;
    std::vector<engine::Weak<engine::GameObject>> elements;
    std::vector<std::string> itemIcons{"icon_gem",   "icon_move_speed", "icon_work_speed", "icon_gold_earn",
                                       "icon_magic", "icon_candy",      "icon_unlimited",  "icon_coin"};
    // The event's reward list; set by the event that owns the box.
    std::function<const std::vector<Pack>*()> rewards;

    // The element on `box` with a tile for every kind of content a pack can hold.
    static RewardBoxElement& Build(engine::GameObject& box, int packId, std::function<const std::vector<Pack>*()> rewards);

    // Fills the tiles from `pack` in order: gems, coins, unlimited minutes, every booster entry.
    void Fill(const Pack& pack);

    void start() override;
    void onEnable() override;

private:
    engine::Routine hideLater();
};

}  // namespace game
