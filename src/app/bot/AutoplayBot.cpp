#include "app/bot/AutoplayBot.h"
#include "app/bot/BotTaps.h"
#include "app/bot/InhouseAdPolicy.h"
#include "app/bot/LobbyPopupPolicy.h"
#include "app/bot/TutorialPolicy.h"

#include <algorithm>
#include <vector>

#include "ads/AdsController.h"
#include "ads/inhouse/TavriInterstitialAds.h"
#include "ads/inhouse/TavriVideoAds.h"
#include "data/DataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/scenes/SceneController.h"
#include "data/UpgradeDelivery.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/world/Selectable.h"
#include "engine/ui/Button.h"
#include "screens/lobby/LobbyState.h"
#include "screens/level/LoseState.h"
#include "screens/PanelLayer.h"
#include "screens/panels/RewardPanel.h"
#include "screens/level/PlayPanelState.h"
#include "screens/ScreenMachines.h"
#include "screens/tutorial/TutorialController.h"
#include "screens/level/SecondChanceState.h"
#include "screens/upgrade/UpgradeElement.h"
#include "screens/upgrade/UpgradePanelState.h"
#include "screens/level/WinState.h"
#include "services/accounts/AccountTransactionController.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/boosts/BoostScript.h"
#include "simulation/clerk/Command.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/GameController.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/stations/RestRoom.h"
#include "simulation/stations/CheeseMachine.h"
#include "simulation/stations/CleanRoom.h"
#include "simulation/stations/KebabMachine.h"
#include "simulation/stations/Kitchen.h"
#include "simulation/stations/KitchenSlot.h"
#include "simulation/stations/SouvenirRefillMachine.h"
#include "simulation/stations/SouvenirStall.h"
#include "simulation/stations/TakeAwayMachine.h"
#include "simulation/stations/ToppingMachine.h"
#include "simulation/stations/WaterManualMachine.h"
#include "simulation/stations/WaterMachine.h"

