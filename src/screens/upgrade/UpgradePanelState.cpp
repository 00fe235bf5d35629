/*
 * Builds and drives the panel where a player picks a hotel item, pays for its next level and waits
 * for, pays off or shortens the delivery. OnShow lists the current hotel's items as tiles and
 * starts openingSelection, which ends in OnClickElement except on the first level or when no tile
 * matches. OnClickElement starts the refresh routine, which reads the tile and sets the texts,
 * stat lines and buttons to match. Paying, finishing, the ad and the countdown in update() work on
 * the shared currentElement, and come back through OnClickElement when the tile's state has
 * changed. Coroutines and callbacks hold the panel and tiles weakly and look them up again after a
 * wait.
 */
#include "screens/upgrade/UpgradePanelState.h"

#include <cmath>
#include <cstdio>

#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/OneTimeIds.h"
#include "data/UpgradeDelivery.h"
#include "data/Utils.h"
#include "data/VipGate.h"
#include "data/Wallet.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ButtonEffect.h"
#include "screens/panels/CurrencyState.h"
#include "screens/shop/NoCoinPanel.h"
#include "screens/PanelLayer.h"
#include "screens/ScreenMachines.h"
#include "screens/upgrade/UpgradeElement.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

constexpr int kUpgradeMission = 2;
// Line up with positions 0 and 2 of the list "normal", "pressed", "disabled" that Build gives the
// pay button's ButtonEffect, so keep the two in step.
constexpr size_t kNormalMaterial = 0, kGreyMaterial = 2;
// Positions in progressSprites: fillStatPanel uses them to choose the bar's fill, so stats of one
// kind share a sprite.
constexpr int kSlotStatIndex = 0, kCostStatIndex = 1, kTimeStatIndex = 2;
// A machine without extra slots whose first count equals this value has its workTimes labelled as
// a bonus wait time instead of a work time.
constexpr int kBonusWaitMarker = -2;
constexpr const char* kCostSource = "upgrade_cost";
constexpr const char* kFinishSource = "upgrade_finishtime";

void setText(const engine::Weak<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->setText(text);
}

void setActive(const engine::Weak<engine::GameObject>& o, bool active) {
    if (auto* object = o.get()) object->setActive(active);
}

// %g drops trailing zeros, so 3.0 reads "3" and 2.5 reads "2.5". It keeps six significant digits,
// so values of a million and up turn to exponent form.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

template <class T>
std::vector<float> floats(const std::vector<T>& values) {
    return std::vector<float>(values.begin(), values.end());
}

// Bounds-checked read that gives the fallback for an index outside the table. The negative test
// comes before the cast, which would turn -1 into a huge size_t. Callers rely on this for level -
// 1 and for tables shorter than the level asked for.
template <class T>
T at(const std::vector<T>& values, int index, T fallback = T{}) {
    return index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)] : fallback;
}

engine::GameObject& group(engine::GameObject& parent, const char* name) { return parent.createChild(name); }

engine::ui::Text& textUnder(engine::GameObject& parent, const char* name) {
    return parent.createChild(name).addComponent<engine::ui::Text>();
}

engine::ui::Button& buttonUnder(engine::GameObject& parent, const char* name, std::function<void()> fn) {
    auto& o = parent.createChild(name);
    o.addComponent<engine::ui::Image>();
    auto& button = o.addComponent<engine::ui::Button>();
    button.addClickListener(std::move(fn));
    return button;
}

std::shared_ptr<LevelData> currentLevel() {
    auto* levels = LevelDataController::Required("UpgradePanelState");
    return levels ? levels->currentLevel : nullptr;
}

}  // namespace

// Rounds up, so a wait above zero costs at least one gem: 2.5 times kFinishSecondsPerGem costs 3.
// The label and the charge both use this function, which keeps them on the same rule.
int UpgradePanelState::FinishPrice(float waitSeconds) {
    if (waitSeconds <= 0) return 0;
    return static_cast<int>(std::ceil(static_cast<double>(waitSeconds) / kFinishSecondsPerGem));
}

// ---- building

