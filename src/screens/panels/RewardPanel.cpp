/*
 * Carries a pack from the request to its payment. Spawn takes a ledger ticket and opens the panel
 * after a delay; Init lays out the tiles and starts the opening routine; a watched ad raises the
 * multiplier and lays the tiles out again. Claim, quit and destruction all go through grantOnce,
 * which pays and then strikes off the ticket. Ledger operations read the preference afresh, so the
 * stored entry, not the panel, decides whether a ticketed pack is still owed. PayPendingGrants
 * settles the entries that no existing panel holds.
 */
#include "screens/panels/RewardPanel.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/bus/MessageManager.h"
#include "data/Wallet.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/util/Math.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/util/JsonNumber.h"
#include "engine/storage/Localization.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/PanelLayer.h"
#include "screens/panels/RewardElement.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

constexpr const char* kLog = "RewardPanel: ";
constexpr int kBoostSlotDivisor = 1000000;
constexpr int kSecondsPerMinute = 60;
// Indexed by RewardPanel::Slot, with the boosters in the gap between 0 and 6. A label names the
// tile, its amount text and its claim props.
constexpr const char* kSlotLabels[RewardPanel::kSlotCount] = {"Gems",    "MoveSpeed",       "WorkSpeed", "GoldEarn", "Magic",
                                                              "Candy",   "UnlimitedEnergy", "Coins",     "Outfit"};

// Whole division keeps only the millions: id 4000012 gives slot 4, the Magic tile.
int boostSlot(int boostId) { return boostId / kBoostSlotDivisor; }
// Boosters sit between gems at 0 and unlimited time at 6. An id outside this range gets no tile
// and no claim effect; grant goes by the id alone.
bool isBoostSlot(int slot) { return slot >= 1 && slot <= 5; }

void send(ZubMessageType type) {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(type));
}

engine::ui::Button& addButton(engine::GameObject& parent, const char* name, std::function<void()> fn) {
    auto& button = parent.createChild(name).addComponent<engine::ui::Button>();
    button.addClickListener(std::move(fn));
    return button;
}

// Grants `pack` × m to the save: gems, coins, unlimited time (restamped also when 0), boosters.
void grant(const Pack& pack, int m) {
    auto& data = DataController::Instance();
    Wallet wallet(data);
    // Widened before the multiplication, so a large product is not cut to int: 1500000000 × 2
    // stays 3000000000.
    if (pack.gem > 0) wallet.Add(Currency::Gem, static_cast<long long>(pack.gem) * m, pack.id.c_str());
    if (pack.coin > 0) wallet.Add(Currency::Coin, static_cast<long long>(pack.coin) * m, pack.id.c_str());
    // The pack's time is added to what the player still has, summed in long long and then clamped
    // to int.
    data.SetUnlimitedHeartDuration(
        engine::clampToInt(data.UnlimitedHeartDuration() + static_cast<long long>(pack.unlimitedHeartTime) * m));
    for (size_t j = 0; j < pack.items.size() && j < pack.amounts.size(); ++j) {
        // A booster the save does not know is skipped alone; the rest of the pack is still paid.
        if (!data.gameData().GetBoost(pack.items[j])) {
            engine::logError(std::string(kLog) + "no booster " + std::to_string(pack.items[j]) + " in the save; not granted");
            continue;
        }
        data.AddBoost(pack.items[j], pack.amounts[j] * m);
    }
    data.SaveData();
}

// False also when the controller exists but holds no game data yet. Recording and paying both stop
// on it, since there is no save to pay into.
bool dataReady() {
    auto* data = DataController::Required("RewardPanel");
    return data && data->HasGameData();
}

}  // namespace

// ---- pending-grant ledger

