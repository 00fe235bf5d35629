/*
 * Offers to continue a stopped level for gems, for a watched ad, or free the first time. OnShow
 * works out the texts, price and buttons; buying or finishing an ad leads to ActiveSecondChance,
 * declining leads to closeOffer. answered_ lets one answer through per showing, and adPending_
 * holds off the other buttons while an ad is up. Both outcomes store their last step in
 * afterClose_, which OnClosed runs, so the game resumes or ends after the panel has closed.
 */
#include "screens/level/SecondChanceState.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/OneTimeIds.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/Wallet.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "live/EventsController.h"
#include "platform/firebase/Analytics.h"
#include "screens/panels/CurrencyState.h"
#include "screens/level/PlayState.h"
#include "screens/ScreenMachines.h"
#include "services/accounts/FirebaseServiceController.h"
#include "simulation/GameController.h"

namespace game {

namespace {

// Returns a borrowed pointer, null when no level is set. The level data controller's shared
// pointer keeps the object alive, so use the result within the call and do not store it.
const LevelData* currentLevel() {
    auto* levels = LevelDataController::Required("SecondChanceState");
    return levels && levels->currentLevel ? levels->currentLevel.get() : nullptr;
}

// The free first offer, marked in the one-time registry (older saves hold the id 7).
bool tutorialSeen(const DataController& data, int /*id*/) {
    // Reads entry 0 whatever id is passed, the same entry OnShow marks when it gives the free
    // offer.
    return OneTimeIds::Has(data.gameData(), OneTimeKind::SecondChance, 0);
}

}  // namespace

SecondChanceState::SecondChanceState() { SetBarState("GemState"); }

// Without ads the video button and its text are not created and their fields stay empty, which is
// why OnShow tests both before use.
SecondChanceState& SecondChanceState::Build(engine::GameObject& state, bool withAds) {
    auto& cost = state.createChild("GemCostText").addComponent<engine::ui::Text>();
    auto& desc = state.createChild("Description").addComponent<engine::ui::Text>();
    engine::ui::Text* adsDesc = withAds ? &state.createChild("AdsDescription").addComponent<engine::ui::Text>() : nullptr;
    auto& buy = state.createChild("BuyButton");
    buy.addComponent<engine::ui::Button>();
    engine::GameObject* video = nullptr;
    if (withAds) {
        video = &state.createChild("VideoRewardButton");
        video->addComponent<engine::ui::Button>();
    }
    auto& free = state.createChild("FreeView");
    auto& close = state.createChild("CloseButton");
    close.addComponent<engine::ui::Button>();
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<SecondChanceState>();
    self.withAds = withAds;
    self.gemCostText = cost;
    self.description = desc;
    self.adsDescription = adsDesc;
    self.buyButton = buy;
    self.videoRewardBtn = video;
    self.freeView = free;
    engine::Weak<SecondChanceState> weak(self);
    // Turns a member function into a click listener that does nothing once the screen has gone.
    auto on = [weak](void (SecondChanceState::*fn)()) {
        return [weak, fn] { if (auto* s = weak.get()) (s->*fn)(); };
    };
    buy.getComponent<engine::ui::Button>()->addClickListener(on(&SecondChanceState::OnClickBuy));
    if (video) video->getComponent<engine::ui::Button>()->addClickListener(on(&SecondChanceState::OnClickWatchAds));
    close.getComponent<engine::ui::Button>()->addClickListener(on(&SecondChanceState::OnClickClose));
    return self;
}

// Also requires that the free first offer has been given, so the ad variant is not chosen before
// the player has had it.
bool SecondChanceState::ShouldShowSecondChanceWithVideo() {
    auto* ads = AdsController::Required("SecondChanceState");
    auto* data = DataController::Loaded();
    return ads && data && ads->CanShowAds(adsName) && ads->IsRewardVideoAdsReady() && tutorialSeen(*data, kFreeTutorialId);
}

// The cases are tried in order, so a reached limit sets the price even when a condition is
// violated too. It relies on shouldFreeSecondChance and overLevel1_20, which OnShow sets. Without
// a controller, a level past the early ones costs GEM_VIOLATE.
int SecondChanceState::GetRetryCost() const {
    if (shouldFreeSecondChance) return 0;
    if (!overLevel1_20) return GEM_LIMIT;
    auto* controller = GameController::TryInstance();
    return controller && controller->LimitReach() ? GEM_LIMIT : GEM_VIOLATE;
}

// True once retryCount is above kMaxRetries and the objective is still unmet: a gain of 40 out of
// 60 blocks the sale, a gain of 60 does not. At exactly kMaxRetries the offer still stands.
bool SecondChanceState::WouldPayForNothing() const {
    auto* controller = GameController::TryInstance();
    if (!controller || !controller->currentLevel || controller->retryCount <= GameController::kMaxRetries) return false;
    return controller->GetObjectiveGain() < controller->currentLevel->objective;
}

void SecondChanceState::OnShow() {
    answered_ = false;
    adPending_ = false;
    const LevelData* level = currentLevel();
    // False only for levels below 20 of chapter 1: level 19 there gives false, level 20 or any
    // level of chapter 2 gives true. A missing level also gives true.
    overLevel1_20 = !(level && level->chapter == 1 && level->id < 20);
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnGamePause));
    // Cleared before the price is read, so a free offer from an earlier showing does not carry
    // over. The label therefore shows the gem price even on the free offer; OnClickBuy asks for
    // the price again and then gets 0.
    shouldFreeSecondChance = false;
    auto& loc = engine::Localization::get();
    int cost = GetRetryCost();
    if (auto* t = gemCostText.get()) t->setText(loc.text("continue", "Continue") + " " + std::to_string(cost) + " gems");
    auto* controller = GameController::TryInstance();
    bool limit = controller && controller->LimitReach();
    // Early levels show the guests-and-time text for a violation too, because ActiveSecondChance
    // adds guests and time there in both cases.
    bool limitTexts = limit || !overLevel1_20;
    if (auto* t = description.get())
        t->setText(limitTexts ? loc.text("sc_limit_des", "+3 Guests, +60 Seconds")
                              : loc.text("sc_violate_des", "Continue\n+1 Yummy Candy, +1 Magic Hat"));
    if (auto* t = adsDescription.get())
        t->setText(limitTexts ? loc.text("sc_limit_des_ads", "+1 Guest, +20 Seconds") : loc.text("sc_violate_des_ads", "Continue"));
    if (auto* f = freeView.get()) f->setActive(false);
    if (auto* v = videoRewardBtn.get()) {
        v->setActive(true);
        if (auto* b = v->getComponent<engine::ui::Button>()) b->setInteractable(true);
    }
    if (auto* data = DataController::Loaded()) {
        if (tutorialSeen(*data, kFreeTutorialId)) {
            auto* ads = AdsController::Required("SecondChanceState");
            if (ads && ads->CanShowAds(adsName) && ads->IsRewardVideoAdsReady())
                if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->TrackAdShow(adsName);
        } else {
            if (auto* f = freeView.get()) f->setActive(true);
            // Marked and saved when the offer is shown, not when it is taken, so declining it uses
            // it up as well.
            OneTimeIds::Mark(data->gameData(), OneTimeKind::SecondChance, 0);
            data->SaveData();
            if (auto& engine = engine::Engine::current(); engine.hasPrefab(secondChanceTutorialPrefab))
                engine.instantiate(secondChanceTutorialPrefab, &gameObject());
            shouldFreeSecondChance = true;
        }
    }
    // Comes after the code that turns the video button on, so that it has the last word. The buy
    // button is set both ways, which brings it back if an earlier showing hid it.
    bool payable = !WouldPayForNothing();
    if (auto* b = buyButton.get()) b->setActive(payable);
    if (auto* v = videoRewardBtn.get(); v && !payable) v->setActive(false);
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(openClip);
    logRetryEvent("continues_show");
}

