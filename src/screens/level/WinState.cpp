/*
 * Adds up the coins a won level pays, counts them up on screen, offers to double them for a
 * rewarded ad, and pays them on Continue. OnShow resets the flags and, after a delay, showPanel
 * fills the screen. InitiatePanel works out the amount and stores it in paid and in the level
 * controller's totalCoinGain, which ClickContinue pays out. A rewarded ad leads through ClickAd
 * and doubleLater to a second InitiatePanel with a multiplier of 2. The flags ready_, adPending_,
 * doubling_ and continued_ hold back clicks that come at the wrong moment, so one showing pays
 * once.
 */
#include "screens/level/WinState.h"

#include <cmath>

#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/missions/MissionId.h"
#include "data/tables/SkinDataController.h"
#include "data/Wallet.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/panels/CurrencyState.h"
#include "services/analytics/APIController.h"
#include "services/accounts/FirebaseServiceController.h"
#include "simulation/GameController.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/RestRoom.h"

namespace game {

namespace {

// Indexed by level id minus 1; the range check in showPanel must match the number of entries.
constexpr FunnelType kFinishFunnel[] = {FunnelType::finish_lv1, FunnelType::finish_lv2, FunnelType::finish_lv3,
                                        FunnelType::finish_lv4, FunnelType::finish_lv5, FunnelType::finish_lv6,
                                        FunnelType::finish_lv7, FunnelType::finish_lv8, FunnelType::finish_lv9,
                                        FunnelType::finish_lv10};

void setText(const engine::Weak<engine::ui::Text>& text, const std::string& value) {
    if (auto* t = text.get()) t->setText(value);
}

void sendMission(int id, int amount) {
    // The payload is the mission id, then the amount, each an int inside std::any; a receiver has
    // to cast to exactly that type.
    if (auto* bus = MessageManager::TryInstance())
        bus->SendMessage(Message(ZubMessageType::OnProgressingMission, Message::Data{std::any(id), std::any(amount)}));
}

int coinBonusPercent() {
    auto* skins = SkinDataController::TryInstance();
    const auto* skin = skins ? skins->GetCurrentSkinData() : nullptr;
    return skin ? skin->coinBonus : 0;
}

}  // namespace

// With 100 coins, 10 likes, 4 happy, 6 served and one condition worth 20, the sum is 100 + 20 + 50
// + 20 = 190, or 380 with a multiplier of 2.
int WinState::BaseCoins(int coins, int likes, int happy, int served, int conditions, int conditionBonus, int multiply) {
    return (coins + 2 * likes + 5 * (happy + served) + conditions * conditionBonus) * multiply;
}

int WinState::PaidCoins(int base, int coinBonusPercent) {
    float factor = static_cast<float>(coinBonusPercent) / 100.0f + 1.0f;
    // In the default rounding mode halves go to the even number: a 50% bonus turns 5 into 8 (from
    // 7.5) but 3 into 4 (from 4.5).
    return static_cast<int>(std::nearbyint(factor * static_cast<float>(base)));
}

WinState& WinState::Build(engine::GameObject& state) {
    auto text = [&](const char* name) { return engine::Weak<engine::ui::Text>(state.createChild(name).addComponent<engine::ui::Text>()); };
    auto coin = text("CoinGain");
    auto coinInfo = text("CoinGainInfo");
    auto like = text("LikeGain");
    auto happy = text("HappyGain");
    auto serve = text("ServeGain");
    auto bonus = text("TextBonus");
    auto& x2 = state.createChild("X2RewardButton");
    x2.addComponent<engine::ui::Button>();
    auto& cont = state.createChild("ContinueButton");
    cont.addComponent<engine::ui::Button>();
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<WinState>();
    self.coinGain = coin;
    self.coinGainInfo = coinInfo;
    self.likeGain = like;
    self.happyGain = happy;
    self.serveGain = serve;
    self.textBonus = bonus;
    self.x2RewardBtn = x2;
    self.continueBtn = cont;
    engine::Weak<WinState> weak(self);
    x2.getComponent<engine::ui::Button>()->addClickListener([weak] { if (auto* s = weak.get()) s->ClickAd(); });
    cont.getComponent<engine::ui::Button>()->addClickListener([weak] { if (auto* s = weak.get()) s->ClickContinue(); });
    return self;
}

void WinState::setShown(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

void WinState::OnShow() {
    // The same component can be shown again, so the flags of the last showing are cleared and the
    // count starts from 0.
    ready_ = continued_ = doubled_ = adPending_ = doubling_ = false;
    totalCoin = 0;
    setText(coinGainInfo, "0");
    setShown(continueBtn, false);
    setShown(x2RewardBtn, false);
    delays_.after(*this, kShowDelayMs, [this] { showPanel(); });
}

void WinState::OnHide() {
    // pushed_ says the currency bar still has this screen's state on it. Whichever comes first,
    // this or the delayed step of ClickContinue, clears it, so the bar is returned only once.
    if (pushed_) {
        pushed_ = false;
        if (auto* bar = CurrencyState::TryInstance()) bar->ReturnToPreviousState();
    }
}

bool WinState::CanDouble() const {
    auto* ads = AdsController::Required("WinState");
    return ads && ads->CanShowAds(adsName) && ads->IsRewardVideoAdsReady();
}

void WinState::showPanel() {
    setShown(continueBtn, true);
    if (auto* bar = CurrencyState::TryInstance()) {
        bar->ChangeState(kBarState, true);
        pushed_ = true;
    }
    auto* levels = LevelDataController::Required("WinState");
    currentLevel = levels ? levels->currentLevel : nullptr;
    InitiatePanel(1);
    bool offer = CanDouble();
    setShown(x2RewardBtn, offer);
    if (offer)
        if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->TrackAdShow(adsName);
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(openClip);
    platform::Analytics::get().logEvent("level_win");
    auto* controller = GameController::TryInstance();
    if (auto* firebase = FirebaseServiceController::TryInstance())
        firebase->Tracklevel("win", controller ? static_cast<int>(controller->RealtimePlayed) : 0, 0);
    if (auto* ads = AdsController::Required("WinState")) ads->ShowInterstitial(AdsController::Win);
    // Set after InitiatePanel, so neither button acts before there is an amount to pay.
    ready_ = true;
    // The callback keeps its own reference to the level, so it logs the level just won even if
    // currentLevel changes during the wait.
    auto level = currentLevel;
    delays_.after(*this, 1500, [level] {
        // Only levels 1 to 10 of chapter 1 are logged; level 3 takes entry 2, finish_lv3.
        if (!level || level->chapter != 1 || level->id < 1 || level->id > 10) return;
        if (auto* api = APIController::TryInstance()) api->LogFunnel(kFinishFunnel[level->id - 1], true);
    });
}

void WinState::InitiatePanel(int multiply) {
    auto* controller = GameController::TryInstance();
    if (!controller) return;
    const auto& s = controller->Score();
    // The multiplier acts before the outfit bonus: a base of 190 doubled is 380, and a 10% bonus
    // then makes it 418.
    int base = BaseCoins(s.coinGain, s.likeGain, s.happyGain, s.servedGain, controller->TotalConditions(),
                         conditionBonusMultiplier, multiply);
    int percent = coinBonusPercent();
    paid = PaidCoins(base, percent);
    if (auto* levels = LevelDataController::Required("WinState")) levels->totalCoinGain = paid;
    setText(textBonus, percent > 0 ? engine::Localization::get().text("coin_bonus", "Coin Bonus") + " + " +
                                         std::to_string(percent) + "%"
                                   : "");
    setText(coinGainInfo, std::to_string(s.coinGain));
    setText(likeGain, std::to_string(s.likeGain));
    setText(happyGain, std::to_string(s.happyGain));
    setText(serveGain, std::to_string(s.servedGain));
    // The count runs up in real time: to the base, then to the paid amount.
    engine::Weak<WinState> weak(this);
    // A tween can outlive the screen, so each step checks that the state still exists.
    auto show = [weak](float v) {
        if (auto* w = weak.get()) {
            w->totalCoin = static_cast<int>(v);
            setText(w->coinGain, std::to_string(w->totalCoin));
        }
    };
    auto& tweens = engine::Tweens::get();
    // Starts from the number now on display, so the run after doubling goes on from there instead
    // of from 0. The first run ends at 1.5 s and the second lasts from 3 s to 4 s, which leaves
    // the base readable in between.
    tweens.value(static_cast<float>(totalCoin), static_cast<float>(base), 1.25, show)->setDelay(0.25).setUnscaled();
    tweens.value(static_cast<float>(base), static_cast<float>(paid), 1.0, show)->setDelay(3.0).setUnscaled();
}

void WinState::ClickAd() {
    if (!ready_ || continued_ || doubled_ || adPending_) return;
    auto* ads = AdsController::Required("WinState");
    if (!ads) return;
    // The offer is gone for this showing however the ad ends; only showPanel brings the button
    // back.
    setShown(x2RewardBtn, false);
    adPending_ = true;
    engine::Weak<WinState> weak(this);
    ads->ShowVideoReward(
        [weak] {
            // A repeated reward call finds doubled_ set and does not start a second doubling.
            if (auto* w = weak.get(); w && !w->doubled_) {
                w->doubled_ = true;
                w->startRoutine(w->doubleLater());
            }
        },
        [weak] {
            if (auto* w = weak.get()) w->adPending_ = false;
        },
        kPlacement);
    // If no ad has come up, the flag is cleared here so that Continue is not left blocked.
    if (!ads->IsShowingAd()) adPending_ = false;
}

engine::Routine WinState::doubleLater() {
    // Kept apart from adPending_, which the ad's close clears while this wait runs: Continue
    // must not pay the single amount of a reward already earned.
    doubling_ = true;
    co_await engine::waitSeconds(0.1);
    sendMission(kMissionDoubleCoins, 1);
    if (auto* ads = AdsController::Required("WinState")) ads->OnWatchAdsCompleted(adsName);
    // Must come before doubling_ is cleared: it stores the doubled sum that Continue then pays.
    InitiatePanel(2);
    doubling_ = false;
}

void WinState::ClickContinue() {
    if (!ready_ || continued_ || adPending_ || doubling_) return;
    // Set before anything is paid, so a second click cannot pay again.
    continued_ = true;
    setShown(x2RewardBtn, false);
    setShown(continueBtn, false);
    auto* levels = LevelDataController::Required("WinState");
    // This is the full sum, while totalCoin is just what the count has reached. Pressing Continue
    // during the count therefore shortens the effect but not the payment.
    int amount = levels ? levels->totalCoinGain : paid;
    if (auto* bar = CurrencyState::TryInstance())
        bar->IncreaseCoinEffect(gameObject().position(), totalCoin);
    if (auto wallet = Wallet::Loaded()) wallet->Add(Currency::Coin, amount, kCoinSource);
    else Wallet::LogEarn(Currency::Coin, kCoinSource, amount);
    // One room that is not idle is enough to miss the mission; a level without rest rooms passes.
    bool roomsIdle = true;
    for (auto* room : engine::Engine::current().findObjectsOfType<RestRoom>())
        roomsIdle = roomsIdle && room->state == RoomState::Idle;
    if (roomsIdle) sendMission(kMissionRoomsIdleAtWin, 1);
    delays_.after(*this, kLobbyDelayMs, [this] {
        if (pushed_) {
            pushed_ = false;
            if (auto* bar = CurrencyState::TryInstance()) bar->ReturnToPreviousState();
        }
        if (auto* controller = GameController::TryInstance()) controller->ShowLobbyState();
    });
}

}  // namespace game