namespace app {

using game::CustomerState;
using game::RoomState;
namespace screens = game::screens;

namespace {
constexpr int kRecipeDepth = 3;

// The pick-up point of a hand-filled shelf.
game::TakeAwayMachine* pickUpOf(const std::vector<const Station*>& stations, const game::WaterManualMachine& shelf) {
    for (const auto* s : stations)
        if (auto* p = s->pickUp; p && p->productionMachineGO == &shelf.gameObject()) return p;
    return nullptr;
}

// A kitchen slot takes work while its kitchen is unlocked.
bool slotOpen(const game::KitchenSlot& slot) { return slot.kitchen && slot.kitchen->isMachineUnlocked; }

// An item a station hands out at once (no input needed).
bool isSourceOf(const Station& s, int itemId) {
    if (s.shelf) return false;  // filled by hand first
    if (s.takeAway) return s.takeAway->GetItemId() == itemId;
    if (s.cleanRoom) return s.cleanRoom->itemId == itemId;
    if (s.kebab) return s.kebab->itemId == itemId;
    if (s.water) return s.water->itemId == itemId;
    return false;
}

constexpr float kNoOrder = 1e9f;

// Seconds before a room's order runs out; rooms without an order sort last.
float orderTimeLeft(const game::RestRoom* room, const game::CustomerController* guest) {
    if (!guest || room->state != RoomState::Occupied || room->currentActiveOrder <= 0) return kNoOrder;
    return room->OrderWindows().total() - room->timeWaitEslapse;
}
}  // namespace

void AutoplayBot::update() {
    auto& engine = engine::Engine::current();
    if (const auto& holders = tutorials_.active(engine);
        !holders.empty() && AnswerTutorial(tutorialView_.Shown(holders), press_, tapObject_))
        return;
    // Nothing has come up in front of the play screen since the last turn found it clear.
    if (clearFront_.Holds(engine)) {
        play();
        return;
    }
    clearFront_.Forget();
    if (AnswerInhouseAd(videoAds_.first(engine), imageAds_.first(engine), press_)) return;
    auto* machines = machines_.first(engine);
    if (!machines) {
        play();
        return;
    }
    const ScreensInFront front(*machines);
    if (answerScreens(front)) return;
    if (front.playAlone()) clearFront_.Found(engine, *machines, game::AccountTransactionController::TryInstance());
    if (front.mainName == screens::PlayState) play();
}

DailyPolicy AutoplayBot::dailyPolicy() const {
    DailyPolicy policy;
    policy.choice = daily;
    policy.watchAds = offers == OfferPolicy::Take;
    return policy;
}

bool AutoplayBot::answerScreens(const ScreensInFront& front) {
    if (signIn.Answer(front) || answerPanels()) return true;
    // Each answer below is for a screen of its own name: the play screen alone has none.
    if (front.playAlone()) return false;
    if (dailyPolicy().AnswerScreens(front, press_)) return true;
    if (sideTrips.Answer(front)) return true;
    auto* sub = front.sub;
    auto* main = front.main;
    const std::string_view subName = front.subName;
    if (sub && subName == screens::UpgradePanelState) {
        answerUpgradePanel(*sub);
        return true;
    }
    if (sub && subName == screens::RefillEnergyState) {
        answerRefill(*sub);
        return true;
    }
    if (sub && AnswerLobbyPopup(*sub, subName, press_)) return true;
    // A state no screen is built for shows nothing: the lobby is in front.
    const std::string_view mainName = front.mainName;
    if (main && mainName == screens::LobbyState && front.subShowsNothing()) {
        answerLobby(*main);
        return true;
    }
    if (sub && (subName == screens::SecondChanceState || subName == screens::AdsSecondChanceState))
        return answerOffer(*sub);
    if (sub && subName == screens::PlayPanelState) {
        auto* panel = sub->getComponent<game::PlayPanelState>();
        if (panel && panel->IsShown() && !panel->IsClosing() && !panel->IsStarting() && !chooseBooster(*sub, *panel))
            click(*sub, "PlayButton");
        return true;
    }
    if (main && mainName == screens::WinState) {
        answerWin(*main);
        return true;
    }
    if (main && mainName == screens::LoseState) {
        auto* lose = main->getComponent<game::LoseState>();
        if (lose && lose->IsReady()) click(*main, "RetryButton");
        return true;
    }
    return false;
}

bool AutoplayBot::chooseBooster(engine::GameObject& state, const game::PlayPanelState& panel) {
    if (boosters != BoosterPolicy::Owned) return false;
    auto& data = game::DataController::Instance();
    for (const auto& weak : panel.boosts) {
        auto* toggle = weak.get();
        if (!toggle || !toggle->IsUnlocked() || toggle->IsChosen()) continue;
        if (data.GetBoostQuantity(static_cast<int>(toggle->type)) < 1) continue;  // a press would open the purchase
        auto* button = toggle->gameObject().getComponent<engine::ui::Button>();
        if (!button || !button->accepts()) continue;
        click(state, game::BoostScript::ButtonName(toggle->type).c_str());  // may wait for the click gap
        return true;
    }
    return false;
}

void AutoplayBot::answerWin(engine::GameObject& state) {
    auto* win = state.getComponent<game::WinState>();
    if (!win || win->IsPaid()) return;
    // The double-coins ad once, when the policy takes offers and the ad is ready.
    auto* ad = state.find("X2RewardButton");
    auto* adButton = ad ? ad->getComponent<engine::ui::Button>() : nullptr;
    if (offers == OfferPolicy::Take && !adAsked_ && adButton && ad->activeInHierarchy() && adButton->interactable() &&
        win->CanDouble()) {
        if (click(state, "X2RewardButton")) adAsked_ = true;
        return;
    }
    auto* button = state.find("ContinueButton");
    if (button && button->activeSelf()) click(state, "ContinueButton");
}

bool AutoplayBot::answerOffer(engine::GameObject& state) {
    auto* offer = state.getComponent<game::SecondChanceState>();
    if (!offer || !offer->IsShown() || offer->IsClosing() || offer->IsAnswered()) return true;
    const int cost = offer->GetRetryCost();
    const char* button = "CloseButton";
    if (offers != OfferPolicy::Decline && cost == 0) {
        button = "BuyButton";
    } else if (offers == OfferPolicy::Take && !offer->WouldPayForNothing()) {
        auto* video = state.find("VideoRewardButton");
        auto* videoButton = video ? video->getComponent<engine::ui::Button>() : nullptr;
        if (videoButton && video->activeInHierarchy() && videoButton->interactable())
            button = "VideoRewardButton";
        else if (game::DataController::Instance().Gem() >= cost)
            button = "BuyButton";
    }
    click(state, button);
    return true;
}

bool AutoplayBot::clickReady() const { return engine::Time::frameCount() >= nextClickFrame_; }

bool AutoplayBot::click(engine::GameObject& screen, const char* name) {
    const auto frame = engine::Time::frameCount();
    if (frame < nextClickFrame_) return false;
    auto* object = screen.find(name);
    if (!object) object = screen.findDeep(name);
    auto* button = object ? object->getComponent<engine::ui::Button>() : nullptr;
    if (!button || !object->activeInHierarchy() || !button->interactable()) return false;
    button->click();
    nextClickFrame_ = frame + kClickGapFrames;
    ++clicks_;
    return true;
}

void AutoplayBot::play() {
    auto& engine = engine::Engine::current();
    if (engine.clocks().timeScale <= 0) return;
    // The factory is a singleton: it registers on waking and leaves when destroyed, both of which change the stamp.
    if (const auto stamp = SceneStamp::Of(engine); !(levelAt_ == stamp)) {
        factory_ = game::CustomerFactory::TryInstance();
        clerk_ = clerks_.first(engine);
        levelAt_ = stamp;
    }
    if (factory_ && clerk_) act(*factory_, *clerk_);
}

bool AutoplayBot::clerkIdle(game::AssistantCharacter& clerk) const {
    // A command waiting in the ring: the first one found will do.
    const auto waiting = [](const auto& command) { return command != nullptr; };
    if (std::any_of(clerk.commands.begin(), clerk.commands.end(), waiting)) return false;
    return !clerk.activeCommand || clerk.activeCommand->IsCompleted();
}

bool AutoplayBot::act(game::CustomerFactory& factory, game::AssistantCharacter& clerk) {
    if (placeGuest(factory)) return true;  // a room tap needs no free slot of the clerk
    if (!clerkIdle(clerk) || !clerk.CanAddCommand()) return false;
    roomsTaken_ = false;  // a new turn: the rooms are ordered again
    // What the hands hold goes out first, so no hand stays taken by an item on its way.
    if (serveRooms(factory, clerk, false) || putDownRaw(clerk)) return true;
    // An order about to run out goes before the lines; otherwise the lines first, as guests leave them.
    if (mostUrgentOrder() < kUrgentSeconds && serveRooms(factory, clerk, true)) return true;
    if (lineTimeLeft(factory) < kUrgentSeconds && (checkIn(factory) || cleanForLine(factory, clerk))) return true;
    return checkOut(factory) || serveQueues(clerk) || serveRooms(factory, clerk, true) || cleanForLine(factory, clerk) ||
           checkIn(factory) || prepare(clerk);
}

bool AutoplayBot::placeGuest(game::CustomerFactory& factory) {
    if (!factory.IsShowingRoomFocusEffect()) return false;
    auto* guest = factory.ActiveCustomer();
    auto* room = guest ? freeRoomFor(factory, *guest) : nullptr;
    return room && tap(room->gameObject());
}

bool AutoplayBot::checkOut(game::CustomerFactory& factory) {
    if (factory.waitingOutCustomers.empty() || factory.IsCheckoutRunning()) return false;
    auto* head = factory.waitingOutCustomers.front();
    const auto& line = factory.queueOutCustomers;
    return head->state == CustomerState::PreCheckOut && std::find(line.begin(), line.end(), head) != line.end() &&
           tap("CheckOutDesk");
}

bool AutoplayBot::checkIn(game::CustomerFactory& factory) {
    if (factory.waitingCustomers.empty() || factory.IsShowingRoomFocusEffect()) return false;
    auto* head = factory.waitingCustomers.front();
    if (head->state != CustomerState::PreCheckIn) return false;
    auto* room = freeRoomFor(factory, *head);
    if (!room) return false;
    // Guests placed in their own rooms are the objective: the head waits for its room while it can.
    if (room->id != head->customerData.roomId && countsOwnRooms() && lineTimeLeft(factory) >= kUrgentSeconds) return false;
    return tap("CheckInDesk");
}

bool AutoplayBot::countsOwnRooms() const {
    auto* loop = game::GameController::TryInstance();
    auto* level = loop ? loop->currentLevel.get() : nullptr;
    return level && level->objectiveId == game::kObjectiveGuestsServed && loop->GetObjectiveGain() < level->objective;
}

float AutoplayBot::mostUrgentOrder() const { return roomOrder_.empty() ? kNoOrder : roomOrder_.front().first; }

float AutoplayBot::lineTimeLeft(const game::CustomerFactory& factory) const {
    float least = kNoOrder;
    for (auto* guest : factory.waitingCustomers)
        if (guest && guest->state == CustomerState::PreCheckIn)
            least = std::min(least, guest->Windows().total() - guest->timeEslapse);
    return least;
}

bool AutoplayBot::cleanForLine(game::CustomerFactory& factory, game::AssistantCharacter& clerk) {
    // A guest in the check-in line and no room for it (no room of its own where own rooms count): the
    // next room to clean comes first.
    if (factory.waitingCustomers.empty()) return false;
    auto* head = factory.waitingCustomers.front();
    if (!head) return false;
    const bool own = countsOwnRooms();
    if (auto* free = freeRoomFor(factory, *head); free && (!own || free->id == head->customerData.roomId)) return false;
    std::vector<game::RestRoom*> dirty;
    for (auto* room : factory.restRooms)
        if (room && !room->isDestroyed() && room->state == RoomState::Dirt &&
            (head->customerData.follow != 1 || room->isDoubleTable))  // one it will take once clean
            dirty.push_back(room);
    // The head's own room first.
    std::stable_partition(dirty.begin(), dirty.end(),
                          [head](const game::RestRoom* room) { return room->id == head->customerData.roomId; });
    for (auto* room : dirty) {
        if (room->cleanItemId <= 0 || clerk.HaveItem(room->cleanItemId)) return tap(room->gameObject());
        return clerk.CanHoldItem() && fetch(room->cleanItemId, clerk, 1);
    }
    return false;
}

bool AutoplayBot::serveQueues(game::AssistantCharacter& clerk) {
    for (const auto* s : stations().queues) {
        if (s->queue->QueueCustomers().empty()) continue;
        if (auto* stall = s->stall; stall && stall->itemLeft <= 0) {
            if (restock(*stall, clerk)) return true;
            continue;
        }
        if (tap(s->machine->gameObject())) return true;
    }
    return false;
}

bool AutoplayBot::restock(game::SouvenirStall& stall, game::AssistantCharacter& clerk) {
    if (!stall.isMachineUnlocked || !stall.refiller) return false;
    const int box = stall.refiller->itemId;
    if (clerk.HaveItem(box)) return tap(stall.gameObject());  // the stall's tap queues the refill trip
    return clerk.HeldCount() == 0 && fetch(box, clerk, 1);
}

const std::vector<game::RestRoom*>& AutoplayBot::roomsByWait(const game::CustomerFactory& factory) {
    if (roomsTaken_) return rooms_;
    // A room may still point at a guest already gone: only guests of the level are read.
    auto guestOf = [&factory](const game::RestRoom* room) -> const game::CustomerController* {
        const auto& guests = factory.activeCustomers;
        if (room->state != RoomState::Occupied) return nullptr;
        return std::find(guests.begin(), guests.end(), room->currentCustomer.get()) != guests.end() ? room->currentCustomer.get()
                                                                                              : nullptr;
    };
    // Each room's time left is read once, then the rooms are sorted by it.
    auto& order = roomOrder_;
    order.clear();
    for (auto* room : factory.restRooms)
        if (room && !room->isDestroyed()) order.emplace_back(orderTimeLeft(room, guestOf(room)), room);
    // A stable sort in place (a level has a handful of rooms): rooms of equal time keep their order.
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && order[j].first < order[j - 1].first; --j) std::swap(order[j], order[j - 1]);
    rooms_.clear();
    for (const auto& entry : order) rooms_.push_back(entry.second);
    roomsTaken_ = true;
    return rooms_;
}