struct RewardPanel::Ledger {
    // The entries that can be paid; any other is struck off the ledger with one log line.
    static nlohmann::json read() {
        auto text = engine::Prefs::get().getString(kPendingKey, "[]");
        // With exceptions switched off, broken text parses to a discarded value. That is not an
        // array, so it reads as an empty ledger.
        auto entries = nlohmann::json::parse(text, nullptr, false);
        if (!entries.is_array()) return nlohmann::json::array();
        nlohmann::json kept = nlohmann::json::array();
        for (auto& e : entries) {
            std::string problem = check(e);
            if (problem.empty()) kept.push_back(std::move(e));
            else engine::logError(std::string(kLog) + "a pending grant cannot be read (" + problem + "); dropped");
        }
        // Moving elements out does not shorten the source array, so a difference in size means
        // that something was dropped.
        if (kept.size() != entries.size()) write(kept);
        return kept;
    }
    // Why an entry cannot be paid, or empty: a positive whole ticket, a multiplier of 1 to
    // kMaxMultiplier and a pack whose amounts times the multiplier stay within int.
    static std::string check(const nlohmann::json& e) {
        if (!e.is_object()) return "not an object";
        auto ticket = e.contains("ticket") ? engine::JsonNumber::tryGet<long long>(e["ticket"]) : std::nullopt;
        // The next ticket is the largest + 1, so the largest is kept one below the limit.
        if (!ticket || *ticket <= 0 || *ticket == std::numeric_limits<long long>::max()) return "no ticket";
        // A missing multiplier counts as 1, while one that is present but unreadable is refused.
        auto m = e.contains("multiplier") ? engine::JsonNumber::tryGet<int>(e["multiplier"]) : std::optional(1);
        if (!m || *m < 1 || *m > kMaxMultiplier) return "bad multiplier";
        Pack pack;
        try {
            // The conversion throws on a missing or malformed pack, and the exception's text
            // becomes the reason for dropping the entry.
            pack = e.at("pack").get<Pack>();
        } catch (const std::exception& error) {
            return error.what();
        }
        // Covers each amount that grant multiplies. At multiplier 2 the largest that passes is
        // 1073741823, because 1073741824 × 2 is 2147483648, one past int.
        std::vector<int> amounts{pack.gem, pack.coin, pack.unlimitedHeartTime};
        amounts.insert(amounts.end(), pack.amounts.begin(), pack.amounts.end());
        for (int a : amounts)
            if (!std::in_range<int>(static_cast<long long>(a) * *m)) return "an amount too large";
        return {};
    }

    static void write(const nlohmann::json& entries) {
        auto& prefs = engine::Prefs::get();
        // An empty ledger is stored as no key at all, which read takes as "[]".
        if (entries.empty()) prefs.deleteKey(kPendingKey);
        else prefs.setString(kPendingKey, entries.dump());
        prefs.save();
    }
    static long long add(const Pack& pack) {
        auto entries = read();
        long long ticket = 1;
        // Entries 3 and 7 give ticket 8, and an empty ledger gives 1. A ticket is thus never 0,
        // the value that stands for no entry.
        for (const auto& e : entries) ticket = std::max(ticket, e.value("ticket", 0LL) + 1);
        // The multiplier starts at 1; setMultiplier raises it once an ad has been watched.
        entries.push_back({{"ticket", ticket}, {"multiplier", 1}, {"pack", pack}});
        write(entries);
        return ticket;
    }
    static void setMultiplier(long long ticket, int m) {
        // A ticket that is no longer in the ledger matches nothing, so the entries keep their
        // multipliers.
        auto entries = read();
        for (auto& e : entries)
            if (e.value("ticket", 0LL) == ticket) e["multiplier"] = m;
        write(entries);
    }
    static bool has(long long ticket) {
        for (const auto& e : read())
            if (e.value("ticket", 0LL) == ticket) return true;
        return false;
    }
    static void remove(long long ticket) {
        // Removing a ticket that is already gone leaves the other entries as they were.
        auto entries = read();
        nlohmann::json kept = nlohmann::json::array();
        for (auto& e : entries)
            if (e.value("ticket", 0LL) != ticket) kept.push_back(e);
        write(kept);
    }
};