UpgradePanelState& UpgradePanelState::Build(engine::GameObject& state) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<UpgradePanelState>();
    engine::Weak<UpgradePanelState> weak(self);
    // Turns a member function into a click listener. It captures the weak reference by value, so a
    // click that comes after the panel is destroyed does nothing.
    auto on = [weak](void (UpgradePanelState::*fn)()) {
        return [weak, fn] { if (auto* s = weak.get()) (s->*fn)(); };
    };
    self.hotelTittle = textUnder(state, "HotelTitle");
    auto& list = group(state, "List");
    self.activeUpgradePanel = list;
    self.listContent = list.createChild("Content");
    self.machineTittle = textUnder(state, "ItemName");
    auto& background = group(state, "UpgradeBackground");
    self.upgradeBackground = background;
    auto& images = group(state, "ItemImgPanel");
    self.itemImgPanel = images;
    self.currentItemImage = images.createChild("CurrentItemImage").addComponent<engine::ui::Image>();
    self.arrowUpgrade = images.createChild("ArrowUpgrade");
    self.nextItemImage = images.createChild("NextItemImage").addComponent<engine::ui::Image>();
    // Child names count from 1 (StatLine1, Stat1, Now1, Next1) while the stats array counts from
    // 0. The lines start hidden and fillStatPanel shows those it fills.
    for (int i = 0; i < kStatLines; ++i) {
        const auto n = std::to_string(i + 1);
        auto& line = state.createChild("StatLine" + n);
        auto& s = self.stats[static_cast<size_t>(i)];
        s.panel = line;
        s.label = textUnder(line, ("Stat" + n).c_str());
        s.current = textUnder(line, ("Now" + n).c_str());
        s.arrow = line.createChild("Arrow");
        s.next = textUnder(line, ("Next" + n).c_str());
        line.setActive(false);
    }
    self.durationText = textUnder(state, "Duration");

    auto& pay = group(state, "UpgradeBtnPanel");
    self.upgradeBtnPanel = pay;
    auto& payButton = buttonUnder(pay, "UpgradeButton", on(&UpgradePanelState::OnClickUpgrade));
    payButton.gameObject().addComponent<ButtonEffect>(std::vector<std::string>{"normal", "pressed", "disabled"});
    self.upgradeBtn = payButton.gameObject();
    self.coinIcon = pay.createChild("CoinIcon");
    self.coinText = textUnder(pay, "Coins");
    auto& gems = pay.createChild("GemUpgradePanel");
    self.gemUpgradePanel = gems;
    self.gemText = textUnder(gems, "Gems");

    auto& finish = group(state, "UpgradeBtnFinishPanel");
    self.upgradeBtnFinishPanel = finish;
    self.deliverText = textUnder(finish, "Delivery");
    self.waitTime = textUnder(finish, "WaitTime");
    auto& finishButton = buttonUnder(finish, "FinishButton", on(&UpgradePanelState::OnClickFinish));
    finishButton.gameObject().addComponent<ButtonEffect>(std::vector<std::string>{}, false);  // a press scales it only
    self.gemTextFinish = textUnder(finishButton.gameObject(), "FinishPrice");
    self.watchAdButton = buttonUnder(finish, "WatchAdButton", on(&UpgradePanelState::OnClickWatchAd)).gameObject();

    auto& done = group(state, "UpgradeBtnDonePanel");
    self.upgradeBtnDonePanel = done;
    textUnder(done, "TopLevel").setText(engine::Localization::get().text("max_level", "Top level"));
    self.vipIcon = buttonUnder(state, "VipButton", on(&UpgradePanelState::OnClickVIP)).gameObject();
    buttonUnder(state, "CloseButton", on(&UpgradePanelState::OnClickClose));
    // All three button groups start hidden; refresh later shows exactly one of them for the
    // selected tile.
    for (auto* o : {&pay, &finish, &done}) o->setActive(false);
    self.SetBarState(std::string(kBarState));
    return self;
}