bool AutoplayBot::serveRooms(game::CustomerFactory& factory, game::AssistantCharacter& clerk, bool fetching) {
    const auto& rooms = roomsByWait(factory);
    // An order whose time ran out takes nothing more: its room refuses the item.
    auto wants = [](const game::RestRoom* room) {
        if (room->state == RoomState::Occupied && room->currentActiveOrder > 0)
            return room->timeWaitEslapse < room->OrderWindows().total() ? room->currentActiveOrder : -1;
        if (room->state == RoomState::Dirt) return room->cleanItemId;
        return -1;
    };
    // Deliver what the hands hold, the longest wait first; a room cleaned without linen needs nothing.
    for (auto* room : rooms) {
        const int item = wants(room);
        if (item == 0 || (room->state == RoomState::Dirt && item < 0)) return tap(room->gameObject());
        if (item > 0 && clerk.HaveItem(item)) return tap(room->gameObject());
    }
    if (!fetching) return false;
    // Fetch for the longest waits while a hand is free; items already carried count as on their way.
    std::vector<int> carried;
    for (auto* room : rooms) {
        const int item = wants(room);
        if (item <= 0) continue;
        if (clerk.HaveItem(item) && std::count(carried.begin(), carried.end(), item) < clerk.HeldCount()) {
            carried.push_back(item);
            continue;
        }
        if (fetch(item, clerk, kRecipeDepth)) return true;
    }
    return false;
}