void RewardPanel::PayPendingGrants() {
    if (!dataReady()) return;
    // Live panels pay their own tickets. If such an entry were paid here, a later ad could no
    // longer double it, because grantOnce skips the payment when the entry is gone.
    std::vector<long long> held;
    for (auto* panel : engine::Engine::current().findObjectsOfType<RewardPanel>(true))
        if (panel->ticket_ != 0) held.push_back(panel->ticket_);
    // The loop runs over its own copy of the ledger, so removing entries inside it does not
    // disturb the iteration.
    for (const auto& e : Ledger::read()) {
        const long long ticket = e.value("ticket", 0LL);
        if (std::find(held.begin(), held.end(), ticket) != held.end()) continue;
        Pack pack;
        try {
            pack = e.at("pack").get<Pack>();
        } catch (const std::exception& error) {
            engine::logError(std::string(kLog) + "a pending grant cannot be read: " + error.what());
            Ledger::remove(ticket);
            continue;
        }
        // Paid first and struck off after: a stop before the payment leaves the entry in the
        // ledger for a later run.
        grant(pack, e.value("multiplier", 1));
        Ledger::remove(ticket);
        engine::log(std::string(kLog) + "paid the pending grant of pack \"" + pack.id + "\"");
    }
}

// Counts the entries held by open panels too, after read has dropped those that cannot be paid.
size_t RewardPanel::PendingGrants() { return Ledger::read().size(); }

// ---- building

RewardPanel& RewardPanel::Build(engine::GameObject& panel) {
    // Must be created first: on an empty panel it becomes child 0, which open hides when no box
    // opening is asked for.
    auto& box = panel.createChild("BoxView");
    auto& loot = box.createChild("LootBox");
    loot.addComponent<engine::SkeletonAnimation>();
    auto& view = panel.createChild("RewardView");
    view.setActive(false);
    auto& row0 = view.createChild("Row0");
    auto& row1 = view.createChild("Row1");
    // Holds the tiles that are not in a row; ShowRewards moves them between here and the rows.
    auto& pool = view.createChild("Tiles");
    pool.setActive(false);
    std::vector<engine::Weak<RewardElement>> tiles;
    // Built in slot order, because rewardElements is indexed by slot.
    for (int slot = 0; slot < kSlotCount; ++slot)
        tiles.emplace_back(RewardElement::Build(pool.createChild(std::string(kSlotLabels[slot]) + "Tile"), kSlotLabels[slot]));
    engine::Engine::DeferAwake defer(engine::Engine::current());
    panel.addComponent<engine::Fsm>();
    auto& self = panel.addComponent<RewardPanel>();
    // The button listeners hold the panel weakly, so a press after it is gone does nothing.
    engine::Weak<RewardPanel> weak(self);
    auto& ad = addButton(view, "WatchAdButton", [weak] { if (auto* p = weak.get()) p->OnClickWatchAd(); });
    auto& claim = addButton(view, "ClaimButton", [weak] { if (auto* p = weak.get()) p->OnClickReceiveReward(); });
    self.rewardElements = tiles;
    self.rewardContainers = {engine::Weak<engine::GameObject>(row0), engine::Weak<engine::GameObject>(row1)};
    self.tilePool = pool;
    self.lootBox = loot;
    self.watchAdRewardBtn = ad.gameObject();
    self.claimBtn = claim.gameObject();
    return self;
}

std::string RewardPanel::TileText(int slot, int amount) {
    // Part minutes are dropped, so 150 gives "2m". An outfit shows a name and ignores the amount,
    // which is why ShowRewards passes 0 for it.
    if (slot == UnlimitedSlot) return std::to_string(amount / kSecondsPerMinute) + "m";
    if (slot == OutfitSlot) return engine::Localization::get().text("fremium_skin", "Fremium Skin");
    return "x" + std::to_string(amount);
}

long long RewardPanel::RecordGrant(const Pack& pack) { return dataReady() ? Ledger::add(pack) : 0; }