// Replaces the tiles with those of the given hotel. Earlier entries in elements refer to the old
// tiles, so rebuildElements has to run afterwards, as OnShow does.
void UpgradePanelState::buildList(int hotel) {
    auto* content = listContent.get();
    auto* hotels = HotelDataController::Required("UpgradePanelState");
    if (!content || !hotels) return;
    auto& engine = engine::Engine::current();
    // Detaching the child is what lowers childCount and ends the loop, whatever moment destroy
    // takes effect. Going from the last child keeps the remaining indices valid.
    while (content->childCount() > 0) {
        auto& old = content->child(content->childCount() - 1);
        old.setParent(nullptr);
        engine.destroy(old);
    }
    // Recorded before the table lookup, so a hotel without a table leaves an empty list that
    // OnShow keeps until the hotel changes.
    currentWorldIndex = hotel;
    auto* table = hotels->GetHotelDataById(hotel);
    if (!table) return;
    // One counter runs through all the groups, so each elementID is unique in the list: with 2
    // rooms and 3 machines, the first ingredient gets 5. A null item uses up no number.
    int index = 0;
    auto add = [&](const ItemData* item, IdType type) {
        if (item) UpgradeElement::Build(content->createChild("Tile"), *item, type, index++);
    };
    // The order of these groups sets both the order of the tiles and their numbers, and so decides
    // which item is tile 0, the default selection.
    for (const auto& room : table->rooms) add(room.get(), IdType::RestRoom);
    for (const auto& machine : table->machines) add(machine.get(), IdType::Machine);
    for (const auto& ingredient : table->ingredients) add(ingredient.get(), IdType::Ingredient);
    add(table->tipData.get(), IdType::Tip);
    // Each tile's button is named after its item, as a player reads it.
    for (size_t i = 0; i < content->childCount(); ++i)
        if (auto* tile = content->child(i).getComponent<UpgradeElement>())
            content->child(i).setName(tile->elementName.empty() ? "Item " + std::to_string(tile->id) : tile->elementName);
}

void UpgradePanelState::rebuildElements() {
    // Collects references to the tiles that stand under the list now, skipping children without an
    // UpgradeElement. The lookups by elementID and by item id search this vector, not the scene.
    elements.clear();
    if (auto* content = listContent.get())
        for (size_t i = 0; i < content->childCount(); ++i)
            if (auto* tile = content->child(i).getComponent<UpgradeElement>()) elements.emplace_back(*tile);
}

// ---- shown and hidden

void UpgradePanelState::OnShow() {
    // The flag stops a second OnShow without an OnHide between them from subscribing twice. With
    // no bus yet it stays false, so the next OnShow tries again.
    if (auto* bus = MessageManager::TryInstance(); bus && !subscribed_) {
        messages_.Add(*bus, ZubMessageType::OnBuyIAP, *this);
        subscribed_ = true;
    }
    // OnHide drops the running tasks, and finishLater, which clears finishing_, may be among them.
    // Without this reset the Finish and ad buttons could stay dead after reopening.
    adPending_ = finishing_ = false;
    auto level = currentLevel();
    // Without a current level the panel falls back to hotel 1.
    const int hotel = level ? level->chapter : 1;
    // Tiles are kept between openings and built anew only when the hotel has changed.
    if (currentWorldIndex != hotel) buildList(hotel);
    rebuildElements();
    if (auto* hotels = HotelDataController::Required("UpgradePanelState"))
        if (auto* table = hotels->GetHotelDataById(hotel)) setText(hotelTittle, table->hotelName);
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(openClip);
    // Cleared first, so an empty list leaves no selection from the last opening. Tile 0 is only a
    // starting value, which openingSelection replaces when it selects a tile.
    currentElement = {};
    if (auto* first = GetElement(0)) currentElement = *first;
    const bool showItem = !levelIsFirst();
    setActive(upgradeBackground, showItem);
    if (auto* name = machineTittle.get()) name->gameObject().setActive(showItem);
    setActive(itemImgPanel, showItem);
    tasks_.push_back(openingSelection());
    updateVipBadge();
}

void UpgradePanelState::OnHide() {
    // Clearing the flag together with the subscriptions lets the next OnShow subscribe again.
    messages_.Clear();
    subscribed_ = false;
    // Ends a refresh that may still be waiting for its tile, so it cannot write to the widgets
    // after the panel is hidden.
    stopAllRoutines();
    tasks_.clear();
    if (auto* h = hint.get()) engine::Engine::current().destroy(*h);
    hint = {};
}

std::string UpgradePanelState::CloseTo() const { return shouldCloseToPlayPanel ? screens::PlayPanelState : ""; }

void UpgradePanelState::OnClickClose() { Close(); }

void UpgradePanelState::OnClickVIP() {
    if (auto* bar = CurrencyState::TryInstance())
        if (auto* vip = bar->popUpVipMember.get()) vip->setActive(true);
}

void UpgradePanelState::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnBuyIAP) updateVipBadge();
}