bool AutoplayBot::fetch(int itemId, game::AssistantCharacter& clerk, int depth) {
    if (depth <= 0) return false;
    const auto& active = stations();
    const auto& all = active.all;
    // A dish already lying on a kitchen slot first.
    for (const auto* s : active.slots)
        if (auto* slot = s->slot; slot->CurrentFoodId() == itemId)
            return clerk.CanHoldItem() && tap(slot->gameObject());
    for (const auto* s : all) {
        auto* m = s->machine;
        if (isSourceOf(*s, itemId)) return clerk.CanHoldItem() && tap(m->gameObject());
        if (auto* shelf = s->shelf; shelf && shelf->itemId == itemId) {
            auto* pickUp = pickUpOf(all, *shelf);
            if (shelf->HasFood() && pickUp) return clerk.CanHoldItem() && tap(pickUp->gameObject());
            return tap(m->gameObject());  // fill it; the next pass takes the item
        }
        if (auto* t = s->topping; t && t->itemId == itemId) {
            if (clerk.HaveItem(t->conditionItemId)) return tap(m->gameObject());
            return fetch(t->conditionItemId, clerk, depth - 1);
        }
        if (auto* c = s->cheese) {
            const auto made = std::find(c->itemId.begin(), c->itemId.end(), itemId);
            const auto index = static_cast<size_t>(made - c->itemId.begin());
            if (made == c->itemId.end() || index >= c->conditionItemId.size()) continue;
            const int input = c->conditionItemId[index];
            if (clerk.HaveItem(input)) return tap(m->gameObject());
            return fetch(input, clerk, depth - 1);
        }
    }
    // A cooked dish: wait while one cooks, else put the raw ingredient down on an empty slot.
    std::vector<game::KitchenSlot*> slots;
    for (const auto* s : active.slots)
        if (auto* slot = s->slot; slot->GetItemId() == itemId) slots.push_back(slot);
    if (slots.empty()) return false;
    for (auto* slot : slots)
        if (slot->CurrentFoodId() == slot->conditionItemId && slot->conditionItemId != 0) return false;
    const int raw = slots.front()->conditionItemId;
    if (clerk.HaveItem(raw)) {
        for (auto* slot : slots)
            if (slotOpen(*slot) && slot->CurrentFoodId() == 0) return tap(slot->gameObject());
        return false;
    }
    return fetch(raw, clerk, depth - 1);
}