// Without shouldClaim the ticket is 0 and nothing is recorded. A ticket the caller already made is
// reused, since a second entry would pay the pack twice.
void RewardPanel::Spawn(const Pack& pack, bool shouldPlayReward, std::function<void()> onClose, bool shouldClaim,
                        bool canShowAds, const std::string& adsName, int skin, long long recorded) {
    // Recorded before anything else: the caller may have spent the pack's source already.
    const long long ticket = !shouldClaim ? 0 : recorded != 0 ? recorded : RecordGrant(pack);
    auto& layer = PanelLayer::Find();
    // The layer may be gone when the delay ends. Then no panel opens, and a recorded entry stays
    // in the ledger for PayPendingGrants.
    engine::Weak<PanelLayer> host(layer);
    layer.After(kSpawnDelaySeconds, [host, pack, shouldPlayReward, onClose = std::move(onClose), shouldClaim, canShowAds,
                                     adsName, skin, ticket]() mutable {
        auto* holder = host.get();
        if (!holder) return;
        auto& engine = engine::Engine::current();
        // Without a registered prefab an empty child is used. Build then adds the views to any
        // object that has no RewardPanel of its own.
        auto& object = engine.hasPrefab(kPrefab) ? engine.instantiate(kPrefab, &holder->gameObject())
                                                 : holder->gameObject().createChild(kPrefab);
        auto* panel = object.getComponent<RewardPanel>();
        if (!panel) panel = &Build(object);
        // From here on PayPendingGrants leaves this entry to the panel.
        panel->ticket_ = ticket;
        panel->Init(pack, std::move(onClose), shouldClaim, canShowAds, adsName, skin, shouldPlayReward);
    });
}

// ---- opening and tiles

bool RewardPanel::AdOffered() const {
    auto* ad = watchAdRewardBtn.get();
    return ad && ad->activeSelf();
}

void RewardPanel::showAdButton(bool shown) {
    if (auto* ad = watchAdRewardBtn.get()) ad->setActive(shown);
    // With no ad button beside it, the claim button moves to x 0 of its parent.
    if (auto* claim = claimBtn.get(); claim && !shown) claim->transform().localPosition.x = 0;
}

void RewardPanel::Init(const Pack& p, std::function<void()> close, bool shouldClaim, bool canShowAds,
                       const std::string& ads, int skin, bool shouldPlayReward) {
    onClose = std::move(close);
    adsName = ads;
    auto* adsController = AdsController::Required("RewardPanel");
    // The caller's wish, a controller, a ready video and the controller's consent for this adsName
    // must all hold, so adsName is set first.
    const bool offer = canShowAds && adsController && adsController->IsRewardVideoAdsReady() && adsController->CanShowAds(adsName);
    showAdButton(offer);
    if (offer)
        if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->TrackAdShow(adsName);
    for (auto& row : rewardContainers)
        if (auto* r = row.get()) r->setActive(false);
    // The multiplier and the pack must be in place before ShowRewards, which reads both.
    multiplier = 1;
    pack = p;
    ShowRewards();
    // A panel that only displays counts as already claimed, so no path through grantOnce pays it.
    hasClaimReward = !shouldClaim;
    lootBoxSkin = std::to_string(skin);
    opened_ = false;
    startRoutine(open(shouldPlayReward));
}

// With the box, the sound plays after 0.06 + 2.5 = 2.56 s and the state switches at 3.06 s.
// Without it, both come after 0.06 s.
engine::Routine RewardPanel::open(bool shouldPlayReward) {
    auto* audio = AudioController::TryInstance();
    if (shouldPlayReward) {
        co_await engine::waitRealtime(kTilesDelaySeconds);
        co_await engine::waitRealtime(kBoxSkinSeconds);
        if (auto* a = AudioController::TryInstance()) a->PlaySfx(boxOpenClip);
        co_await engine::waitRealtime(kBoxOpenSeconds);
    } else {
        if (gameObject().childCount() > 0) gameObject().child(0).setActive(false);  // the box view is not seen
        co_await engine::waitRealtime(kTilesDelaySeconds);
        if (audio) audio->PlaySfx(boxOpenClip);
    }
    if (auto* machine = getComponent<engine::Fsm>()) machine->switchState(size_t{1});
    // Set last, so IsOpen stays false during the waits.
    opened_ = true;
}

std::vector<RewardElement*> RewardPanel::ShownTiles() const {
    std::vector<RewardElement*> tiles;
    // Tiles destroyed since the layout are left out, so the result can be shorter than shown_.
    for (const auto& t : shown_)
        if (auto* tile = t.get()) tiles.push_back(tile);
    return tiles;
}