void UpgradePanelState::updateVipBadge() {
    setActive(vipIcon, VipOfferOpen() && !levelIsFirst());
}

// With no current level this is false, so the panel behaves as on a later level and shows its item
// parts.
bool UpgradePanelState::levelIsFirst() const {
    auto level = currentLevel();
    return level && level->id == 1;
}

// Chooses what the panel opens on, after a short wait: no purchase controls on the first level,
// the recommended item if there is one, otherwise tile 0.
engine::Task<void> UpgradePanelState::openingSelection() {
    engine::Weak<UpgradePanelState> self(this);
    co_await engine::delay(kOpenWaitMs);
    // The panel may have been destroyed or hidden during the wait. The weak reference must be
    // tested first, because IsShown is a member call on this object.
    if (!self.get() || !IsShown()) co_return;
    if (levelIsFirst()) {
        for (auto* o : {&upgradeBtnPanel, &upgradeBtnFinishPanel})
            setActive(*o, false);
        for (auto& s : stats) setActive(s.panel, false);
        co_return;
    }
    auto level = currentLevel();
    auto* hotels = HotelDataController::Required("UpgradePanelState");
    auto* data = DataController::Required("UpgradePanelState");
    std::optional<std::array<int, 2>> recommended;
    if (level && hotels && data && data->HasGameData())
        recommended = hotels->GetUpgradeProgress(level->chapter, level->id, data->gameData().items);
    // Without a recommendation, tile 0 is selected and then refreshed once more after a second
    // wait, with the same check that the panel is still there and shown.
    if (!recommended) {
        OnClickElement(0);
        co_await engine::delay(kOpenWaitMs);
        if (self.get() && IsShown()) OnClickElement(0);
        co_return;
    }
    const int itemId = (*recommended)[0], itemLevel = (*recommended)[1];
    // The pointers data and hotels are not null here, because recommended is filled only behind
    // that test. The hint appears when MarkUpgradeHint accepts this item and level, and SaveData
    // then stores the changed game data.
    if (OneTimeIds::MarkUpgradeHint(data->gameData(), itemId, itemLevel)) {
        auto& engine = engine::Engine::current();
        auto& made = engine.hasPrefab(upgradeTutorialPrefab) ? engine.instantiate(upgradeTutorialPrefab, &gameObject())
                                                             : gameObject().createChild(upgradeTutorialPrefab);
        // Text is added only when the object brings none of its own. For an unknown item 12 and
        // level 3 the fallback reads "Recommended: 12 to level 3".
        if (!made.getComponent<engine::ui::Text>()) {
            const auto* item = hotels->GetItemDataById(itemId);
            made.addComponent<engine::ui::Text>(engine::Localization::get().text("upgrade_hint", "Recommended") + ": " +
                                                (item ? item->name : std::to_string(itemId)) + " to level " +
                                                std::to_string(itemLevel));
        }
        hint = made;
        data->SaveData();
    }
    SelectElementWithId(itemId);
}

// ---- tiles

UpgradeElement* UpgradePanelState::GetElement(int elementID) const {
    // Entries whose tile has been destroyed are passed over. An unknown elementID gives null,
    // which refresh treats as a tile still to come.
    for (const auto& e : elements)
        if (auto* tile = e.get(); tile && tile->elementID == elementID) return tile;
    return nullptr;
}

void UpgradePanelState::OnClickElement(int elementID) {
    // Only one refresh may run: an older one could still be waiting for its tile and would later
    // overwrite the newer selection.
    if (refresh_.running()) stopRoutine(refresh_);
    refresh_ = startRoutine(refresh(elementID));
}

// Searches by item id, whereas OnClickElement takes the tile's elementID. If no tile matches, the
// selection stays as it is; if several do, the last one wins, because each click replaces the
// refresh before it.
void UpgradePanelState::SelectElementWithId(int itemId) {
    for (const auto& e : elements)
        if (auto* tile = e.get(); tile && tile->id == itemId) OnClickElement(tile->elementID);
}

// Lets late callbacks, such as the end of an ad, update the panel without pulling the player back
// to a tile they have left.
void UpgradePanelState::RefreshIfSelected(int elementID) {
    auto* selected = currentElement.get();
    if (selected && selected->elementID == elementID) OnClickElement(elementID);
}