// The retry count is the parameter's name and the value is 1: with a count of 2 the event carries
// "2" = 1.
void SecondChanceState::logRetryEvent(const char* name) const {
    auto* controller = GameController::TryInstance();
    platform::Analytics::get().logEvent(name, {{std::to_string(controller ? controller->retryCount : 0), int64_t{1}}});
}

// Names the level by chapter and id, such as "2_15" for level 15 of chapter 2, or "0_0" without a
// level. Testers are left out.
void SecondChanceState::logLevelEvent(const char* name) const {
    if (FirebaseServiceController::IsTester()) return;
    const LevelData* level = currentLevel();
    std::string levelName = level ? std::to_string(level->chapter) + "_" + std::to_string(level->id) : "0_0";
    platform::Analytics::get().logEvent(name, {{"level_name", levelName}});
}

// A player who is short of gems is sent to the shop with answered_ still unset, so the offer can
// be bought after a top-up. A missing wallet also leaves the offer open.
void SecondChanceState::OnClickBuy() {
    if (answered_ || adPending_ || IsClosing()) return;
    if (WouldPayForNothing()) {
        engine::log("SecondChanceState: the last stop ends the level; nothing is sold");
        return;
    }
    auto wallet = Wallet::Loaded();
    if (!wallet) return;
    int price = GetRetryCost();
    if (!wallet->CanPay(Currency::Gem, price)) {
        if (auto* bar = CurrencyState::TryInstance())
            if (auto* shop = bar->Sub2StateMachine()) shop->switchState(screens::ShopPanel);
        return;
    }
    // Set before the gems are taken, so a second click cannot pay again while the panel closes.
    answered_ = true;
    if (price > 0) wallet->Take(Currency::Gem, price, kGemSource, CurrencyState::TryInstance());
    ActiveSecondChance(false);
    logRetryEvent("continues_gem");
}

