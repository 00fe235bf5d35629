/*
 * Draws one entry of the ad reward row from its place among its siblings. awake turns that place
 * into index, which picks the background and the pack; onEnable fills in the pack's icon and
 * amount, then starts a short routine that ends in UpdateStatus. FreeGemAdPanel supplies both the
 * table and the record of what was taken, so the entry stores no progress itself.
 */
#include "screens/shop/AdRewardElement.h"

#include "data/tables/Pack.h"
#include "data/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/shop/FreeGemAdPanel.h"

namespace game {

namespace {
constexpr int kGemIcon = 0, kUnlimitedIcon = 6, kCoinIcon = 7;
constexpr int kBoostIconDivisor = 1000000;
constexpr int kSecondsPerMinute = 60;

// Child position counted from 0; an object without a parent also gives 0.
int siblingPosition(const engine::GameObject& o) {
    auto* parent = o.parent();
    if (!parent) return 0;
    for (size_t i = 0; i < parent->childCount(); ++i)
        if (&parent->child(i) == &o) return static_cast<int>(i);
    return 0;
}
}  // namespace

AdRewardElement& AdRewardElement::Build(engine::GameObject& entry) {
    auto& self = entry.addComponent<AdRewardElement>();
    self.background = entry.addComponent<engine::ui::Image>();
    self.numberText = entry.createChild("Number").addComponent<engine::ui::Text>();
    self.icon = entry.createChild("Icon").addComponent<engine::ui::Image>();
    self.amountText = entry.createChild("Amount").addComponent<engine::ui::Text>();
    self.checkPoint = entry.createChild("CheckPoint").addComponent<engine::ui::Image>();
    auto hidden = [&entry](const char* name) {
        auto& o = entry.createChild(name);
        o.setActive(false);
        return engine::Weak<engine::GameObject>(o);
    };
    self.tick = hidden("Tick");
    self.mask = hidden("Mask");
    self.highlight = hidden("Highlight");
    return self;
}

// The first filled field wins, so a pack with both gems and coins shows its gems alone. Minutes
// are whole: 90 seconds read as 1 min. A booster id gives its icon by division: 3000001 / 1000000
// = 3, the fourth entry of icons.
std::pair<int, std::string> AdRewardElement::Content(const Pack& pack) {
    if (pack.gem > 0) return {kGemIcon, std::to_string(pack.gem) + " gems"};
    if (pack.coin > 0) return {kCoinIcon, std::to_string(pack.coin) + " coins"};
    if (pack.unlimitedHeartTime > 0)
        return {kUnlimitedIcon, Utils::GetNameBoost(kRewardUnlimitedHeart) + " " +
                                    std::to_string(pack.unlimitedHeartTime / kSecondsPerMinute) + " min"};
    if (!pack.items.empty() && !pack.amounts.empty())
        return {pack.items[0] / kBoostIconDivisor, Utils::GetNameBoost(pack.items[0]) + " x" + std::to_string(pack.amounts[0])};
    return {kGemIcon, ""};
}

void AdRewardElement::awake() {
    const int position = siblingPosition(gameObject());
    // The entry at child position 1 has index 0 and shows number 1; a child at position 0 gets -1,
    // which the range checks below turn away.
    index = position - 1;
    if (auto* n = numberText.get()) n->setText(std::to_string(position));
    // Indexes 4, 9 and 14, numbered 5, 10 and 15, take the milestone background.
    if (auto* bg = background.get()) bg->setSprite(backgrounds[index % kMilestoneEvery == kMilestoneEvery - 1 ? 1 : 0]);
}

void AdRewardElement::onEnable() {
    const auto table = FreeGemAdPanel::ReadTable();
    if (index >= 0 && static_cast<size_t>(index) < table.packs.size()) {
        const auto [kind, text] = Content(table.packs[static_cast<size_t>(index)]);
        if (auto* i = icon.get(); i && static_cast<size_t>(kind) < icons.size()) i->setSprite(icons[static_cast<size_t>(kind)]);
        if (auto* a = amountText.get()) a->setText(text);
    }
    startRoutine(statusLater());
}

engine::Routine AdRewardElement::statusLater() {
    co_await engine::waitSeconds(kStatusDelaySeconds);
    UpdateStatus();
}

void AdRewardElement::UpdateStatus() {
    const auto table = FreeGemAdPanel::ReadTable();
    const bool taken = index >= 0 && static_cast<size_t>(index) < table.packs.size() &&
                       FreeGemAdPanel::Stamp(table.packs[static_cast<size_t>(index)].id) > 0;
    if (auto* o = tick.get()) o->setActive(taken);
    if (auto* o = mask.get()) o->setActive(taken);
    // With three packs taken the count is 3, so index 3, numbered 4, lights up.
    if (auto* o = highlight.get()) o->setActive(FreeGemAdPanel::TakenCount(table) == index);
    if (auto* c = checkPoint.get()) c->setSprite(checkPoints[taken ? 1 : 0]);
}

}  // namespace game
