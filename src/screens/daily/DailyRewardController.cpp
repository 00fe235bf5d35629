/*
 * Runs the daily reward panel from opening to payout. Spawn puts a single copy on the panel layer,
 * start fills it from the saved prefs, and either claim button leads into closing, which records
 * the grants, moves the saved day, cycle position and count on, and then opens the reward panel.
 * That panel's callback starts bonusCheck, which either destroys this panel or presents the bonus
 * first. The prefs keys are shared with the day tiles, which read the cycle position to place
 * their tick and highlight.
 */
#include "screens/daily/DailyRewardController.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/tables/LevelDataController.h"
#include "data/tables/SkinDataController.h"
#include "data/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/panels/CurrencyState.h"
#include "screens/daily/DailyRewardElement.h"
#include "screens/PanelLayer.h"
#include "screens/panels/RewardPanel.h"
#include "screens/ScreenState.h"
#include "services/analytics/APIController.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {
constexpr const char* kLog = "DailyRewardController: ";
constexpr int kTiles = DailyRewardController::kBonusIndex + 1;

engine::Prefs& prefs() { return engine::Prefs::get(); }

// Works in place, so the caller hands in its own copy of the pack. skin1 and skin2 stay as they
// are; only quantities and the heart time grow.
void doublePack(Pack& pack) {
    pack.gem *= 2;
    pack.coin *= 2;
    pack.unlimitedHeartTime *= 2;
    for (auto& amount : pack.amounts) amount *= 2;
}
}  // namespace

// The day changes at local midnight, not 24 hours after a claim: a claim late on day 40 can be
// followed by another minutes later on day 41.
int DailyRewardController::today() { return Utils::LocalNow().dayOfYear; }

bool DailyRewardController::ShouldOpenDailyReward() {
    auto* levels = LevelDataController::Required("DailyRewardController");
    auto* data = DataController::Required("DailyRewardController");
    // Without loaded game data the answer is no, so the panel is not offered before the player's
    // progress can be judged.
    if (!levels || !data || !data->HasGameData()) return false;
    return levels->IsLevelCompleted(kUnlockHotel, kUnlockLevel) && prefs().getInt(kLastDayKey, kNeverClaimed) != today();
}

std::optional<Packs> DailyRewardController::ReadTable() {
    auto text = engine::Resources::get().loadText(kTable);
    if (!text) {
        engine::logError(std::string(kLog) + "no \"" + kTable + "\" table");
        return std::nullopt;
    }
    std::string error;
    auto table = Packs::Parse(*text, &error);
    // Eight packs are needed: indexes 0 to 6 for the cycle and 7 for the bonus. closing indexes
    // the table without further checks and relies on this one.
    if (!table || table->packs.size() < static_cast<size_t>(kTiles)) {
        engine::logError(std::string(kLog) + "\"" + kTable + "\" needs " + std::to_string(kTiles) + " packs" +
                         (error.empty() ? std::string() : ": " + error));
        return std::nullopt;
    }
    return table;
}

// Any negative count, kBonusReceived among them, reads as a full "30/30"; a count of 12 gives
// "12/30".
std::string DailyRewardController::BonusText(int count) {
    return count < 0 ? std::to_string(kBonusTarget) + "/" + std::to_string(kBonusTarget)
                     : std::to_string(count) + "/" + std::to_string(kBonusTarget);
}

void DailyRewardController::Spawn() {
    if (engine::Engine::current().findObjectOfType<DailyRewardController>()) return;  // one panel at a time
    auto& layer = PanelLayer::Find();
    auto& engine = engine::Engine::current();
    auto& object = engine.hasPrefab(kPrefab) ? engine.instantiate(kPrefab, &layer.gameObject())
                                             : layer.gameObject().createChild(kPrefab);
    // An instantiated prefab may already carry the component; only a bare object is built up here.
    if (!object.getComponent<DailyRewardController>()) Build(object);
    if (auto* api = APIController::TryInstance()) api->LogFunnel(FunnelType::Daily, true);
}

