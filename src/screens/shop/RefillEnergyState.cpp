/*
 * Lets the player refill hearts with gems, a rewarded ad or the unlimited pack, and shows the
 * countdown to the next free heart. Clicks change the saved heart count and then broadcast
 * OnDataChange; while shown, the panel listens for that same message and redraws its buttons
 * through InitiatePanel. The countdown label is refreshed separately in update. Ad calls pass
 * through replaceable hooks, and an earned ad heart is granted even if the panel is gone by then.
 * OnShow and OnHide must stay paired, as they subscribe and unsubscribe and also hide and restore
 * the currency bar's energy button.
 */
#include "screens/shop/RefillEnergyState.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/bus/MessageManager.h"
#include "data/Utils.h"
#include "data/Wallet.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/ButtonEffect.h"
#include "screens/panels/CurrencyState.h"
#include "screens/ScreenMachines.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

void sendDataChange() {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnDataChange));
}

// Unlimited time counts as full whatever the heart count is. The equality test relies on the heart
// count being capped at MAX_ENERGY, as the grants below do with std::min.
bool energyFull(const DataController& data) {
    return data.UnlimitedHeartDuration() > 0 || data.Heart() == DataController::MAX_ENERGY;
}

// The order matters: setButton finds the label as child 0 and the icon as child 1, and picks the
// effect's materials by their index in this list.
engine::GameObject& makeButton(engine::GameObject& parent, const char* name) {
    auto& button = parent.createChild(name);
    button.addComponent<engine::ui::Button>();
    button.addComponent<engine::ui::Image>();
    button.createChild("Label").addComponent<engine::ui::Text>();
    button.createChild("Icon").addComponent<engine::ui::Image>();
    button.addComponent<ButtonEffect>(std::vector<std::string>{"normal", "pressed", "grey"});
    return button;
}

}  // namespace

namespace {

// The panel's ad calls go to the ads service unless a caller sets others.
RewardedAdHooks adsServiceHooks() {
    RewardedAdHooks hooks;
    // The ads controller is looked up at each call rather than stored, so the hooks can be made in
    // the constructor whether or not the controller exists yet. Without one, the queries answer
    // false and the actions do nothing.
    hooks.canShowAds = [](const std::string& name) {
        auto* ads = AdsController::Required("RefillEnergyState");
        return ads && ads->CanShowAds(name);
    };
    hooks.isRewardVideoAdsReady = [] {
        auto* ads = AdsController::Required("RefillEnergyState");
        return ads && ads->IsRewardVideoAdsReady();
    };
    hooks.showVideoReward = [](std::function<void()> earned, std::function<void()> closed, const std::string& placement) {
        if (auto* ads = AdsController::Required("RefillEnergyState")) ads->ShowVideoReward(std::move(earned), std::move(closed), placement);
    };
    hooks.onWatchAdsCompleted = [](const std::string& name) {
        if (auto* ads = AdsController::Required("RefillEnergyState")) ads->OnWatchAdsCompleted(name);
    };
    return hooks;
}

}  // namespace

RefillEnergyState::RefillEnergyState() : ads_(adsServiceHooks()) { SetBarState("EnergyGemState"); }

RefillEnergyState& RefillEnergyState::Build(engine::GameObject& state) {
    auto& text = state.createChild("CountDownText").addComponent<engine::ui::Text>();
    auto& gem = makeButton(state, "GemButton");
    auto& ad = makeButton(state, "AdButton");
    auto& pack = state.createChild("UnlimitedButton");
    pack.addComponent<engine::ui::Button>();
    pack.addComponent<ZubIAPButton>().productId = kPackId;
    auto& close = state.createChild("CloseButton");
    close.addComponent<engine::ui::Button>();
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<RefillEnergyState>();
    self.countDownText = text;
    self.gemButton = gem;
    self.adButton = ad;
    self.unlimitedButton = pack;
    engine::Weak<RefillEnergyState> weak(self);
    // Turns a member function into a click listener that holds the panel weakly, so a click
    // arriving after the panel is destroyed is ignored.
    auto on = [weak](void (RefillEnergyState::*fn)()) {
        return [weak, fn] {
            if (auto* s = weak.get()) (s->*fn)();
        };
    };
    gem.getComponent<engine::ui::Button>()->addClickListener(on(&RefillEnergyState::ClickBuyGem));
    ad.getComponent<engine::ui::Button>()->addClickListener(on(&RefillEnergyState::ClickWatchAd));
    close.getComponent<engine::ui::Button>()->addClickListener(on(&RefillEnergyState::ClickClose));
    return self;
}

// ---- shown and hidden ----