void SecondChanceState::OnClickWatchAds() {
    if (answered_ || adPending_ || IsClosing() || WouldPayForNothing()) return;
    auto* ads = AdsController::Required("SecondChanceState");
    if (!ads) return;
    if (auto* v = videoRewardBtn.get())
        if (auto* b = v->getComponent<engine::ui::Button>()) b->setInteractable(false);
    // Set before the ad call: if a callback runs inside that call, its change to the flag is not
    // overwritten afterwards.
    adPending_ = true;
    engine::Weak<SecondChanceState> weak(this);
    ads->ShowVideoReward(
        [weak] {
            if (auto* s = weak.get(); s && !s->answered_) {
                // Claims the answer as soon as the reward arrives, though the grant waits in
                // rewardLater. A repeated reward callback then finds it taken and is ignored.
                s->answered_ = true;
                s->startRoutine(s->rewardLater());
            }
        },
        [weak] {
            // Lifts just the ad's hold on the other buttons. If the reward came first, answered_
            // keeps them blocked.
            if (auto* s = weak.get()) s->adPending_ = false;
        },
        kPlacement);
    if (!ads->IsShowingAd()) adPending_ = false;  // nothing shown: the offer stays as it is
}

// Waits in real time, which does not depend on the game's time scale, so the reward arrives even
// if game time stands still behind the panel.
engine::Routine SecondChanceState::rewardLater() {
    co_await engine::waitRealtime(kRewardDelaySeconds);
    if (auto* ads = AdsController::Required("SecondChanceState")) ads->OnWatchAdsCompleted(adsName);
    ActiveSecondChance(true);
}

// Moves the stored step out and clears the field before running it, so it runs once and may itself
// store a new one. The explicit null matters because a moved-from std::function has no defined
// content.
void SecondChanceState::OnClosed() {
    auto fn = std::move(afterClose_);
    afterClose_ = nullptr;
    if (fn) fn();
}

PlayState* SecondChanceState::findPlayState() const {
    return engine::Engine::current().findObjectOfType<PlayState>(true);
}

// The limit and the violation are tested separately because both can hold at once. On level 5 of
// chapter 1 with both, a purchase adds 3 guests and 60 seconds in the first block; granted then
// stops the second from adding them again.
void SecondChanceState::ActiveSecondChance(bool isAdsReward) {
    auto* controller = GameController::TryInstance();
    if (controller) {
        int guests = isAdsReward ? 1 : 3;
        int seconds = isAdsReward ? 20 : 60;
        bool granted = false;
        if (controller->LimitReach()) {
            controller->AddCustomerAndTime(guests, seconds);
            if (!isAdsReward) logLevelEvent("used_retry_hetkhach");
            granted = true;
        }
        if (controller->IsConditionViolate()) {
            // Guests and time are granted once per continue, as the offer's text promises.
            if (!overLevel1_20 && !granted) controller->AddCustomerAndTime(guests, seconds);
            if (!isAdsReward) {
                if (auto* play = findPlayState()) {
                    // With -1 the effects run even on an empty stock, so a bought continue does
                    // not depend on the player's own boosters. An ad reward does not get them.
                    play->OnClickMagicBtn(-1);
                    play->OnClickCandyBtn(-1);
                }
                logLevelEvent("used_retry_vipham_condition");
            }
            controller->SecondChance();
        }
        // Cleared after the grants, whichever of the two blocks ran.
        controller->waitForSecondChance = false;
    }
    afterClose_ = [] {
        if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnGamePlay));
    };
    Close();
}

// While the event's confirmation is open the offer stays unanswered, so backing out of it leaves
// the panel usable. The event id follows from the chapter: chapter 3 looks up 300003.
void SecondChanceState::OnClickClose() {
    if (answered_ || adPending_) return;
    const LevelData* level = currentLevel();
    auto* events = EventsController::Required("SecondChanceState");
    if (level && events && events->GetEventProgressById(level->chapter + 300000) && reputationConfirm) {
        engine::Weak<SecondChanceState> weak(this);
        reputationConfirm([weak] { if (auto* s = weak.get()) s->closeOffer(); });
        return;
    }
    closeOffer();
}

void SecondChanceState::closeOffer() {
    // The confirmation can come back after another answer was given; the first answer then stands
    // and the level is not ended.
    if (answered_) return;
    answered_ = true;
    afterClose_ = [] {
        // The controller is looked up when the panel has closed, not captured now, as it may have
        // gone by then.
        if (auto* controller = GameController::TryInstance()) controller->OnPlayerCloseSecondChancePanel();
    };
    Close();
}

}  // namespace game
