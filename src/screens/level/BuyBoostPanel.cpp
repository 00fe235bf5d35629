/*
 * Sells one kind of booster in a popup, for gems or for a watched ad. Open creates the panel and
 * passes the booster and a close callback to Init; a purchase by either route records its grant on
 * the reward ledger and shows it through openReward, whose callback closes the popup. The bought_
 * flag is shared by both routes and allows one purchase per popup, while closing_ stops new
 * purchases once the exit has begun. Closing gives back the currency bar, calls the callback and
 * destroys the panel after a short real-time wait.
 */
#include "screens/level/BuyBoostPanel.h"

#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "data/tables/BoostDataController.h"
#include "data/tables/BoostType.h"
#include "data/DataController.h"
#include "data/Wallet.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/panels/CurrencyState.h"
#include "screens/PanelLayer.h"
#include "screens/panels/RewardPanel.h"
#include "screens/ScreenMachines.h"
#include "screens/ScreenState.h"

namespace game {

namespace {
constexpr int kBoostDivisor = 1000000;

void addButton(engine::GameObject& parent, const char* name, const char* label, std::function<void()> fn) {
    auto& o = parent.createChild(name);
    o.createChild("Label").addComponent<engine::ui::Text>(label);
    o.addComponent<engine::ui::Button>().addClickListener(std::move(fn));
}

// Whether the pause screen is shown: a booster bought there leaves the game paused.
bool pauseShown() {
    auto* machines = engine::Engine::current().findObjectOfType<ScreenMachines>();
    // Without screen machines there is no pause screen to respect, so the caller treats the game
    // as not paused.
    if (!machines) return false;
    auto* pause = machines->Main().isInState(screens::PauseState) ? machines->Main().current() : nullptr;
    // Being in the pause state is not enough; its object must also be active in the hierarchy.
    return pause && pause->activeInHierarchy();
}
}  // namespace

// The name serves both as the spend source passed to the wallet and as the title fallback when
// there is no boost data.
const char* BuyBoostPanel::SpendSource(int boostType) { return BoostTypeName(static_cast<BoostType>(boostType)); }

// onClose is kept by the panel and runs when closing begins, before the panel object is destroyed.
BuyBoostPanel& BuyBoostPanel::Open(int boostType, std::function<void()> onClose) {
    auto& layer = PanelLayer::Find();
    auto& engine = engine::Engine::current();
    auto& object = engine.hasPrefab(kPrefab) ? engine.instantiate(kPrefab, &layer.gameObject())
                                             : layer.gameObject().createChild(kPrefab);
    auto* panel = object.getComponent<BuyBoostPanel>();
    if (!panel) panel = &Build(object);
    panel->Init(boostType, std::move(onClose));
    return *panel;
}

BuyBoostPanel& BuyBoostPanel::Build(engine::GameObject& panel) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    panel.addComponent<engine::Animator>();
    auto& self = panel.addComponent<BuyBoostPanel>();
    // The click listeners reach the panel through this weak reference, so they do nothing once it
    // is destroyed.
    engine::Weak<BuyBoostPanel> weak(self);
    self.icon = panel.createChild("Icon").addComponent<engine::ui::Image>();
    self.title = panel.createChild("Title").addComponent<engine::ui::Text>();
    self.description = panel.createChild("Description").addComponent<engine::ui::Text>();
    auto& gems = panel.createChild("GemButtons");
    self.gemButton = gems;
    addButton(gems, "BuyLessButton", "x3 for 20 gems", [weak] { if (auto* p = weak.get()) p->OnClickBuyBoostLess(kSmallBundle); });
    addButton(gems, "BuyMoreButton", "x10 for 55 gems", [weak] { if (auto* p = weak.get()) p->OnClickBuyBoostMore(kLargeBundle); });
    addButton(panel, "AdButton", "x1 for an ad", [weak] { if (auto* p = weak.get()) p->ClickAd(); });
    // addButton returns nothing, so the object is looked up by the name just given to it; the two
    // names must match.
    self.adButton = *panel.find("AdButton");
    addButton(panel, "CloseButton", "Close", [weak] { if (auto* p = weak.get()) p->OnClickClose(); });
    return self;
}

void BuyBoostPanel::Init(int type, std::function<void()> onClose) {
    boostType = type;
    onClose_ = std::move(onClose);
    auto& loc = engine::Localization::get();
    const auto* boost = BoostDataController::TryInstance() ? BoostDataController::Instance().GetBoostData(type) : nullptr;
    // Also the localization key, with itself as the fallback text, so an untranslated booster
    // still gets a title.
    const std::string name = boost ? boost->name : SpendSource(type);
    if (auto* t = title.get()) t->setText(loc.text(name, name));
    if (auto* d = description.get()) d->setText(loc.text("boost_" + std::to_string(type), name));
    // Booster ids start at one million per kind: 2000000 gives slot 1. An id below 1000000 gives
    // -1, and the icon is left unchanged.
    const int slot = type / kBoostDivisor - 1;
    if (auto* i = icon.get(); i && slot >= 0 && slot < static_cast<int>(boostSprites.size()))
        i->setSprite(boostSprites[static_cast<size_t>(slot)]);
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState(ScreenState::kAppear))
        animator->play(ScreenState::kAppear);
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(openClip);
    platform::Analytics::get().logEvent("buy_booster_open", {{std::to_string(type), int64_t{1}}});
    // The guard keeps a second Init on the same panel from pushing the bar state twice, since
    // closing returns it once.
    if (auto* bar = CurrencyState::TryInstance(); bar && !barPushed_) {
        bar->ChangeState(kBarState, true);
        barPushed_ = true;
    }
}

