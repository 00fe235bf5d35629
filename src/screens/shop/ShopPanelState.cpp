/*
 * Builds and runs a two-page shop of gem packs, with a free gem claim and a lucky wheel tile on
 * the first page. Build creates both pages once and keeps weak handles to them; later calls only
 * switch objects on and off and refresh their texts. Each opening starts on the first page, and
 * the More button swaps pages after a short animated wait. The wheel tiles and their placeholder
 * depend on the player's current level. While the shop is shown, the currency bar's plus icon is
 * hidden.
 */
#include "screens/shop/ShopPanelState.h"

#include "data/AudioController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "live/FreeGemPack.h"
#include "live/ShopElement.h"
#include "live/ZubIAPButton.h"
#include "platform/firebase/Analytics.h"
#include "screens/panels/CurrencyState.h"
#include "screens/shop/ItemSpin.h"
#include "screens/ScreenMachines.h"

namespace game {

namespace {

void setActive(const engine::Weak<engine::GameObject>& o, bool active) {
    if (auto* object = o.get()) object->setActive(active);
}

}  // namespace

// The list is built once, on first use, and its order decides both the button order and the page
// each pack lands on.
const std::vector<std::string>& ShopPanelState::GemPackIds() {
    static const std::vector<std::string> ids{"hotel_gems_1", "hotel_gems_2", "hotel_gems_3",
                                              "hotel_gems_4", "hotel_gems_5", "hotel_gems_6"};
    return ids;
}

ShopPanelState& ShopPanelState::Build(engine::GameObject& state) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<ShopPanelState>();
    self.SetBarState(kBarState);
    self.SetCloseDelayMs(kPageDelayMs);
    engine::Weak<ShopPanelState> weak(self);
    auto& first = state.createChild("FirstPage");
    auto& second = state.createChild("SecondPage");
    second.setActive(false);
    self.firstPanel = first;
    self.secondPanel = second;
    auto& free = first.createChild("FreeGemButton");
    free.createChild("Label").addComponent<engine::ui::Text>().setText("Free 60 gems");
    auto& claim = free.addComponent<FreeGemPack>();
    engine::Weak<FreeGemPack> weakClaim(claim);
    // The listener holds the claim weakly, so a click after it is destroyed does nothing.
    free.addComponent<engine::ui::Button>().addClickListener([weakClaim] {
        if (auto* c = weakClaim.get()) c->OnClickClaim();
    });
    self.freeGemButton = free;
    const auto& ids = GemPackIds();
    for (size_t i = 0; i < ids.size(); ++i) {
        // With kFirstPagePacks at 3, indices 0 to 2 (hotel_gems_1 to hotel_gems_3) go on the first
        // page and 3 to 5 on the second. A new id added at the end lands on the second page.
        auto& button = (i < kFirstPagePacks ? first : second).createChild("Pack_" + ids[i]);
        button.addComponent<engine::ui::Button>();
        auto& buy = button.addComponent<ZubIAPButton>();
        buy.productId = ids[i];
        buy.titleTextTMP = button.createChild("Title").addComponent<engine::ui::Text>();
        buy.descriptionTextTMP = button.createChild("Description").addComponent<engine::ui::Text>();
        buy.priceTextTMP = button.createChild("Price").addComponent<engine::ui::Text>();
        button.addComponent<ShopElement>();
        self.packButtons.emplace_back(buy);
    }
    first.createChild("MoreButton").addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* s = weak.get()) s->OnClickMore();
    });
    self.spinTiles.emplace_back(ItemSpin::Build(first.createChild("LuckyWheelTile")));
    auto& master = first.createChild("ItemMaster");
    master.createChild("Label").addComponent<engine::ui::Text>("The lucky wheel opens after level 18");
    self.itemMaster = master;
    auto& close = state.createChild("CloseButton");
    close.createChild("Label").addComponent<engine::ui::Text>().setText("Close");
    close.addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* s = weak.get()) s->OnClickBack();
    });
    return self;
}

void ShopPanelState::setPlusIcon(bool shown) {
    if (auto* bar = CurrencyState::TryInstance()) setActive(bar->plusIcon, shown);
}

void ShopPanelState::OnShow() {
    // An earlier visit may have ended on the second page, so both pages are reset here.
    setActive(firstPanel, true);
    setActive(secondPanel, false);
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(kOpenClip);
    platform::Analytics::get().logEvent("shop_panel_open", {});
    setPlusIcon(false);
    // Packs on the hidden page are refreshed as well, because nextPage only swaps the pages and
    // updates no texts.
    for (auto& b : packButtons)
        if (auto* button = b.get()) button->UpdateText();
    SetShowBtnSpin();
}

void ShopPanelState::OnHide() { setPlusIcon(true); }

void ShopPanelState::setSpinTiles(bool shown) {
    for (auto& t : spinTiles)
        if (auto* tile = t.get()) {
            tile->gameObject().setActive(shown);
            // A tile is refreshed only when shown, and after it has been activated.
            if (shown) tile->SetItem();
        }
}

// Without level data the answer is false, so the placeholder shows. In chapter 1, level 18 gives
// false and 19 gives true; from chapter 2 on, any level id gives true.
bool ShopPanelState::ShowsSpinTiles() {
    auto* levels = LevelDataController::Required("ShopPanelState");
    const auto level = levels ? levels->currentLevel : nullptr;
    return level && (level->id > kSpinFromLevel || level->chapter > 1);
}

// Tiles and placeholder get opposite values from one check, so they never show together after this
// call.
void ShopPanelState::SetShowBtnSpin() {
    const bool spin = ShowsSpinTiles();
    setSpinTiles(spin);
    setActive(itemMaster, !spin);
}

void ShopPanelState::SetStateBtnSpin() {
    setSpinTiles(true);
    if (auto* bar = CurrencyState::TryInstance()) bar->SetNotiShop();
}

void ShopPanelState::OnClickMore() {
    // A page change started during closing would play the appear animation on a panel that is on
    // its way out.
    if (IsClosing()) return;
    platform::Analytics::get().logEvent("shop_panel_more", {});
    PlayAnimation(kDisappear);
    // The task is held in a member so that the page change can go on after this click handler
    // returns.
    pageTask_ = nextPage();
}

engine::Task<void> ShopPanelState::nextPage() {
    engine::Weak<ShopPanelState> self(this);
    // The swap waits 250 ms after the disappear animation starts, the same span Build sets as the
    // close delay. The shop can be destroyed meanwhile, so the weak handle is checked before the
    // pages are touched.
    co_await engine::delay(kPageDelayMs);
    auto* s = self.get();
    if (!s) co_return;
    setActive(s->firstPanel, false);
    setActive(s->secondPanel, true);
    s->PlayAnimation(kAppear);
}

// In the dress room the bar goes back to its gem look.
void ShopPanelState::OnClosed() {
    auto* machines = engine::Engine::current().findObjectOfType<ScreenMachines>();
    // The bar is changed only if the sub machine is in CharacterState once the shop has closed; in
    // other states its look is left alone.
    if (!machines || machines->Sub().currentName() != screens::CharacterState) return;
    if (auto* bar = CurrencyState::TryInstance()) bar->ChangeState(kGemBlankState, true);
}

}  // namespace game