void RefillEnergyState::OnShow() {
    if (auto* bus = MessageManager::TryInstance()) messages_.Add(*bus, ZubMessageType::OnDataChange, *this);
    InitiatePanel();
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(openClip);
    platform::Analytics::get().logEvent("energy_panel_open");
    // The bar's own buy-energy button is hidden while this panel is open; OnHide brings it back.
    if (auto* bar = CurrencyState::TryInstance())
        if (auto* buy = bar->buyEnergyBtn.get()) buy->setActive(false);
}

void RefillEnergyState::OnHide() {
    if (auto* bar = CurrencyState::TryInstance())
        if (auto* buy = bar->buyEnergyBtn.get()) buy->setActive(true);
    messages_.Clear();
}

void RefillEnergyState::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnDataChange) InitiatePanel();
}

// Runs on show and on each OnDataChange, so it must be repeatable: it derives the buttons from the
// current data and changes no data itself.
void RefillEnergyState::InitiatePanel() {
    auto* data = DataController::Loaded();
    if (!data) return;
    if (energyFull(*data)) {
        if (auto* t = countDownText.get()) t->setText(engine::Localization::get().text("energy_full", "Energy is full."));
        setButton(gemButton, false);
        setButton(adButton, false);
        return;
    }
    setButton(gemButton, true);
    // Each hook is tested before the call because calling an empty std::function throws.
    bool canShow = ads_.canShowAds && ads_.canShowAds(adsName);
    bool ready = ads_.isRewardVideoAdsReady && ads_.isRewardVideoAdsReady();
    if (canShow && ready) {
        setButton(adButton, true);
        if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->TrackAdShow(adsName);
    }
}

void RefillEnergyState::update() {
    auto* data = DataController::Loaded();
    if (!data) return;
    double elapsed = Utils::Now() - data->gameData().heartTimeStamp;
    // Held before the cast: a stamp from an edited file may lie any distance away.
    constexpr double kMostSeconds = 1e9;
    // Converting a double outside the int range is undefined behaviour; one billion either way
    // fits. An elapsed time of 90.7 seconds floors to 90, so the timer stands 90 below
    // HEART_REPLENISH_TIME.
    const double held = std::clamp(elapsed, -kMostSeconds, kMostSeconds);
    countDownTimer = DataController::HEART_REPLENISH_TIME - static_cast<int>(std::floor(held));
    // With all hearts present the label is left alone, which keeps the full-energy text set by
    // InitiatePanel.
    if (data->Heart() == DataController::MAX_ENERGY) return;
    if (auto* t = countDownText.get()) {
        // The timer may run below zero, but the label stops at zero.
        std::string text = engine::Localization::get().text("energy_recovers_in", "Energy recovers in") + " " +
                           Utils::FormatTimeSecond(std::max(countDownTimer, 0));
        // Runs every frame while the shown time changes once a second, so the text is set only
        // when it differs.
        if (t->text() != text) t->setText(text);
    }
}

// ---- buttons ----

void RefillEnergyState::ClickBuyGem() {
    auto* data = DataController::Loaded();
    if (!data) return;
    // A full bar takes no paid heart, even if the button was reached while greyed.
    if (energyFull(*data)) return;
    Wallet wallet(*data);
    // The price is checked before the heart is given, since IncreaseHeart itself asks for no
    // payment.
    if (wallet.CanPay(Currency::Gem, kGemPrice)) {
        IncreaseHeart(positionOf(gemButton), 1);
        wallet.Take(Currency::Gem, kGemPrice, kGemSource, CurrencyState::TryInstance());
        platform::Analytics::get().logEvent("energy_panel_purchase");
        if (data->Heart() == DataController::MAX_ENERGY) {
            setButton(gemButton, false);
            setButton(adButton, false);
        }
    } else {
        // A machine set on the panel comes first, then the one the currency bar knows; with
        // neither, the click opens no shop.
        engine::Fsm* shop = sub2StateMachine.get();
        if (!shop)
            if (auto* bar = CurrencyState::TryInstance()) shop = bar->Sub2StateMachine();
        if (shop) shop->switchState(screens::ShopPanel);
    }
    // IncreaseHeart sends no message, so this broadcast is what tells listeners, this panel among
    // them, about the new heart.
    sendDataChange();
}

void RefillEnergyState::ClickWatchAd() {
    if (!ads_.showVideoReward) return;
    engine::Weak<RefillEnergyState> self(this);
    ads_.showVideoReward(
        [self] {
            if (auto* panel = self.get()) {
                // Finished grants are dropped here, before a new one starts, because a coroutine
                // must not destroy its own task while still running. This keeps the list from
                // growing with each ad.
                std::erase_if(panel->grants_, [](const engine::Task<void>& t) { return t.done(); });
                panel->grants_.push_back(panel->grantAdHeart());
            } else if (auto* data = DataController::Loaded()) {
                // The panel went away during the ad: the earned heart is still granted.
                data->gameData().heart = std::min(data->Heart() + 1, DataController::MAX_ENERGY);
                data->SaveData();
                sendDataChange();
            }
        },
        [] {}, kPlacement);
}

