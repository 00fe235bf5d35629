/*
 * Creates the shop's child objects in code and connects each button to the component that handles
 * it. The panel keeps weak handles to the pack buttons and wheel tiles it built; OnShow goes
 * through the first to refresh their texts and SetStateBtnSpin through the second. Closing runs
 * through the base class.
 */
#include "screens/ShopPanelState.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "live/FreeGemPack.h"
#include "screens/CurrencyState.h"
#include "screens/ItemSpin.h"
#include "live/ShopElement.h"
#include "live/ZubIAPButton.h"

namespace game {

const std::vector<std::string>& ShopPanelState::GemPackIds() {
    static const std::vector<std::string> ids{"hotel_gems_1", "hotel_gems_2", "hotel_gems_3",
                                              "hotel_gems_4", "hotel_gems_5", "hotel_gems_6"};
    return ids;
}

ShopPanelState& ShopPanelState::Build(engine::GameObject& state) {
    // The guard lives until Build returns, so it spans the time in which components already exist
    // but fields such as productId and the text handles are still being set.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<ShopPanelState>();
    self.SetBarState("GemCoinState");
    auto& free = state.createChild("FreeGemButton");
    free.createChild("Label").addComponent<engine::ui::Text>().setText("Free 60 gems");
    auto& claim = free.addComponent<FreeGemPack>();
    // Listeners capture weak handles and test them at click time, so a click that arrives after
    // the component is gone does nothing.
    engine::Weak<FreeGemPack> weakClaim(claim);
    free.addComponent<engine::ui::Button>().addClickListener([weakClaim] {
        if (auto* c = weakClaim.get()) c->OnClickClaim();
    });
    self.freeGemButton = free;
    self.spinTiles.emplace_back(ItemSpin::Build(state.createChild("LuckyWheelTile")));
    for (const auto& id : GemPackIds()) {
        // The product id becomes part of the object's name, for example Pack_hotel_gems_1, and
        // packButtons ends up in the same order as GemPackIds.
        auto& button = state.createChild("Pack_" + id);
        button.addComponent<engine::ui::Button>();
        auto& buy = button.addComponent<ZubIAPButton>();
        buy.productId = id;
        buy.titleTextTMP = button.createChild("Title").addComponent<engine::ui::Text>();
        buy.descriptionTextTMP = button.createChild("Description").addComponent<engine::ui::Text>();
        buy.priceTextTMP = button.createChild("Price").addComponent<engine::ui::Text>();
        button.addComponent<ShopElement>();
        self.packButtons.emplace_back(buy);
    }
    auto& close = state.createChild("CloseButton");
    close.createChild("Label").addComponent<engine::ui::Text>().setText("Close");
    engine::Weak<ShopPanelState> weak(self);
    close.addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* s = weak.get()) s->ClickClose();
    });
    return self;
}

void ShopPanelState::SetStateBtnSpin() {
    for (auto& t : spinTiles)
        if (auto* tile = t.get()) tile->SetItem();
    if (auto* bar = CurrencyState::TryInstance()) bar->SetNotiShop();
}

void ShopPanelState::OnShow() {
    for (auto& b : packButtons)
        if (auto* button = b.get()) button->UpdateText();
}

}  // namespace game
