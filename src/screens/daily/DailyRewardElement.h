#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct Pack;

// One day's tile of the daily login reward: the contents of its pack in a few slots, a tick once
// the day is claimed in this cycle and a highlight on the day claimable next.
class DailyRewardElement : public engine::Component {
public:
    static constexpr int kSlots = 3;
    // Icons by kind: 0 gems, 1..5 the boosters (id / 1000000), 6 unlimited energy, 7 coins, 8 outfit.
    enum Icon { GemIcon = 0, UnlimitedIcon = 6, CoinIcon = 7, OutfitIcon = 8 };

    struct Slot {
        engine::Weak<engine::ui::Image> icon;
        engine::Weak<engine::ui::Text> text;
    };

    int index = 0;
    engine::Weak<engine::GameObject> tick;  // optional
    std::vector<engine::Weak<engine::GameObject>> highlights;
    std::vector<Slot> slots;
    std::array<std::string, 9> sprites{"icon_gem",   "icon_move_speed", "icon_work_speed", "icon_gold_earn", "icon_magic",
                                       "icon_candy", "icon_unlimited",  "icon_coin",       "icon_outfit"};

    static DailyRewardElement& Build(engine::GameObject& tile, int index);
    // The (icon, text) pairs a pack fills, in slot order, cut to `slots`.
    static std::vector<std::pair<int, std::string>> Contents(const Pack& pack, size_t slots);

    void start() override;
    void Refresh();
};

}  // namespace game
