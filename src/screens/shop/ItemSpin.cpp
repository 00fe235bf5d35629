/*
 * Shows the wheel's shop tile with one of two buttons, picked from today's spin count each time
 * the tile is enabled. Both buttons open the same wheel panel and charge nothing themselves.
 */
#include "screens/shop/ItemSpin.h"

#include "data/tables/SpinDataController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/shop/LuckyWheel.h"

namespace game {

ItemSpin& ItemSpin::Build(engine::GameObject& tile) {
    auto& self = tile.addComponent<ItemSpin>();
    engine::Weak<ItemSpin> weak(self);
    tile.createChild("Title").addComponent<engine::ui::Text>("Lucky Wheel");
    auto& free = tile.createChild("FreeSpinButton");
    free.addComponent<engine::ui::Button>().addClickListener([weak] { if (auto* s = weak.get()) s->btnFreeSpin_Onclick(); });
    self.freeButton = free;
    auto& buy = tile.createChild("BuySpinButton");
    buy.addComponent<engine::ui::Button>().addClickListener([weak] { if (auto* s = weak.get()) s->btnBuySpin_Onclick(); });
    self.priceText = buy.createChild("Price").addComponent<engine::ui::Text>();
    self.buyButton = buy;
    return self;
}

// Without a spin controller the count is 0 and the free button shows. After 3 spins the buy button
// shows 800 coins, the same price LuckyWheel will ask.
void ItemSpin::SetItem() {
    auto* spin = SpinDataController::TryInstance();
    const int spins = spin ? spin->countSpinInDay() : 0;
    if (auto* o = buyButton.get()) o->setActive(spins > 0);
    if (auto* o = freeButton.get()) o->setActive(spins == 0);
    if (auto* text = priceText.get()) text->setText(std::to_string(LuckyWheel::PriceAfter(spins)) + " coins");
}

void ItemSpin::showWheel() {
    // The panel is looked up on first use and kept as a weak handle, so a destroyed wheel is
    // searched for again. With no wheel found, the click does nothing.
    if (!wheelPanel.get()) {
        auto wheels = engine::Engine::current().findObjectsOfType<LuckyWheel>(true);
        if (!wheels.empty()) wheelPanel = wheels.front()->gameObject();
    }
    if (auto* panel = wheelPanel.get()) panel->setActive(true);
}

}  // namespace game