void RewardPanel::ShowRewards() {
    auto* pool = tilePool.get();
    // The layout starts from nothing on each call, because a watched ad runs it a second time: all
    // tiles are switched off and parked before any is filled.
    for (auto& t : rewardElements)
        if (auto* tile = t.get()) {
            tile->gameObject().setActive(false);
            if (pool) tile->gameObject().setParent(pool);
        }
    shown_.clear();
    auto fill = [this](int slot, int amount) {
        // A slot without a live tile is passed over, so shown_ holds only tiles that were filled,
        // in the order of the calls below.
        if (slot < 0 || slot >= static_cast<int>(rewardElements.size())) return;
        auto* tile = rewardElements[static_cast<size_t>(slot)].get();
        if (!tile) return;
        tile->Init(TileText(slot, amount));
        shown_.emplace_back(*tile);
    };
    const int m = multiplier;
    if (pack.gem > 0) fill(GemSlot, pack.gem * m);
    if (pack.coin > 0) fill(CoinSlot, pack.coin * m);
    if (pack.unlimitedHeartTime > 0) fill(UnlimitedSlot, pack.unlimitedHeartTime * m);
    for (size_t j = 0; j < pack.items.size() && j < pack.amounts.size(); ++j)
        if (pack.amounts[j] > 0 && isBoostSlot(boostSlot(pack.items[j]))) fill(boostSlot(pack.items[j]), pack.amounts[j] * m);
    if (pack.skin1 || pack.skin2) fill(OutfitSlot, 0);
    if (shown_.empty()) {
        engine::logWarning(std::string(kLog) + "pack \"" + pack.id + "\" has nothing to show");
        return;
    }
    const size_t n = shown_.size();
    // Four tiles stay in one row, with split equal to n. Five are split at 5 / 2 = 2, so two go to
    // the first row and three to the second.
    const size_t split = n >= static_cast<size_t>(kRowSplitAt) ? n / 2 : n;
    auto* row0 = rewardContainers[0].get();
    auto* row1 = rewardContainers[1].get();
    for (size_t i = 0; i < n; ++i) {
        auto* tile = shown_[i].get();
        auto* row = i < split ? row0 : row1;
        if (tile && row) tile->gameObject().setParent(row);
        // The first tile of a row has nothing before it to be added to, so the plus that Init
        // turned on is hidden again.
        if (tile && (i == 0 || i == split)) tile->HidePlusSign();
    }
    if (row0) row0->setActive(true);
    if (row1) row1->setActive(split < n);
}

// ---- the ad, the claim and the grant

void RewardPanel::OnClickWatchAd() {
    if (adShown_ || claimed_) return;  // one ad per panel
    // Marked before the request, so another press while the ad runs returns at the top.
    adShown_ = true;
    showAdButton(false);
    auto* ads = AdsController::Required("RewardPanel");
    if (!ads) return;
    // The ad can end after the panel is destroyed; the weak handle then makes the callback do
    // nothing.
    engine::Weak<RewardPanel> self(this);
    ads->ShowVideoReward(
        [self] {
            if (auto* panel = self.get()) panel->startRoutine(panel->doubleNextFrame());
        },
        [] {}, kPlacement);
}

engine::Routine RewardPanel::doubleNextFrame() {
    co_await engine::nextFrame();
    // Tested after the wait, because a claim may come in that frame and would already have paid at
    // the old multiplier.
    if (claimed_) co_return;
    if (auto* ads = AdsController::Required("RewardPanel")) ads->OnWatchAdsCompleted(adsName);
    multiplier = kAdMultiplier;
    // The ledger gets the new multiplier as well, so the doubled amount is paid even if this panel
    // never pays it: 50 gems become 100 on either path.
    if (ticket_ != 0) Ledger::setMultiplier(ticket_, multiplier);
    ShowRewards();
}