engine::Routine UpgradePanelState::refresh(int elementID) {
    UpgradeElement* tile = GetElement(elementID);
    // Looks again each frame until the tile exists. For an elementID that never appears, the
    // routine waits until another click or OnHide stops it.
    while (!tile) {
        co_await engine::nextFrame();
        tile = GetElement(elementID);
    }
    currentElement = *tile;
    tile->InitiateElement();
    setText(machineTittle, tile->ElementName());
    // Hiding all lines and resetting nextStat_ go together: fillStatPanel hands out lines from 0
    // again, and lines this item does not need stay hidden.
    for (auto& s : stats) setActive(s.panel, false);
    nextStat_ = 0;
    engine::logDebug("id " + std::to_string(tile->id) + "-" + tile->ElementName());
    // Levels count from 1 and tables from 0. At level 2, index level - 1 = 1 holds the present
    // value, and index level = 2 holds the value, price and duration for reaching level 3.
    const int level = tile->Level(), maxLevel = tile->MaxLevel();
    const bool upgradable = level < maxLevel;
    setActive(coinIcon, upgradable);
    fillStats(*tile, level, maxLevel);
    const auto* item = tile->Item();
    auto& loc = engine::Localization::get();
    const bool vip = IsVipMember();
    if (upgradable && item) {
        setText(coinText, std::to_string(at(item->upgradePrices, level)));
        setText(gemText, std::to_string(at(item->upgradeGem, level)));
        setActive(gemUpgradePanel, at(item->upgradeGem, level) > 0);
        setText(durationText, loc.text("duration", "Duration") + " " +
                                  (vip ? std::string("0:00:00") : Utils::FormatTime(at(item->upgradeDuration, level))));
        if (auto* effect = upgradeBtn.get() ? upgradeBtn.get()->getComponent<ButtonEffect>() : nullptr) {
            effect->SetMaterial(kNormalMaterial);
            effect->SetInteractable(true);
        }
        // The full length of the wait, which update() divides by to size the bar. The other branch
        // sets it to 0, which makes update() return early.
        maxWaitTime = static_cast<float>(UpgradeDelivery::WaitOf(*item, level));
        setActive(arrowUpgrade, true);
        if (auto* next = nextItemImage.get()) {
            next->gameObject().setActive(true);
            next->setSprite(at(tile->elementSprites, level));
        }
    } else {
        setActive(gemUpgradePanel, false);
        setText(durationText, "");
        if (auto* effect = upgradeBtn.get() ? upgradeBtn.get()->getComponent<ButtonEffect>() : nullptr) {
            effect->SetMaterial(kGreyMaterial);
            effect->SetInteractable(false);
        }
        maxWaitTime = 0;
        setActive(arrowUpgrade, false);
        if (auto* next = nextItemImage.get()) next->gameObject().setActive(false);
    }
    if (auto* current = currentItemImage.get()) current->setSprite(at(tile->elementSprites, level - 1));
    // Goes over all the tiles, not just the new one, so that the previous selection is switched
    // off.
    for (const auto& e : elements)
        if (auto* other = e.get()) other->Select(other == tile);
    // Either sign is enough: the tile's own countdown, or a delivery that UpgradeDelivery still
    // holds as pending when the countdown shows nothing.
    const bool delivering = tile->WaitTime > 0 || UpgradeDelivery::IsPending(tile->id);
    setText(deliverText, delivering ? loc.text("upgrading_des", "Item is being delivered")
                                    : loc.text("to_be_upgrade_des", "Item will be delivered in"));
    // The three conditions exclude each other. At level 2 of 5 the pay group shows, or the finish
    // group during a delivery; at level 5 of 5 only the top-level group shows.
    setActive(upgradeBtnPanel, upgradable && !delivering);
    setActive(upgradeBtnFinishPanel, upgradable && delivering);
    setActive(upgradeBtnDonePanel, !upgradable);
    setActive(upgradeBackground, upgradable && !levelIsFirst());
    setText(gemTextFinish, loc.text("finish", "Finish") + " " + std::to_string(FinishPrice(tile->WaitTime)) + " gems");
    showAdButton(*tile);
    co_await engine::nextFrame();
}