DailyRewardController& DailyRewardController::Build(engine::GameObject& panel) {
    // Declared before the first addComponent so that its scope covers the whole wiring; it ends on
    // return, when the fields below are set.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    panel.addComponent<engine::Animator>();
    auto& self = panel.addComponent<DailyRewardController>();
    // The listeners hold a weak reference and check it, so a click that arrives after the panel is
    // gone does nothing.
    engine::Weak<DailyRewardController> weak(self);
    panel.createChild("Title").addComponent<engine::ui::Text>("Daily Reward");
    auto& tiles = panel.createChild("Days");
    self.tilesRoot = tiles;
    // Runs to 8, so the last tile, "Day8" with index 7, is the one showing the bonus pack.
    for (int i = 0; i < kTiles; ++i)
        self.tiles.emplace_back(DailyRewardElement::Build(tiles.createChild("Day" + std::to_string(i + 1)), i));
    auto& bonus = panel.createChild("BonusPopup");
    self.bonusCountText = bonus.createChild("BonusCount").addComponent<engine::ui::Text>();
    self.barMask = bonus.createChild("BonusBar").addComponent<engine::ui::Image>("bonus_bar");
    self.bonusPopup = bonus;
    auto& plain = panel.createChild("DefaultPopup");
    plain.setActive(false);
    self.defaultPopup = plain;
    auto& claim = panel.createChild("ClaimButton");
    claim.addComponent<engine::ui::Button>().addClickListener([weak] { if (auto* p = weak.get()) p->OnClickClaim(); });
    self.claimButton = claim;
    auto& x2 = panel.createChild("ClaimX2Button");
    x2.addComponent<engine::ui::Button>().addClickListener([weak] { if (auto* p = weak.get()) p->OnclickClaimX2(); });
    self.claimX2Button = x2;
    if (auto* mask = self.barMask.get()) mask->setFillAmount(0);
    return self;
}

void DailyRewardController::start() {
    showButtons(true);
    const int count = prefs().getInt(kCountKey, 0);
    // A count of 12 fills the bar to 0.4. Once the bonus is received the count is -1, the target
    // is negative and bar returns without touching the fill.
    startRoutine(bar(0, static_cast<float>(count) / kBonusTarget));
    // The two popups exclude each other: the bonus popup shows while the bonus can still be
    // earned, the default one afterwards.
    if (auto* o = bonusPopup.get()) o->setActive(count != kBonusReceived);
    if (auto* o = defaultPopup.get()) o->setActive(count == kBonusReceived);
    if (auto* text = bonusCountText.get()) text->setText(BonusText(count));
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState(ScreenState::kAppear))
        animator->play(ScreenState::kAppear);
    // On the very first opening yesterday is stored, so the key stops reading as never claimed
    // while today's claim stays open.
    if (prefs().getInt(kLastDayKey, kNeverClaimed) == kNeverClaimed) {
        prefs().setInt(kLastDayKey, today() - 1);
        prefs().save();
    }
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(openClip);
    if (auto* currency = CurrencyState::TryInstance()) {
        currency->ChangeState(kBarState, true);
        barPushed_ = true;
    }
}

void DailyRewardController::showButtons(bool shown) {
    for (auto* b : {&claimButton, &claimX2Button})
        if (auto* o = b->get()) o->setActive(shown);
}

// The flag is cleared before the pop, so the currency bar is returned once per push even though
// closing or bonusCheck and later destroyPanel all call this.
void DailyRewardController::returnBar() {
    if (!std::exchange(barPushed_, false)) return;
    if (auto* currency = CurrencyState::TryInstance()) currency->ReturnToPreviousState();
}

void DailyRewardController::destroyPanel() {
    returnBar();
    engine::Engine::current().destroy(gameObject());
}

void DailyRewardController::OnClickClaim() {
    if (claiming_) return;  // one claim per panel
    // The day was already claimed, for example before this panel was opened: the button then just
    // closes the panel and grants nothing.
    if (prefs().getInt(kLastDayKey, kNeverClaimed) == today()) {
        destroyPanel();
        return;
    }
    // Set before the routine starts, so another tap, or an ad reward arriving later, finds the
    // claim taken.
    claiming_ = true;
    if (!FirebaseServiceController::IsTester())
        platform::Analytics::get().logEvent("lucky_wheel", {{"wheel_action", std::string("freespin_reward")}});
    showButtons(false);
    startRoutine(closing(false));
}

void DailyRewardController::OnclickClaimX2() {
    if (claiming_ || adAsked_) return;
    if (prefs().getInt(kLastDayKey, kNeverClaimed) == today()) {
        destroyPanel();
        return;
    }
    auto* ads = AdsController::Required("DailyRewardController");
    if (!ads) return;
    // Blocks a second ad request while one is pending. claiming_ stays false until the ad pays
    // out, so the plain claim button remains usable meanwhile.
    adAsked_ = true;
    engine::Weak<DailyRewardController> self(this);
    ads->ShowVideoReward(
        [self] {
            auto* panel = self.get();
            // Checked again because the panel may have been destroyed, or the plain claim taken,
            // while the ad was running.
            if (!panel || panel->claiming_) return;
            panel->claiming_ = true;
            if (auto* a = AdsController::Required("DailyRewardController")) a->OnWatchAdsCompleted(kAdPlacement);
            panel->showButtons(false);
            panel->startRoutine(panel->closing(true));
        },
        [self] {
            // Reopens the button for another ad request; nothing has been claimed on this path.
            if (auto* panel = self.get()) panel->adAsked_ = false;
        },
        kAdPlacement);
}

