/*
 * Offers gems in place of missing coins and carries out the payment. Build wires the widgets,
 * SetPopup loads one request and opens the dialog, and the action button then leads to
 * Evt_Purchase, which ends in a payment or in a switch to the shop. Paying and closing share the
 * done_ flag, so whichever comes first shuts out the other until SetPopup clears it. SetPopup must
 * run before a purchase, since it attaches the purchase listener.
 */
#include "screens/shop/NoCoinPanel.h"

#include <cmath>

#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/Wallet.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/panels/CurrencyState.h"
#include "screens/ScreenMachines.h"

namespace game {

namespace {

void play(engine::Component& c, const char* state) {
    if (auto* a = c.getComponent<engine::Animator>(); a && a->hasState(state)) a->play(state);
}

void setText(const engine::Weak<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->setText(text);
}

}  // namespace

NoCoinPanel& NoCoinPanel::Build(engine::GameObject& panel) {
    auto text = [&](const char* name) { return engine::Weak<engine::ui::Text>(panel.createChild(name).addComponent<engine::ui::Text>()); };
    auto need = text("CoinsMissing");
    auto have = text("CoinsHeld");
    auto gems = text("GemPrice");
    auto& action = panel.createChild("PayWithGemsButton");
    auto& button = action.addComponent<engine::ui::Button>();
    auto caption = engine::Weak<engine::ui::Text>(action.createChild("Caption").addComponent<engine::ui::Text>());
    auto& close = panel.createChild("CloseButton").addComponent<engine::ui::Button>();
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = panel.addComponent<NoCoinPanel>();
    self.coinNeedText = need;
    self.coinRealText = have;
    self.gemText = gems;
    self.buttonText = caption;
    self.buttonAction = button;
    engine::Weak<NoCoinPanel> weak(self);
    close.addClickListener([weak] { if (auto* p = weak.get()) p->OnClickClose(); });
    return self;
}

// Rounds up: 1 to 100 missing coins cost 1 gem, 101 cost 2, and 0 cost none.
int NoCoinPanel::GemPriceOf(int coinLack) {
    return static_cast<int>(std::ceil(static_cast<float>(coinLack) / 100.0f));
}

void NoCoinPanel::SetPopup(std::function<void()> evt, int lack, const std::string& source,
                           std::function<void()> noGem, const std::string& txtButton, int cost) {
    evtPurchase = std::move(evt);
    coinLack = lack;
    logSource = source;
    evtNoGem = std::move(noGem);
    gemCost = cost;
    done_ = false;
    setText(buttonText, txtButton);
    setText(coinNeedText, std::to_string(coinLack));
    if (auto* data = DataController::Required("NoCoinPanel"); data && data->HasGameData())
        setText(coinRealText, std::to_string(data->Coin()));
    setText(gemText, std::to_string(GemPriceOf(coinLack)));
    play(*this, "Appear");
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(openClip);
    if (auto* button = buttonAction.get()) {
        // SetPopup can run again on a panel that was only hidden; without this, each call would
        // add one more purchase listener to the same button.
        button->removeAllListeners();
        engine::Weak<NoCoinPanel> self(this);
        button->addClickListener([self] {
            if (auto* panel = self.get()) panel->Evt_Purchase();
        });
    }
}

void NoCoinPanel::Evt_Purchase() {
    auto wallet = Wallet::Loaded();
    if (done_ || !wallet) return;
    // With 250 coins missing and a gemCost of 5 this is 3 + 5 = 8 gems.
    int gemsNeeded = GemPriceOf(coinLack) + gemCost;
    // Checked before anything is taken, so a player short of gems keeps the coins too. done_ stays
    // false on this path because nothing was paid.
    if (!wallet->CanPay(Currency::Gem, gemsNeeded)) {
        if (evtNoGem) evtNoGem();
        gameObject().setActive(false);
        if (auto* shop = engine::Engine::current().find(screens::kSub2Machine))
            if (auto* fsm = shop->getComponent<engine::Fsm>()) fsm->switchState(screens::ShopPanel);
        return;
    }
    // One payment per dialog.
    done_ = true;
    play(*this, "Disappear");
    auto* bar = CurrencyState::TryInstance();
    // The whole coin balance goes, not the full price: for a price of 400 with 150 held, coinLack
    // is 250, so 150 coins are taken here and the gems cover the rest.
    wallet->Take(Currency::Coin, wallet->Balance(Currency::Coin), logSource.c_str(), bar);
    wallet->Take(Currency::Gem, gemsNeeded, logSource.c_str(), bar);
    // Runs after both takes, so the callback already sees the reduced balances.
    if (evtPurchase) evtPurchase();
    // A paid dialog is only deactivated and can be filled again, while OnClickClose has it
    // destroyed.
    task_ = hideLater(false);
}

void NoCoinPanel::OnClickClose() {
    if (done_) return;
    done_ = true;
    play(*this, "Disappear");
    task_ = hideLater(true);
}

engine::Task<void> NoCoinPanel::hideLater(bool destroy) {
    // The panel may be destroyed during the wait, so after it only the weak handle is used, not
    // this.
    engine::Weak<NoCoinPanel> self(this);
    co_await engine::delay(kWaitMs);
    auto* panel = self.get();
    if (!panel) co_return;
    if (destroy) engine::Engine::current().destroy(panel->gameObject());
    else panel->gameObject().setActive(false);
}

}  // namespace game