// Offers the ad only while the tile is counting down, an ad is ready and allowed, and none is
// pending. A show is tracked each time a refresh displays the button, not once per opening.
void UpgradePanelState::showAdButton(UpgradeElement& tile) {
    auto* ads = AdsController::Required("UpgradePanelState");
    const bool shown = !adPending_ && ads && ads->IsRewardVideoAdsReady() && ads->CanShowAds(adsName) && tile.WaitTime > 0;
    setActive(watchAdButton, shown);
    if (shown)
        if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->TrackAdShow(adsName);
}

// Picks the stat tables by item type. Lines are taken in call order, so the order of the calls is
// the order on screen.
void UpgradePanelState::fillStats(UpgradeElement& tile, int level, int maxLevel) {
    auto* hotels = HotelDataController::Required("UpgradePanelState");
    if (!hotels) return;
    switch (tile.idType) {
        case IdType::RestRoom:
            if (auto* room = hotels->GetRoomDataById(tile.id))
                fillStatPanel("order_wait_time|Order wait time", StatType::Patience, floats(room->ordersWaitTime), kTimeStatIndex,
                              level, maxLevel);
            break;
        case IdType::Machine: {
            auto* machine = hotels->GetMachineDataById(tile.id);
            if (!machine) break;
            // Judged by the top level, so a machine that gains slots only later shows the line
            // from the start: counts 1, 1, 2 show it, while 1, 1, 1 do not.
            const bool slots = at(machine->count, maxLevel - 1) > 1;
            if (slots) fillStatPanel("slot|Slot", StatType::Slot, floats(machine->count), kSlotStatIndex, level, maxLevel);
            const bool bonusWait = !slots && at(machine->count, 0) == kBonusWaitMarker;
            if (at(machine->activeTimes, maxLevel - 1) > 0)
                fillStatPanel("active_time|Active Time", StatType::ProductionTime, machine->activeTimes, kTimeStatIndex, level,
                              maxLevel);
            if (at(machine->workTimes, 0) > 0)
                fillStatPanel(bonusWait ? "wait_time|Bonus wait time" : "work_time|Work time",
                              bonusWait ? StatType::Patience : StatType::ProductionTime, machine->workTimes, kTimeStatIndex,
                              level, maxLevel);
            // Only the first linked ingredient gives a cost line, because of the break. Testing
            // both sizes keeps the paired lists in range when their lengths differ.
            for (size_t i = 0; i < tile.additionalIds.size() && i < tile.additionalIdTypes.size(); ++i)
                if (tile.additionalIdTypes[i] == IdType::Ingredient) {
                    if (auto* ingredient = hotels->GetIngredientById(tile.additionalIds[i]))
                        fillStatPanel("cost|Cost", StatType::Cost, floats(ingredient->golds), kCostStatIndex, level, maxLevel);
                    break;
                }
            break;
        }
        case IdType::Ingredient:
            if (auto* ingredient = hotels->GetIngredientById(tile.id))
                fillStatPanel("cost|Cost", StatType::Cost, floats(ingredient->golds), kCostStatIndex, level, maxLevel);
            break;
        case IdType::Tip: {
            auto level0 = currentLevel();
            // Tips are looked up by hotel, not by the tile's id, and hotel 1 stands in when there
            // is no current level.
            if (auto* tips = hotels->GetTipDataByHotelId(level0 ? level0->chapter : 1)) {
                fillStatPanel("green_tip|Green Tip", StatType::Cost, floats(tips->greenTips), kCostStatIndex, level, maxLevel);
                fillStatPanel("yellow_tip|Yellow Tip", StatType::Cost, floats(tips->yellowTips), kCostStatIndex, level, maxLevel);
            }
            break;
        }
    }
}

