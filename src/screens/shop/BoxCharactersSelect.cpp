/*
 * Runs one tile of the dress room, from preview to purchase to wearing. The tile keeps its look id
 * and price, while the panel it points to supplies the owned list and the worn look for the set on
 * show. SetStatusObject fills in the picture, price and name and ends in CheckUseSkin, which picks
 * the buttons. Buying or putting on a look changes the panel's data, then calls RefeshItem so that
 * the other tiles follow.
 */
#include "screens/shop/BoxCharactersSelect.h"

#include "data/DataController.h"
#include "data/Wallet.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/shop/ChangeCharactersPanel.h"
#include "screens/panels/CurrencyState.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

void setShown(const engine::Weak<engine::ui::Button>& button, bool shown) {
    if (auto* b = button.get()) b->gameObject().setActive(shown);
}

void setShown(const engine::Weak<engine::GameObject>& o, bool shown) {
    if (auto* object = o.get()) object->setActive(shown);
}

}  // namespace

BoxCharactersSelect& BoxCharactersSelect::Build(engine::GameObject& parent, const std::string& name, int idSkin, int price) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& tile = parent.createChild(name);
    auto& self = tile.addComponent<BoxCharactersSelect>();
    self.idSkin = idSkin;
    self.price = price;
    engine::Weak<BoxCharactersSelect> weak(self);
    // Binds a method to a click through the weak handle, so a late click on a destroyed tile is
    // dropped.
    auto on = [weak](void (BoxCharactersSelect::*fn)()) {
        return [weak, fn] {
            if (auto* t = weak.get()) (t->*fn)();
        };
    };
    self.imageSprite = tile.addComponent<engine::ui::Image>();
    self.nameText = tile.createChild("Name").addComponent<engine::ui::Text>();
    auto& preview = tile.addComponent<engine::ui::Button>();
    preview.addClickListener(on(&BoxCharactersSelect::OnClickTestSkin));
    preview.setInteractable(idSkin != kPlaceholder);  // a placeholder fills the grid and shows no look
    self.focus = tile.createChild("Focus");
    self.lockImg = tile.createChild("Lock");
    // Button objects carry the tile's name, as in Look1BuyButton; a null method leaves the button
    // without a listener.
    auto button = [&](const std::string& suffix, void (BoxCharactersSelect::*fn)()) {
        auto& b = tile.createChild(name + suffix).addComponent<engine::ui::Button>();
        if (fn) b.addClickListener(on(fn));
        return engine::Weak<engine::ui::Button>(b);
    };
    self.btnBuy = button("BuyButton", &BoxCharactersSelect::OnClickBuy);
    // Has to stay the first child: SetStatusObject writes the price to child 0.
    self.btnBuy.get()->gameObject().createChild("Price").addComponent<engine::ui::Text>();
    self.btnPutOn = button("PutOnButton", &BoxCharactersSelect::OnClickPutOnSkin);
    self.btnWearing = button("WearingButton", nullptr);
    self.btnWearing.get()->setInteractable(false);  // a mark, not an action
    self.btnWearing.get()->gameObject().createChild("Label").addComponent<engine::ui::Text>("Wearing");
    return self;
}

// The list is indexed by look id and holds 1 for an owned look. An id past its end counts as not
// owned, so a short list is valid.
bool BoxCharactersSelect::owned() const {
    auto* panel = charactersPanel.get();
    auto* list = panel ? panel->OwnedLooks() : nullptr;
    return list && idSkin >= 0 && static_cast<size_t>(idSkin) < list->size() && (*list)[static_cast<size_t>(idSkin)] == 1;
}