// Waits one frame after the ad callback and then grants the heart. The panel can vanish in that
// frame too, so this repeats the fallback of ClickWatchAd: the heart is added and saved without
// any effect or button change.
engine::Task<void> RefillEnergyState::grantAdHeart() {
    engine::Weak<RefillEnergyState> self(this);
    co_await engine::nextFrame();
    // From here on, members are reached through panel, because this may be dangling after the
    // wait.
    auto* panel = self.get();
    auto* data = DataController::Loaded();
    if (!data) co_return;
    if (!panel) {
        data->gameData().heart = std::min(data->Heart() + 1, DataController::MAX_ENERGY);
        data->SaveData();
        sendDataChange();
        co_return;
    }
    panel->IncreaseHeart(panel->positionOf(panel->adButton), 1);
    panel->setButton(panel->adButton, false);
    if (data->Heart() == DataController::MAX_ENERGY) panel->setButton(panel->gemButton, false);
    // Completion is reported before the broadcast, so the InitiatePanel it triggers asks the ad
    // hooks only after they know this ad was used.
    if (panel->ads_.onWatchAdsCompleted) panel->ads_.onWatchAdsCompleted(panel->adsName);
    sendDataChange();
}

void RefillEnergyState::IncreaseHeart(engine::Vec3 position, int amount) {
    auto* data = DataController::Loaded();
    if (!data) return;
    if (auto* bar = CurrencyState::TryInstance()) bar->IncreaseHeartEffect(position, amount);
    // The cap makes a grant at MAX_ENERGY change nothing, and one below it reaches exactly
    // MAX_ENERGY.
    data->gameData().heart = std::min(data->Heart() + 1, DataController::MAX_ENERGY);
    data->SaveData();
}

// ---- the unlimited-energy pack ----

void RefillEnergyState::start() {
    auto* button = unlimitedButton.get() ? unlimitedButton->getComponent<ZubIAPButton>() : nullptr;
    if (!button) return;
    // These listeners capture this directly, unlike the click listeners, so both connections are
    // kept and must be cut in onDestroy. Otherwise a purchase finishing later would call into a
    // destroyed panel.
    purchaseComplete_ = button->ConnectPurchaseCompleteListener([this](const std::string& id) { OnCompletePurchase(id); });
    purchaseFailed_ = button->ConnectPurchaseFailedListener(
        [this](const std::string& id, PurchaseFailureReason reason) { OnFailPurchase(id, reason); });
}

void RefillEnergyState::onDestroy() {
    purchaseComplete_.disconnect();
    purchaseFailed_.disconnect();
}

// The data message is delayed so that the refresh follows the start of the effect. It goes through
// the bus and so does not depend on this panel, which OnCompletePurchase closes right away.
void RefillEnergyState::showPackArrived() {
    if (auto* bar = CurrencyState::TryInstance()) bar->UnlimitedHeartEffect(positionOf(unlimitedButton));
    if (auto* bus = MessageManager::TryInstance())
        bus->SendMessageWithDelay(Message(ZubMessageType::OnDataChange), 0.75f);
}

void RefillEnergyState::OnCompletePurchase(const std::string& /*productId*/) {
    showPackArrived();
    ClickClose();
}

// A failed purchase changes nothing: the panel stays open with its buttons as they were.
void RefillEnergyState::OnFailPurchase(const std::string& /*productId*/, PurchaseFailureReason /*reason*/) {}

// ---- looks ----

void RefillEnergyState::setButton(const engine::Weak<engine::GameObject>& button, bool enabled) {
    auto* b = button.get();
    if (!b) return;
    float alpha = enabled ? 1.f : 0.5f;
    // The child count is checked first because the indices rely on makeButton's layout, label then
    // icon.
    if (b->childCount() > 0)
        if (auto* label = b->child(0).getComponent<engine::ui::Text>()) label->setAlpha(alpha);
    if (b->childCount() > 1)
        if (auto* icon = b->child(1).getComponent<engine::ui::Image>()) icon->setAlpha(alpha);
    if (auto* effect = b->getComponent<ButtonEffect>()) {
        // 0 and 2 are the "normal" and "grey" entries of the list given in makeButton.
        effect->SetMaterial(enabled ? 0 : 2);
        effect->SetInteractable(enabled);
    } else if (auto* ui = b->getComponent<engine::ui::Button>()) {
        ui->setInteractable(enabled);
    }
}

// Effects start at the button; if it is gone they start at the panel itself, so callers always get
// a usable point.
engine::Vec3 RefillEnergyState::positionOf(const engine::Weak<engine::GameObject>& object) const {
    auto* o = object.get();
    return o ? o->position() : gameObject().position();
}

}  // namespace game