// `label` is "key|fallback".
void UpgradePanelState::fillStatPanel(const std::string& label, StatType icon, const std::vector<float>& values,
                                      int statTypeIndex, int level, int maxLevel) {
    // Stats beyond kStatLines are dropped, and an empty table returns before it takes a line. That
    // test also protects the front() and back() calls below.
    if (nextStat_ >= kStatLines || values.empty()) return;
    auto& s = stats[static_cast<size_t>(nextStat_++)];
    // "slot|Slot" gives the key "slot" and the fallback "Slot". Without a bar, npos + 1 wraps to
    // 0, so the whole label serves as both.
    const auto bar = label.find('|');
    setActive(s.panel, true);
    setText(s.label, engine::Localization::get().text(label.substr(0, bar), label.substr(bar + 1)));
    s.icon = iconDictionary[icon];
    s.fillSprite = at(progressSprites, statTypeIndex);
    const bool more = level < maxLevel;
    setActive(s.arrow, more);
    if (auto* next = s.next.get()) next->gameObject().setActive(more);
    const float now = at(values, level - 1), first = values.front(), last = values.back();
    setText(s.current, number(now));
    // At the top level there is a single bar, measured against the larger of the first and present
    // values. A rise from 10 to 20 fills it; a fall from 10 to 4 gives 0.4 of it. The test avoids
    // dividing by zero.
    if (!more) {
        s.currentWidth = std::max(now, first) > 0 ? now / std::max(now, first) * statBarWidthDefault : 0;
        s.upgradeWidth = 0;
        s.mirrored = false;
        return;
    }
    const float next = at(values, level);
    setText(s.next, number(next));
    s.mirrored = first > at(values, maxLevel - 1);  // a falling stat, such as a work time
    const float base = s.mirrored ? first : last;
    // The longer width goes to upgradeWidth in both directions. Rising 10, 20, 40 at level 1 gives
    // 10/40 = 0.25 and 20/40 = 0.5. Falling 10, 8, 5 at level 1 swaps the two values and gives
    // 8/10 = 0.8 and 10/10 = 1.
    s.currentWidth = base > 0 ? (s.mirrored ? next : now) / base * statBarWidthDefault : 0;
    s.upgradeWidth = base > 0 ? (s.mirrored ? now : next) / base * statBarWidthDefault : 0;
}

void UpgradePanelState::update() {
    auto* tile = currentElement.get();
    // Nothing to count down without a waiting tile, and the test on maxWaitTime keeps the division
    // below away from zero.
    if (!tile || tile->WaitTime <= 0 || maxWaitTime <= std::numeric_limits<float>::min()) return;
    setText(waitTime, Utils::FormatTimeSecond(static_cast<int>(std::floor(tile->WaitTime))));
    // The bar shrinks with the time left: 30 of 120 seconds give a quarter of the default width.
    // The price label below falls along with it.
    waitBarWidth = upgradeBarWidthDefault * tile->WaitTime / maxWaitTime;
    setText(gemTextFinish, engine::Localization::get().text("finish", "Finish") + " " + std::to_string(FinishPrice(tile->WaitTime)) + " gems");
}

// ---- paying, finishing and the ad

bool UpgradePanelState::SelectedPrice(int& coins, int& gems) const {
    // Returns false for a missing, locked or top-level item and then leaves coins and gems
    // untouched, so callers must check the result before using them.
    auto* tile = currentElement.get();
    const auto* item = tile ? tile->Item() : nullptr;
    if (!item || !tile->isUnlocked || tile->Level() >= tile->MaxLevel()) return false;
    coins = at(item->upgradePrices, tile->Level());
    gems = at(item->upgradeGem, tile->Level());
    return true;
}

bool UpgradePanelState::openShop() {
    auto* machines = engine::Engine::current().findObjectOfType<ScreenMachines>();
    if (!machines) return false;
    machines->Sub2().switchState(screens::ShopPanel);
    return true;
}

void UpgradePanelState::OnClickUpgrade() {
    auto* tile = currentElement.get();
    auto* data = DataController::Required("UpgradePanelState");
    int coins = 0, gems = 0;
    // The price of the tile the player sees selected, once per delivery.
    if (!tile || !data || !data->HasGameData() || UpgradeDelivery::IsPending(tile->id) || !SelectedPrice(coins, gems)) return;
    Wallet wallet(*data);
    // Both currencies are checked before either is taken, so a purchase that falls short costs
    // nothing here. Missing gems open the shop; missing coins open the dialog below.
    if (!wallet.CanPay(Currency::Gem, gems)) {
        openShop();
        return;
    }
    if (!wallet.CanPay(Currency::Coin, coins)) {
        auto& layer = PanelLayer::Find();
        auto& engine = engine::Engine::current();
        auto& dialog = engine.hasPrefab(noCoinPanelPrefab) ? engine.instantiate(noCoinPanelPrefab, &layer.gameObject())
                                                           : layer.gameObject().createChild(noCoinPanelPrefab);
        auto* panel = dialog.getComponent<NoCoinPanel>();
        if (!panel) panel = &NoCoinPanel::Build(dialog);
        engine::Weak<UpgradePanelState> self(this);
        engine::Weak<UpgradeElement> chosen(*tile);
        // The dialog gets only the shortfall in coins: a price of 500 with 320 in hand passes 180.
        // When its callback runs, the selection may have moved, so the tile chosen at the press is
        // put back before Upgrade().
        panel->SetPopup(
            [self, chosen] {
                auto* s = self.get();
                if (s && chosen.get()) {
                    s->currentElement = chosen;
                    s->Upgrade();
                }
            },
            coins - data->Coin(), kCostSource, nullptr, engine::Localization::get().text("upgrade", "Upgrade"), gems);
        return;
    }
    auto* bar = CurrencyState::TryInstance();
    wallet.Take(Currency::Coin, coins, nullptr, bar);
    wallet.Take(Currency::Gem, gems, nullptr, bar);
    Wallet::LogSpend(Currency::Coin, kCostSource, coins);
    Wallet::LogSpend(Currency::Gem, kCostSource, gems);
    Upgrade();
}

