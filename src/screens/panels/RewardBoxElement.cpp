/*
 * Puts a fixed set of hidden tiles on a box and fills them from the front with what one pack
 * holds. Build attaches the component and stores a callback for the pack list; start calls it,
 * picks the pack by index and hands it to Fill. Enabling the box starts the timer that deactivates
 * it.
 */
#include "screens/panels/RewardBoxElement.h"

#include <iterator>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr int kBoostSlotDivisor = 1000000;
// These index both kIconNames and itemIcons, so the two lists must keep the same order.
constexpr size_t kGemIcon = 0, kUnlimitedIcon = 6, kCoinIcon = 7;
constexpr int kSecondsPerMinute = 60;
// What each icon shows, in words, for a screen that draws no pictures.
constexpr const char* kIconNames[] = {"Gems", "MoveSpeed", "WorkSpeed", "GoldEarn", "Magic", "Candy", "UnlimitedEnergy", "Coins"};
constexpr size_t kTiles = std::size(kIconNames);
}  // namespace

RewardBoxElement& RewardBoxElement::Build(engine::GameObject& box, int packId,
                                          std::function<const std::vector<Pack>*()> rewards) {
    // The scope lasts to the return, so it also covers the fields and tiles set after the
    // component is added.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = box.addComponent<RewardBoxElement>();
    self.packId = packId;
    self.rewards = std::move(rewards);
    for (size_t i = 0; i < kTiles; ++i) {
        auto& tile = box.createChild("Tile" + std::to_string(i + 1));
        auto& icon = tile.createChild("Icon");
        icon.addComponent<engine::ui::Image>();
        icon.addComponent<engine::ui::Text>();
        tile.createChild("Amount").addComponent<engine::ui::Text>();
        tile.setActive(false);
        self.elements.emplace_back(tile);
    }
    return self;
}

void RewardBoxElement::Fill(const Pack& pack) {
    size_t next = 0;
    auto put = [&](size_t icon, const std::string& amount) {
        // Once every tile is taken, further content is dropped.
        if (next >= elements.size()) return;
        auto* tile = elements[next++].get();
        if (!tile) return;
        tile->setActive(true);
        if (auto* o = tile->find("Icon")) {
            if (auto* image = o->getComponent<engine::ui::Image>(); image && icon < itemIcons.size()) image->setSprite(itemIcons[icon]);
            if (auto* name = o->getComponent<engine::ui::Text>()) name->setText(icon < kTiles ? kIconNames[icon] : "");
        }
        if (auto* o = tile->find("Amount"))
            if (auto* text = o->getComponent<engine::ui::Text>()) text->setText(amount);
    };
    if (pack.gem > 0) put(kGemIcon, "x" + std::to_string(pack.gem));
    if (pack.coin > 0) put(kCoinIcon, "x" + std::to_string(pack.coin));
    // Seconds become whole minutes, rounded down: 1800 gives "30m" and 90 gives "1m".
    if (pack.unlimitedHeartTime > 0) put(kUnlimitedIcon, std::to_string(pack.unlimitedHeartTime / kSecondsPerMinute) + "m");
    // Items and amounts pair up by index, so the shorter list sets the end. Id 3000002 with amount
    // 4 gives icon 3, GoldEarn, and "x4".
    for (size_t j = 0; j < pack.items.size() && j < pack.amounts.size(); ++j)
        put(static_cast<size_t>(pack.items[j] / kBoostSlotDivisor), "x" + std::to_string(pack.amounts[j]));
    // Hides tiles that an earlier, longer fill left on.
    for (; next < elements.size(); ++next)
        if (auto* tile = elements[next].get()) tile->setActive(false);
}

void RewardBoxElement::start() {
    const auto* list = rewards ? rewards() : nullptr;
    // With no callback, a null list or an index out of range, the tiles stay hidden as Build left
    // them.
    if (list && packId >= 0 && static_cast<size_t>(packId) < list->size()) Fill((*list)[static_cast<size_t>(packId)]);
}

void RewardBoxElement::onEnable() { startRoutine(hideLater()); }

engine::Routine RewardBoxElement::hideLater() {
    co_await engine::waitRealtime(kHideSeconds);
    gameObject().setActive(false);
}

}  // namespace game
