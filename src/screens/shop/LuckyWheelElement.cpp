/*
 * Fills one prize tile of a wheel. Build creates the icon and amount children, and start looks up
 * the pack at the tile's sibling position in the spin table, then writes its sprite and text.
 * Without a matching pack the tile stays as built.
 */
#include "screens/shop/LuckyWheelElement.h"

#include "data/tables/SpinDataController.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/shop/AdRewardElement.h"

namespace game {

LuckyWheelElement& LuckyWheelElement::Build(engine::GameObject& tile) {
    auto& self = tile.addComponent<LuckyWheelElement>();
    self.icon = tile.createChild("Icon").addComponent<engine::ui::Image>();
    self.amountText = tile.createChild("Amount").addComponent<engine::ui::Text>();
    return self;
}

void LuckyWheelElement::start() {
    size_t sector = 0;
    if (auto* parent = gameObject().parent())
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (&parent->child(i) == &gameObject()) sector = i;
    auto* spin = SpinDataController::Required("LuckyWheelElement");
    if (!spin || !spin->spinPacks || sector >= spin->spinPacks->packs.size()) return;
    const auto& pack = spin->spinPacks->packs[sector];
    auto [kind, text] = AdRewardElement::Content(pack);
    // Only a pack with no gems, coins or heart time gets the prefix, so an item text of "3"
    // becomes "x3".
    if (pack.gem <= 0 && pack.coin <= 0 && pack.unlimitedHeartTime <= 0 && !text.empty()) text = "x" + text;
    if (auto* i = icon.get(); i && static_cast<size_t>(kind) < icons.size()) i->setSprite(icons[static_cast<size_t>(kind)]);
    if (auto* a = amountText.get()) a->setText(text);
}

}  // namespace game