// Takes no payment itself, so callers must have settled the price. The pending test is repeated
// because the dialog's callback can arrive after a delivery for this item has begun.
void UpgradePanelState::Upgrade() {
    auto* tile = currentElement.get();
    if (!tile || UpgradeDelivery::IsPending(tile->id)) return;
    tile->Upgrade();
    if (auto* bus = MessageManager::TryInstance())
        bus->SendMessage(Message(ZubMessageType::OnProgressingMission, Message::Data{std::any(kUpgradeMission), std::any(1)}));
    // The refresh swaps the pay group for the finish group once the delivery is under way.
    OnClickElement(tile->elementID);
}

void UpgradePanelState::OnClickFinish() {
    auto* tile = currentElement.get();
    auto* data = DataController::Required("UpgradePanelState");
    // finishing_ stays set until finishLater clears it, so a second press in that time cannot
    // charge gems again for the same delivery.
    if (finishing_ || !tile || !data || !data->HasGameData() || tile->WaitTime <= 0) return;
    // Worked out from the time left at the press, not read from the label.
    const int price = FinishPrice(tile->WaitTime);
    Wallet wallet(*data);
    if (!wallet.CanPay(Currency::Gem, price)) {
        openShop();
        return;
    }
    finishing_ = true;
    wallet.Take(Currency::Gem, price, nullptr, CurrencyState::TryInstance());
    tile->FinishNow();
    tasks_.push_back(finishLater(*tile, price));
}

engine::Task<void> UpgradePanelState::finishLater(engine::Weak<UpgradeElement> tile, int price) {
    engine::Weak<UpgradePanelState> self(this);
    // FinishNow lets the delivery arrive on the tile's next frame, so an immediate refresh could
    // still show the old level and the countdown.
    co_await engine::delay(kFinishRefreshMs);
    auto* panel = self.get();
    if (!panel) co_return;
    panel->finishing_ = false;
    // The tile may be gone or no longer selected by now; in either case the panel is left as it
    // is.
    if (auto* t = tile.get()) panel->RefreshIfSelected(t->elementID);
    Wallet::LogSpend(Currency::Gem, kFinishSource, price);
}

void UpgradePanelState::OnClickWatchAd() {
    auto* tile = currentElement.get();
    auto* ads = AdsController::Required("UpgradePanelState");
    if (adPending_ || !tile || !ads || tile->WaitTime <= 0) return;
    adPending_ = true;  // one ad per press
    setActive(watchAdButton, false);
    engine::Weak<UpgradePanelState> self(this);
    engine::Weak<UpgradeElement> chosen(*tile);
    ads->ShowVideoReward(
        [self, chosen] {
            // The reward goes to the tile chosen at the press, even if the player has since
            // selected another or the panel no longer exists.
            auto* t = chosen.get();
            if (t) t->ReduceTimeUpgrade();
            if (auto* s = self.get()) {
                // Cleared before the refresh, because showAdButton keeps the button hidden while
                // an ad is pending.
                s->adPending_ = false;
                if (t) s->RefreshIfSelected(t->elementID);
            }
        },
        [self] {
            // Without a reward only the flag is cleared; the button can come back with the next
            // refresh.
            if (auto* s = self.get()) s->adPending_ = false;
        },
        kAdPlacement);
}

}  // namespace game