engine::Routine DailyRewardController::closing(bool doubled) {
    auto table = ReadTable();
    // Without a table nothing is recorded and the saved day is untouched, so today's claim remains
    // open.
    if (!table) {
        destroyPanel();
        co_return;
    }
    // A saved position outside the cycle is pulled back into 0 to 6 before it is used as an index;
    // a stored 9 pays the pack at 6.
    const int progress = std::clamp(prefs().getInt(kProgressKey, 0), 0, kCycleDays - 1);
    Pack pack = table->packs[static_cast<size_t>(progress)];
    if (doubled) doublePack(pack);
    // The grants are on the ledger before the day is marked claimed.
    const long long dayTicket = RewardPanel::RecordGrant(pack);
    int count = prefs().getInt(kCountKey, 0);
    // A doubled claim also counts twice: 29 becomes 31, which still meets the target of 30. A
    // received bonus (-1) is skipped and so cannot start counting again.
    if (count >= 0 && count < kBonusTarget) count += doubled ? 2 : 1;  // a count past the target stays due, unwrapped
    const bool bonusDue = count >= kBonusTarget;
    if (bonusDue) {
        bonus_ = table->packs[kBonusIndex];
        bonusTicket_ = RewardPanel::RecordGrant(bonus_);
        count = kBonusReceived;  // paid by the ledger from here on, whatever happens to the panel
        if (auto* skins = SkinDataController::Required("DailyRewardController"); skins && !skins->CheckUnlockUseSkin(kBonusOutfit))
            skins->UnlockUseSkin(kBonusOutfit);
    }
    prefs().setInt(kCountKey, count);
    // The position wraps: after the seventh pack (6) it returns to 0.
    prefs().setInt(kProgressKey, (progress + 1) % kCycleDays);
    prefs().setInt(kLastDayKey, today());
    prefs().save();
    // With a bonus due the panel stays up, because bonusCheck still has to fill its bar and play
    // the exit.
    if (!bonusDue) {
        if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState(ScreenState::kDisappear))
            animator->play(ScreenState::kDisappear);
        returnBar();
    }
    co_await engine::waitRealtime(kCloseWaitSeconds);
    if (!bonusDue)
        if (auto* root = tilesRoot.get()) root->setActive(false);
    engine::Weak<DailyRewardController> self(this);
    // The ticket names the ledger entry made above, so the reward panel shows that grant instead
    // of a new one. The second argument is true on the last day of the cycle.
    RewardPanel::Spawn(
        pack, progress == kCycleDays - 1,
        [self] {
            if (auto* panel = self.get()) panel->startRoutine(panel->bonusCheck());
        },
        true, true, kPanelAdName, kBoxLook, dayTicket);
    if (auto* data = DataController::Required("DailyRewardController")) data->SaveData();
}

// Runs from the day reward's callback. A ticket of 0 means closing recorded no bonus, so the panel
// can go at once.
engine::Routine DailyRewardController::bonusCheck() {
    if (bonusTicket_ == 0) {
        destroyPanel();
        co_return;
    }
    // Started as a separate routine so that it runs during the wait: at kBarSpeed 2 the fill takes
    // about half a second, and the text changes to "30/30" after a full one.
    startRoutine(bar(0, 1));
    co_await engine::waitRealtime(kBonusBarWaitSeconds);
    if (auto* text = bonusCountText.get()) text->setText(BonusText(kBonusReceived));
    co_await engine::waitRealtime(kBonusTextWaitSeconds);
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState(ScreenState::kDisappear))
        animator->play(ScreenState::kDisappear);
    returnBar();
    co_await engine::waitRealtime(kCloseWaitSeconds);
    engine::Weak<DailyRewardController> self(this);
    const long long ticket = std::exchange(bonusTicket_, 0);
    RewardPanel::Spawn(
        bonus_, true,
        [self] {
            // Written outside the weak check, so the received mark is saved even when this panel
            // no longer exists.
            prefs().setInt(kCountKey, kBonusReceived);
            prefs().save();
            if (auto* panel = self.get()) panel->destroyPanel();
        },
        true, true, kPanelAdName, kBoxLook, ticket);
}

// Advances t by twice the frame time and maps it, capped at 1, onto the range: towards 0.4, a t of
// 0.5 gives 0.2. The callers start from 0, so at t = 1 the fraction equals the target exactly and
// the loop ends.
engine::Routine DailyRewardController::bar(float from, float to) {
    if (to <= 0) co_return;
    float t = 0;
    while (true) {
        const float fraction = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
        if (auto* mask = barMask.get()) mask->setFillAmount(fraction);
        if (fraction >= to) co_return;
        t += kBarSpeed * static_cast<float>(engine::Engine::current().clocks().deltaTime);
        co_await engine::nextFrame();
    }
}

}  // namespace game
