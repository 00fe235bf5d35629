/*
 * Builds and fills one tile of the daily reward panel. Build creates the child objects with their
 * slots, tick and highlight hidden, and Refresh, run from start, reads the reward table and the
 * saved cycle position to decide what becomes visible. Contents turns a pack into icon and text
 * pairs without touching the scene.
 */
#include "screens/daily/DailyRewardElement.h"

#include "data/tables/Pack.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/daily/DailyRewardController.h"

namespace game {

namespace {
// Dividing a booster id by this gives its icon index: 3000000 maps to 3.
constexpr int kBoostIconDivisor = 1000000;
constexpr int kSecondsPerMinute = 60;
constexpr int kHighlights = 1;
}  // namespace

DailyRewardElement& DailyRewardElement::Build(engine::GameObject& tile, int index) {
    auto& self = tile.addComponent<DailyRewardElement>();
    self.index = index;
    // Index 7 lies past the seven-day cycle and is the bonus tile, hence its own label.
    tile.createChild("DayText").addComponent<engine::ui::Text>(index < DailyRewardController::kCycleDays
                                                                   ? "Day " + std::to_string(index + 1)
                                                                   : std::string("Day 30"));
    for (int i = 0; i < kSlots; ++i) {
        auto& slot = tile.createChild("Content" + std::to_string(i));
        Slot s;
        s.icon = slot.addComponent<engine::ui::Image>();
        s.text = slot.createChild("Amount").addComponent<engine::ui::Text>();
        slot.setActive(false);
        self.slots.push_back(s);
    }
    auto& tick = tile.createChild("Tick");
    tick.addComponent<engine::ui::Image>("tick");
    tick.setActive(false);
    self.tick = tick;
    for (int i = 0; i < kHighlights; ++i) {
        auto& glow = tile.createChild("Highlight" + std::to_string(i));
        glow.setActive(false);
        self.highlights.emplace_back(glow);
    }
    return self;
}

// The order is also the priority when space runs out: a pack with gems, coins, heart time and a
// booster fills three slots with the first three and drops the booster.
std::vector<std::pair<int, std::string>> DailyRewardElement::Contents(const Pack& pack, size_t slots) {
    std::vector<std::pair<int, std::string>> out;
    auto add = [&](int icon, std::string text) {
        if (out.size() < slots) out.emplace_back(icon, std::move(text));
    };
    if (pack.gem > 0) add(GemIcon, "x" + std::to_string(pack.gem));
    if (pack.coin > 0) add(CoinIcon, "x" + std::to_string(pack.coin));
    // Whole minutes, rounded down: 1800 seconds read "30m" and 90 read "1m".
    if (pack.unlimitedHeartTime > 0) add(UnlimitedIcon, std::to_string(pack.unlimitedHeartTime / kSecondsPerMinute) + "m");
    // Items and amounts are parallel lists; the shorter one ends the loop, so an item without an
    // amount is not shown.
    for (size_t j = 0; j < pack.items.size() && j < pack.amounts.size(); ++j)
        add(pack.items[j] / kBoostIconDivisor, "x" + std::to_string(pack.amounts[j]));
    if (pack.skin1 || pack.skin2) add(OutfitIcon, engine::Localization::get().text("premium_skin", "Premium skin"));
    return out;
}

void DailyRewardElement::start() { Refresh(); }

void DailyRewardElement::Refresh() {
    const auto table = DailyRewardController::ReadTable();
    // All slots are hidden first, so a repeated call, a shorter pack or a missing table leaves no
    // old contents on screen.
    for (auto& s : slots)
        if (auto* icon = s.icon.get()) icon->gameObject().setActive(false);
    if (table && index >= 0 && static_cast<size_t>(index) < table->packs.size()) {
        const auto contents = Contents(table->packs[static_cast<size_t>(index)], slots.size());
        for (size_t i = 0; i < contents.size(); ++i) {
            auto* icon = slots[i].icon.get();
            if (!icon) continue;
            const auto sprite = static_cast<size_t>(contents[i].first);
            // An icon index beyond the sprite list leaves the current sprite in place; the text is
            // still set.
            if (sprite < sprites.size()) icon->setSprite(sprites[sprite]);
            if (auto* text = slots[i].text.get()) text->setText(contents[i].second);
            icon->gameObject().setActive(true);
        }
    }
    const int progress = engine::Prefs::get().getInt(DailyRewardController::kProgressKey, 0);
    // With a position of 2, tiles 0 and 1 are ticked and tile 2 is highlighted. When the cycle
    // wraps to 0 the ticks go away, and the bonus tile at 7 gets neither for positions 0 to 6.
    if (auto* t = tick.get()) t->setActive(index < progress);
    for (auto& h : highlights)
        if (auto* glow = h.get()) glow->setActive(index == progress);
}

}  // namespace game