// Claim, quit and destruction may each call this, and the first call that finds a loaded save
// pays. Without one the flag stays false and the ledger entry stays, so a later call or lobby
// entry can still pay.
void RewardPanel::grantOnce() {
    if (hasClaimReward || !dataReady()) return;
    // Set ahead of the payment, so a call that arrives during it returns at once.
    hasClaimReward = true;
    // A ledger entry already struck off was paid by the ledger itself (a lobby entry in between).
    if (ticket_ == 0 || Ledger::has(ticket_)) ClaimReward();
    // Struck off after the payment, in the same order as PayPendingGrants. At 0 the panel no
    // longer counts as holding an entry.
    if (ticket_ != 0) {
        Ledger::remove(ticket_);
        ticket_ = 0;
    }
}

void RewardPanel::ClaimReward() { grant(pack, multiplier); }

void RewardPanel::OnClickReceiveReward() {
    if (claimed_) return;  // one claim per panel
    claimed_ = true;
    // The payment comes before the messages, the effect and the close action, so listeners run
    // after it and a failing close action cannot hold it back.
    grantOnce();
    send(ZubMessageType::OnDataChange);
    send(ZubMessageType::OnReceiveReward);
    spawnClaimEffect();
    if (onClose) {
        // The action is the caller's code. Its standard exceptions are logged here, so the closing
        // animation and closeLater still run.
        try {
            onClose();
        } catch (const std::exception& e) {
            engine::logError(std::string(kLog) + "the close action failed: " + e.what());
        }
    }
    // Only the first animator found is used; the loop ends there whether or not it has the state.
    for (auto* animator : gameObject().getComponentsInChildren<engine::Animator>())
        if (animator != nullptr) {
            if (animator->hasState("Disappear")) animator->play("Disappear");
            break;
        }
    startRoutine(closeLater());
}

engine::Routine RewardPanel::closeLater() {
    co_await engine::waitRealtime(kCloseDelaySeconds);
    // Destruction leads to onDestroy and grantOnce again, which returns at once if the claim has
    // paid.
    engine::Engine::current().destroy(gameObject());
}

void RewardPanel::spawnClaimEffect() {
    // Gems, coins and time fly a fixed number of props whatever the amount. Boosters fly one per
    // unit after the multiplier: 3 units doubled by an ad make 6. The conditions match those of
    // ShowRewards, so content without a tile gets no props.
    lastEffect.clear();
    if (pack.gem > 0) spawnEffect(GemSlot, kGemProps);
    if (pack.coin > 0) spawnEffect(CoinSlot, kCoinProps);
    if (pack.unlimitedHeartTime > 0) spawnEffect(UnlimitedSlot, kUnlimitedProps);
    for (size_t j = 0; j < pack.items.size() && j < pack.amounts.size(); ++j)
        if (pack.amounts[j] > 0 && isBoostSlot(boostSlot(pack.items[j])))
            spawnEffect(boostSlot(pack.items[j]), pack.amounts[j] * multiplier);
}

// The props rise from their tile and fade; each plays the reward sound as it lands.
void RewardPanel::spawnEffect(int slot, int count) {
    lastEffect.emplace_back(slot, count);
    auto& layer = PanelLayer::Find();
    // Copied into the callbacks because the props belong to the layer and outlive the panel: it
    // goes 0.2 s after the claim, while the first prop lasts 1 s.
    const std::string clip = rewardClip;
    for (int i = 0; i < count; ++i) {
        // Each prop ends 0.12 s after the one before. With four gem props, prop 0 ends at 2 × 0.5
        // = 1 s and prop 3 at 2 × (0.18 + 0.5) = 1.36 s.
        const double lead = 0.06 * i, flight = lead + 0.5;
        auto& prop = layer.gameObject().createChild(std::string(kSlotLabels[slot]) + "Prop");
        engine::Weak<engine::GameObject> weak(prop);
        layer.After(2 * flight, [weak, clip] {
            if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(clip);
            if (auto* p = weak.get()) engine::Engine::current().destroy(*p);
        });
    }
}

// A destruction that follows the quit finds the pack paid and adds nothing.
void RewardPanel::onApplicationQuit() { grantOnce(); }

// An unclaimed pack is paid here at the multiplier reached so far, without messages, effect or
// close action.
void RewardPanel::onDestroy() { grantOnce(); }

}  // namespace game