// The price comes from the panel's list and the amount from the button, so prices[0] must belong
// to the small bundle and prices[1] to the large one.
void BuyBoostPanel::OnClickBuyBoostLess(int amount) { buy(prices[0], amount); }
void BuyBoostPanel::OnClickBuyBoostMore(int amount) { buy(prices[1], amount); }

void BuyBoostPanel::buy(int price, int amount) {
    auto wallet = Wallet::Loaded();
    if (bought_ || closing_ || !wallet) return;
    // Too few gems leads to the shop instead. bought_ is still false here, so the player can come
    // back and buy from the same popup.
    if (!wallet->CanPay(Currency::Gem, price)) {
        if (auto* bar = CurrencyState::TryInstance()) bar->OnClickShop();
        return;
    }
    // Set before anything is granted or taken, so a second tap cannot charge again.
    bought_ = true;
    Pack pack;
    pack.items = {boostType};
    pack.amounts = {amount};
    const long long ticket = RewardPanel::RecordGrant(pack);  // on the ledger before the gems leave
    wallet->Take(Currency::Gem, price, SpendSource(boostType));
    openReward(amount, ticket);
    platform::Analytics::get().logEvent("buy_booster_purchase", {{std::to_string(boostType), int64_t{amount}}});
}

// Rebuilds the pack that the caller recorded, so amount must match the one behind the ticket: the
// bundle size for gems, 1 for an ad.
void BuyBoostPanel::openReward(int amount, long long ticket) {
    Pack pack;
    pack.items = {boostType};
    pack.amounts = {amount};
    engine::Weak<BuyBoostPanel> self(this);
    RewardPanel::Spawn(
        pack, false,
        [self] {
            // The popup may already be gone when the reward panel finishes; otherwise it closes
            // itself here.
            if (auto* panel = self.get()) panel->OnClickClose();
        },
        true, false, "default", kBoxLook, ticket);
}

void BuyBoostPanel::ClickAd() {
    auto* o = adButton.get();
    auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
    auto* ads = AdsController::Required("BuyBoostPanel");
    if (bought_ || closing_ || !button || !button->interactable() || !ads) return;
    // Disabled before the ad is requested, so further taps fail the interactable check above.
    button->setInteractable(false);
    engine::Weak<BuyBoostPanel> self(this);
    ads->ShowVideoReward(
        [self] {
            auto* panel = self.get();
            // The gem buttons keep working while the ad is pending, so bought_ is checked again
            // when it pays out.
            if (!panel || panel->bought_) return;
            panel->bought_ = true;
            Pack pack;
            pack.items = {panel->boostType};
            pack.amounts = {1};
            // Owed from the ad's pay-out on, also when the popup closes before its reward shows.
            panel->startRoutine(panel->adPaid(RewardPanel::RecordGrant(pack)));
        },
        [] {}, kPlacement);
}

// In a level the game is paused behind the popup, so the short wait runs in real time.
engine::Routine BuyBoostPanel::adPaid(long long ticket) {
    co_await engine::waitRealtime(kPayDelaySeconds);
    // With the ad button hidden below, the gem buttons move to x = 0 in their parent.
    if (auto* gems = gemButton.get()) gems->transform().localPosition.x = 0;
    if (auto* ad = adButton.get()) ad->setActive(false);
    if (auto* ads = AdsController::Required("BuyBoostPanel")) ads->OnWatchAdsCompleted(kAdsName);
    openReward(1, ticket);
}

void BuyBoostPanel::OnClickClose() {
    if (closing_) return;
    // Set first, because the close button and the reward's callback can both arrive here, and the
    // callback below could do so too.
    closing_ = true;
    if (barPushed_) {
        barPushed_ = false;
        if (auto* bar = CurrencyState::TryInstance()) bar->ReturnToPreviousState();
    }
    // Moving the function out of the member before calling it means it runs at most once; an empty
    // one is skipped.
    if (auto callback = std::move(onClose_)) callback();
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState(ScreenState::kDisappear))
        animator->play(ScreenState::kDisappear);
    startRoutine(closeLater());
}

// Waits in real time, so the popup still goes away when the time scale is 0.
engine::Routine BuyBoostPanel::closeLater() {
    co_await engine::waitRealtime(kCloseDelaySeconds);
    // Looked up after the wait, so the pause screen's state at that moment decides. If it is shown
    // the time scale is left alone; otherwise the game runs at normal speed again.
    if (!pauseShown()) engine::Engine::current().setTimeScale(1);
    engine::Engine::current().destroy(gameObject());
}

}  // namespace game