bool AutoplayBot::putDownRaw(game::AssistantCharacter& clerk) {
    for (const auto* s : stations().slots) {
        auto* slot = s->slot;
        if (slotOpen(*slot) && slot->conditionItemId != 0 && slot->CurrentFoodId() == 0 &&
            clerk.HaveItem(slot->conditionItemId))
            return tap(slot->gameObject());
    }
    return false;
}

bool AutoplayBot::prepare(game::AssistantCharacter& clerk) {
    for (const auto* s : stations().stalls)
        if (auto* stall = s->stall; stall->itemLeft <= 1 && restock(*stall, clerk)) return true;
    for (const auto* s : stations().shelves)
        if (auto* shelf = s->shelf; shelf->isMachineUnlocked && shelf->FoodCount() < std::min(2, shelf->maxFood))
            return tap(s->machine->gameObject());
    // With nothing else to do, keep dishes cooking on the free kitchen slots for the next orders.
    game::KitchenSlot* empty = nullptr;  // the first free slot
    int cooking = 0;
    for (const auto* s : stations().slots) {
        auto* slot = s->slot;
        if (!slotOpen(*slot) || slot->conditionItemId == 0) continue;
        if (slot->CurrentFoodId() != 0)
            ++cooking;
        else if (!empty)
            empty = slot;
    }
    if (!empty || cooking >= kDishesAhead) return false;
    const int raw = empty->conditionItemId;
    if (clerk.HaveItem(raw)) return tap(empty->gameObject());
    return clerk.HeldCount() == 0 && fetch(raw, clerk, 1);
}