void BoxCharactersSelect::SetStatusObject(bool shown, const std::string& sprite, int /*index*/) {
    // A placeholder stays active whatever the caller asks, which keeps its cell in the grid
    // filled.
    gameObject().setActive(shown || idSkin == kPlaceholder);
    if (idSkin != kPlaceholder)
        if (auto* image = imageSprite.get()) image->setSprite(sprite);
    if (auto* b = btnBuy.get(); b && b->gameObject().childCount() > 0)
        if (auto* label = b->gameObject().child(0).getComponent<engine::ui::Text>()) label->setText(std::to_string(price) + " gems");
    if (auto* name = nameText.get(); name && idSkin != kPlaceholder)
        if (auto* panel = charactersPanel.get()) name->setText(panel->LookName(idSkin));
    CheckUseSkin();
}

// Chooses between three faces: a bare placeholder, an owned look with either the worn mark or the
// put-on button, and a locked look with the buy button. It also refreshes isUnlock, which
// sortTiles and OnClickTestSkin read, so it must run after a change of ownership and before them.
void BoxCharactersSelect::CheckUseSkin() {
    auto* panel = charactersPanel.get();
    if (idSkin == kPlaceholder) {
        isUnlock = false;
        for (auto* b : {&btnBuy, &btnPutOn, &btnWearing}) setShown(*b, false);
        setShown(focus, false);
        setShown(lockImg, false);
    } else if (owned()) {
        isUnlock = true;
        setShown(lockImg, false);
        setShown(btnBuy, false);
        const bool worn = panel && panel->WornLook() == idSkin;
        setShown(btnWearing, worn);
        setShown(focus, worn);
        setShown(btnPutOn, !worn);
    } else {
        isUnlock = false;
        setShown(lockImg, true);
        setShown(btnBuy, true);
        setShown(btnPutOn, false);
        setShown(btnWearing, false);
        setShown(focus, false);
    }
    if (auto* data = DataController::Required("BoxCharactersSelect"); data && data->HasGameData()) data->SaveData();
}

void BoxCharactersSelect::OnClickTestSkin() {
    if (auto* panel = charactersPanel.get()) panel->TestSkin(idSkin, isUnlock ? 0 : price);
}

void BoxCharactersSelect::OnClickBuy() {
    auto* panel = charactersPanel.get();
    auto* data = DataController::Required("BoxCharactersSelect");
    auto* list = panel ? panel->OwnedLooks() : nullptr;
    if (!panel || !data || !list || idSkin == kPlaceholder || idSkin < 0 || owned()) return;  // one payment per look
    // A refused payment leaves the look locked and leads to the shop through the currency bar, if
    // there is one.
    if (!Wallet(*data).Spend(Currency::Gem, price, nullptr, CurrencyState::TryInstance())) {
        if (auto* bar = CurrencyState::TryInstance()) bar->OnClickShop();
    } else {
        // Grows a short list with zeros: id 5 on a list of 3 gives size 6, with 3 and 4 still not
        // owned.
        if (static_cast<size_t>(idSkin) >= list->size()) list->resize(static_cast<size_t>(idSkin) + 1, 0);
        (*list)[static_cast<size_t>(idSkin)] = 1;
        panel->SetWornLook(idSkin);
        if (auto* firebase = FirebaseServiceController::TryInstance())
            firebase->TrackBuySkinDressRoom("skin" + std::to_string(idSkin + 1));
        panel->TestSkin(idSkin, 0);
    }
    // Both outcomes come here. CheckUseSkin follows the new flag with SaveData, and RefeshItem
    // puts the preview back on the worn look.
    CheckUseSkin();
    panel->RefeshItem();
}

void BoxCharactersSelect::OnClickPutOnSkin() {
    auto* panel = charactersPanel.get();
    if (!panel || !owned()) return;
    panel->SetWornLook(idSkin);
    panel->RefeshItem();
}

void BoxCharactersSelect::OnPointerDown() { gameObject().transform().localScale = {kPressedScale, kPressedScale, 1}; }
void BoxCharactersSelect::OnPointerUp() { gameObject().transform().localScale = {1, 1, 1}; }

}  // namespace game