game::RestRoom* AutoplayBot::freeRoomFor(const game::CustomerFactory& factory,
                                         const game::CustomerController& guest) const {
    game::RestRoom* any = nullptr;
    for (auto* room : factory.restRooms) {
        if (!room || room->isDestroyed() || room->state != RoomState::Idle || !room->Accepts(guest)) continue;
        if (room->id == guest.customerData.roomId) return room;  // its own room first
        if (!any) any = room;
    }
    return any;
}

const ActiveStations& AutoplayBot::stations() { return stations_.Active(engine::Engine::current()); }

bool AutoplayBot::tap(const std::string& objectName) {
    auto* object = engine::Engine::current().find(objectName);
    return object && tap(*object);
}

bool AutoplayBot::tap(engine::GameObject& object) {
    auto* target = object.getComponent<engine::Selectable>();
    if (!target) return false;
    const auto frame = engine::Time::frameCount();
    if (auto it = resting_.find(&object); it != resting_.end() && frame < it->second) return false;
    resting_[&object] = frame + kTapGapFrames;  // a tap that did nothing is not repeated at once
    target->tap();
    ++taps_;
    return true;
}

// ---- between levels

void AutoplayBot::NewLevel() {
    resting_.clear();
    adAsked_ = false;
}

// Asks the run to move the wall clock on, once per wait; false when the bot must wait frame by frame.
bool AutoplayBot::waitFor(double seconds) {
    const auto frame = engine::Time::frameCount();
    if (frame < nextWaitFrame_) return true;
    if (!waitWallClock || seconds <= 0) return false;
    waitWallClock(seconds);
    nextWaitFrame_ = frame + kClickGapFrames;
    return true;
}

// The panels on top: a reward is claimed (doubled first when offers are taken and the ad is
// there), a summary is closed, a dialog the bot did not ask for is closed.
engine::GameObject* AutoplayBot::topPanel() {
    auto& engine = engine::Engine::current();
    const auto stamp = SceneStamp::Of(engine);
    if (topPanelAt_ == stamp) return topPanel_;
    engine::GameObject* top = nullptr;
    if (auto* layer = panelLayers_.first(engine)) {
        auto& holder = layer->gameObject();
        for (size_t i = holder.childCount(); i-- > 0 && !top;)
            if (auto& panel = holder.child(i); panel.activeSelf() && panel.getComponentInChildren<engine::ui::Button>())
                top = &panel;
    }
    topPanel_ = top;
    topPanelAt_ = stamp;
    return top;
}

bool AutoplayBot::answerPanels() {
    auto* top = topPanel();
    if (!top) return false;
    if (dailyPolicy().AnswerPanel(*top, press_)) return true;
    if (auto* reward = top->getComponent<game::RewardPanel>()) {
        auto* ads = game::AdsController::TryInstance();
        if (!reward->IsOpen() || (ads && ads->IsShowingAd())) return true;
        if (offers == OfferPolicy::Take && reward->AdOffered() && click(*top, "WatchAdButton")) return true;
        if (!reward->AdOffered() || offers != OfferPolicy::Take) click(*top, "ClaimButton");
        return true;
    }
    if (packs.Answer(*top, press_)) return true;
    for (const char* button : {"OkButton", "CloseButton", "ClaimButton", "ContinueButton"})
        if (click(*top, button)) break;
    return true;
}

void AutoplayBot::answerLobby(engine::GameObject& state) {
    auto* lobby = state.getComponent<game::LobbyState>();
    auto* scenes = game::SceneController::TryInstance();

    if (!lobby || lobby->IsBlocked() || (scenes && scenes->IsLoading())) return;
    auto* levels = game::LevelDataController::TryInstance();
    auto& data = game::DataController::Instance();
    auto level = levels ? levels->currentLevel : nullptr;
    if (!clickReady()) return;  // every answer below is a click; the rest only reads
    if (dailyPolicy().AnswerLobby(state, press_)) return;
    if (level && level->chapter == game::LobbyState::WorldIndex() &&
        ChooseUpgrade(upgrades, *level, data.Coin(), data.Gem())) {
        click(state, "UpgradeButton");
        return;
    }
    click(state, "PlayButton");
}

// Buys what the policy chooses, one upgrade at a time, waits each delivery out, then closes.
void AutoplayBot::answerUpgradePanel(engine::GameObject& state) {
    auto* panel = state.getComponent<game::UpgradePanelState>();
    auto* levels = game::LevelDataController::TryInstance();
    if (!panel || !panel->IsShown() || panel->IsClosing() || !levels || !levels->currentLevel) return;
    for (const auto& tile : panel->elements)
        if (auto* t = tile.get(); t && game::UpgradeDelivery::IsPending(t->id)) {
            const double left = game::UpgradeDelivery::WaitLeft(t->id, game::Utils::Now());
            if (left > 0) waitFor(left + 1);
            return;  // the tile delivers on its next frame
        }
    auto& data = game::DataController::Instance();
    if (!clickReady()) return;  // every answer below is a click; the rest only reads
    auto choice = ChooseUpgrade(upgrades, *levels->currentLevel, data.Coin(), data.Gem());
    if (!choice) {
        click(state, "CloseButton");
        return;
    }
    auto* selected = panel->currentElement.get();
    if (!selected || selected->id != choice->itemId) {
        for (const auto& tile : panel->elements)
            if (auto* t = tile.get(); t && t->id == choice->itemId) click(state, t->gameObject().name().c_str());
        return;
    }
    int coins = 0, gems = 0;
    if (!panel->SelectedPrice(coins, gems) || coins != choice->coins) return;  // the panel shows the tile next frame
    if (click(state, "UpgradeButton")) {
        coinsSpent_ += coins;
        gemsSpent_ += gems;
        ++upgradesBought_;
    }
}

// No heart left: wait for the next one, then close the panel and press Play again.
void AutoplayBot::answerRefill(engine::GameObject& state) {
    auto& data = game::DataController::Instance();
    if (data.Heart() > 0 || data.UnlimitedHeartDuration() > 0) {
        click(state, "CloseButton");
        return;
    }
    const double since = game::Utils::Now() - data.gameData().heartTimeStamp;
    waitFor(game::DataController::HEART_REPLENISH_TIME - since + 1);
}

}  // namespace app
