/*
 * Runs one room through the cycle Idle, Occupied, Dirt and back to Idle. A tap on an idle room
 * books the active guest and starts TakeRoom, which sends the guest to its seat with an order
 * command; DoOrders starts Orders, which awaits OneOrder once per dish. The clerk's side runs
 * alongside it: taps queue trips, and Work picks Serve or Clean from the state. The two sides meet
 * in currentActiveOrder, ordersRecord and timeWaitEslapse: Serve marks the dish as served and
 * moves the elapsed time to the total, which ends OneOrder's patience loop.
 */
#include "simulation/stations/RestRoom.h"

#include <any>

#include "data/DataController.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "data/missions/MissionId.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/NavAgent.h"
#include "engine/world/Selectable.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/boosts/EnergyBuffController.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/guests/FollowerController.h"
#include "simulation/guests/GuestCommands.h"
#include "simulation/items/HotelProduct.h"
#include "simulation/LevelContext.h"
#include "simulation/LevelScore.h"
#include "simulation/items/OrderFactory.h"
#include "simulation/items/ProductFactory.h"
#include "simulation/visuals/RoundClockController.h"

namespace game {

namespace {

// Without a message bus the message is dropped, so callers need no check of their own.
void send(ZubMessageType type, Message::Data data = {}) {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(type, std::move(data)));
}

void reportMission(int missionId) { send(ZubMessageType::OnProgressingMission, {std::any(missionId), std::any(1)}); }

// Falls back to level 1 both when no data is loaded and when the id has no level, so callers can
// use the result for a table lookup directly.
int itemLevel(int id) {
    auto* data = DataController::Loaded();
    return data ? data->GetItemLevel(id).value_or(1) : 1;
}

void setActive(engine::GameObject* o, bool active) {
    if (o) o->setActive(active);
}

// onEnable subscribes from this list, so a type that gets a case in Handle must be added here too
// or it will not arrive.
constexpr ZubMessageType kHandled[] = {ZubMessageType::OnGameStart, ZubMessageType::OnGameEnd,
                                       ZubMessageType::OnGamePlay, ZubMessageType::OnGamePause,
                                       ZubMessageType::OnActivateEnergyBuff};

}  // namespace

RestRoom::RestRoom() {
    // Two seconds stand until OnGameStart reads the cleaning row, and remain if that row is
    // missing.
    workDurationBase = 2;
    workDuration = 2;
    isMachineUnlocked = true;  // open until a level's start finds its row opens it later
}

void RestRoom::onEnable() {
    if (auto* bus = MessageManager::TryInstance())
        for (auto type : kHandled) messages_.Add(*bus, type, *this);
    // The listener is connected only when none is held, so a second enable without a disable
    // between them does not make one tap count twice.
    if (auto* tap = getComponent<engine::Selectable>(); tap && !tapListener_)
        tapListener_ = tap->connectTapListener([this] { OnSelectRoom(); });
}

void RestRoom::onDisable() {
    // The tap handler captures this, so it is dropped together with the subscriptions; onEnable
    // sets up both again.
    messages_.Clear();
    tapListener_.disconnect();
}

// Starts from workDurationBase each time, not from the last result, so repeated calls do not
// compound a boost.
void RestRoom::ComputeWorkDuration() { workDuration = MachineBase::ComputeWorkDuration(workDurationBase); }

void RestRoom::Handle(const Message& message) {
    switch (message.type) {
        case ZubMessageType::OnGameStart:
            // Cleaning has its own table row and level under cleanRoomId, separate from the room's
            // id.
            if (auto* hotels = HotelDataController::Required("RestRoom"))
                if (MachineData* clean = hotels->GetMachineDataById(cleanRoomId))
                    workDurationBase = ValueAtLevel(clean->workTimes, itemLevel(cleanRoomId), workDurationBase);
            if (ConsumeUpgradeFlag()) startRoutine(DelayUpgradeEffect("UpgradeEffect"));
            setActive(fxBorder, false);
            break;
        case ZubMessageType::OnGameEnd:
            // The stopped routines no longer reach their own cleanup, so the clocks, the order
            // prop and the border are cleared here.
            stopAllRoutines();
            if (clock) clock->HideClock();
            if (workClock) workClock->HideClock();
            if (auto* prop = activeProp.get()) prop->DisposeFood();
            activeProp.reset();
            setActive(fxBorder, false);
            break;
        case ZubMessageType::OnGamePlay:
            isPlaying = true;
            ComputeWorkDuration();
            // The old clock is hidden before the pointer may move to the other one; otherwise it
            // could stay on screen with nothing left to hide it.
            if (workClock) workClock->HideClock();
            workClock = MachineBase::TimeMultiplier() < 1 ? workClockBoost : workClockNormal;
            break;
        case ZubMessageType::OnGamePause:
            isPlaying = false;
            break;
        case ZubMessageType::OnActivateEnergyBuff:
            ComputeWorkDuration();
            // Clean subtracts the frame time and then tests for zero or less, so a cleaning in
            // progress ends on its next frame.
            if (EnergyBuffController::EnergyBuff() == 0) timeRemain = 0;
            break;
        default:
            break;
    }
}

void RestRoom::InitMachine() {
    state = RoomState::Idle;
    // A room the hotel opens at a later level takes no guest in this one; a room without a row stays open.
    auto* hotels = HotelDataController::Required("RestRoom");
    const RoomData* row = hotels ? hotels->GetRoomDataById(id) : nullptr;
    const LevelData* level = LevelContext::CurrentLevel();
    // With unlock 5, level id 4 keeps the room locked and level id 5 opens it. If there is no
    // current level the room is open as well.
    isMachineUnlocked = !(row && level && level->id < row->unlock);
    for (auto* o : {trash, bookedSign, fxBorder, fxSmoke}) setActive(o, false);
    if (indexTag) indexTag->HideTag();
    waitTimes = {0, 0, 0};
    timeWaitEslapse = 0;
    ShouldTimeRed = false;
    isWorkDone = true;
    timeRemain = 0;
    if (workClock) workClock->HideClock();
    // A Serve or Clean left running would go on changing the fields just reset.
    if (runWork.running()) stopRoutine(runWork);
}

// A guest whose follow is 1 needs isDoubleTable; other guests fit either kind of room. The lock
// and the state are tested here too, so a caller gets the whole answer from one call.
bool RestRoom::Accepts(const CustomerController& guest) const {
    return isMachineUnlocked && state == RoomState::Idle && (guest.customerData.follow != 1 || isDoubleTable);
}

bool RestRoom::AssistantHaveItem(int itemId) const { return character && character->HaveItem(itemId); }

// ---- taps ----

void RestRoom::OnSelectRoom() {
    // Taps do nothing between OnGamePause and the next OnGamePlay, or on a locked room.
    if (!isPlaying || !isMachineUnlocked) return;
    switch (state) {
        case RoomState::Idle: {
            auto* factory = CustomerFactory::TryInstance();
            CustomerController* guest = factory ? factory->ActiveCustomer() : nullptr;
            // The active guest may already have stopped waiting, so that is checked before the
            // room is booked.
            if (!guest || !guest->IsWaiting() || !Accepts(*guest)) return;
            state = RoomState::Occupied;  // booked at once, so a second tap cannot give it away again
            setActive(bookedSign, true);
            startRoutine(TakeRoom(guest));
            break;
        }
        case RoomState::Occupied:
            // Between orders currentActiveOrder is -1 and the tap queues nothing. The condition
            // reads the member whenever it is called, so it tests the order asked at that moment
            // and not the one at the tap.
            if (currentActiveOrder > 0) QueueClerkWork([this](int) { return AssistantHaveItem(currentActiveOrder); }, indexTag);
            break;
        case RoomState::Dirt:
            QueueClerkWork([this](int) { return AssistantHaveItem(cleanItemId); }, indexTag);
            break;
    }
}

// ---- taking the room ----

engine::Routine RestRoom::TakeRoom(CustomerController* guest) {
    // The guest can disappear during a wait, so this reference is tested after each co_await
    // before the raw pointer is used again.
    engine::Weak<CustomerController> weak(guest);
    if (auto* factory = CustomerFactory::TryInstance()) factory->SetRoomFocusEffect(false, true);
    state = RoomState::Occupied;
    setActive(fxSmoke, false);
    currentCustomer = guest;
    // Any accepted guest gets the room, but only one whose roomId matches it raises servedGain and
    // the mission.
    if (id == guest->customerData.roomId) {
        if (auto* s = LevelScore::TryInstance()) ++s->servedGain;
        reportMission(kMissionOwnRoom);
    }
    guest->StopWaiting(0);
    send(ZubMessageType::OnCustomerCheckin, {std::any(guest->gameObject().position())});
    co_await engine::waitRealtime(0.15);
    // The guest vanished right after check-in, so the booking is undone; a room left Occupied
    // would accept nobody.
    if (!weak) {
        currentCustomer = nullptr;
        state = RoomState::Idle;
        setActive(bookedSign, false);
        co_return;
    }
    auto* factory = CustomerFactory::TryInstance();
    // The cast gives null when there is no pre-order station or it lacks the interface, and the
    // guest then goes straight to Ordering.
    auto* pre = factory && factory->PreOrderMachine ? dynamic_cast<IPreOrderMachine*>(factory->PreOrderMachine) : nullptr;
    if (guest->customerData.preOrder <= 0 || !pre) {
        guest->state = CustomerState::Ordering;
    } else {
        guest->state = CustomerState::PreOrder;
        pre->TakeCustomer(*guest);
        // A named wait: GCC 12 destroys a capturing temporary inside a co_await expression twice.
        auto ordering = engine::waitUntil([weak] { return !weak || weak->state == CustomerState::Ordering; });
        // Holds the walk to the seat until the guest's state has become Ordering. A vanished guest
        // also ends the wait, which would otherwise never finish.
        co_await ordering;
        if (!weak) co_return;
    }
    // arrayTarget[0] is the guest's seat and arrayTarget[1] the companion's. Without a first
    // target the guest walks to the room's own position.
    engine::Vec3 seat = arrayTarget.empty() || !arrayTarget[0] ? gameObject().position() : arrayTarget[0]->position();
    engine::Weak<RestRoom> self(this);
    // This runs when the move ends, long after the routine has returned, so it holds weak
    // references to both room and guest and does nothing if either is gone.
    auto onSeat = [self, weak] {
        if (!self || !weak) return;
        RestRoom* room = self.get();
        CustomerController* g = weak.get();
        g->facingRotation = 180;
        FollowerController* companion = g->Follower();
        if (!companion || room->arrayTarget.size() < 2 || !room->arrayTarget[1]) return;
        engine::Weak<FollowerController> weakCompanion(companion);
        // The companion sits down only on arrival, and its callback needs a weak reference of its
        // own because it may vanish on the way.
        companion->FreeMove(room->arrayTarget[1]->position(), [weakCompanion] {
            if (!weakCompanion) return;
            weakCompanion->PlayAnimation(CharacterBase::SIT_LOOP);
            weakCompanion->ChangeState(FollowerState::Sit);
            weakCompanion->ChangeSortingOrder(0);
        });
    };
    std::vector<std::unique_ptr<Command>> batch;
    batch.push_back(std::make_unique<MoveCommand>(seat, std::function<void()>(onSeat)));
    batch.push_back(std::make_unique<OrderCommand>(gameObject()));
    // The number matches the two commands in the batch and has to change along with it.
    guest->EnsureRoomFor(2);
    guest->TryAddCommands(std::move(batch));
}

// ---- orders ----

void RestRoom::DoOrders(bool fastForward) {
    setActive(bookedSign, false);
    // The guest may have gone before its order command ran; the booked sign is taken down in
    // either case.
    if (!currentCustomer) return;
    currentCustomer->SetCustomerActive(false);
    currentCustomer->facingRotation = 180;
    ordersRoutine_ = startRoutine(Orders(fastForward));
}

bool RestRoom::ValidGuest() const { return currentCustomer.get() != nullptr; }

engine::Routine RestRoom::Orders(bool fastForward) {
    CustomerController* guest = currentCustomer.get();
    engine::Weak<CustomerController> weak(guest);
    // A negative count is clamped first, because cast to size_t it would ask for an enormous
    // record.
    int total = std::max(0, guest->customerData.totalOrder);
    ordersRecord.assign(static_cast<size_t>(total), false);
    guest->StandUp(false);
    guest->PlayAnimation(CharacterBase::SIT_LOOP, false);
    bool firstEver = LevelDataController::HasInstance() && LevelDataController::Instance().GetCurrentTotalPassedLevel() == 0;
    // The settling pause is skipped for a fast-forwarded guest, for an order due to start in red,
    // and while no level has been passed yet.
    if (!ShouldTimeRed && !firstEver && !fastForward) co_await engine::waitSeconds(1);
    // The index is a member because Serve uses it to mark the right entry in ordersRecord.
    for (currentOrderIndex = 0; currentOrderIndex < total; ++currentOrderIndex) {
        if (!weak) co_return;
        co_await OneOrder(fastForward);
    }
    if (!weak) co_return;
    guest->PlayAnimation(CharacterBase::SIT_LOOP, false);
    if (auto* companion = guest->Follower()) companion->PlayAnimation(CharacterBase::SIT_LOOP);
    co_await engine::waitSeconds(1);
    if (!weak) co_return;
    guest->SetCustomerActive(true);
    if (auto* companion = guest->Follower()) {
        companion->ChangeState(FollowerState::Follow);
        companion->ChangeSortingOrder(1);
    }
    // No wait follows from here to the end, so the room turns dirty, the guest is handed on and
    // currentCustomer is cleared in a single step.
    MakeRoomDirty();
    auto* factory = CustomerFactory::TryInstance();
    auto* after = factory && factory->AfterOrderMachine ? dynamic_cast<IAfterOrderMachine*>(factory->AfterOrderMachine) : nullptr;
    // A guest with no preCheckOut, or with no station that implements the interface, goes directly
    // to the factory as PreCheckOut. Otherwise the after-order station takes it first.
    if (guest->customerData.preCheckOut <= 0 || !after) {
        guest->state = CustomerState::PreCheckOut;
        if (factory) factory->TakeCustomer(*guest);
    } else {
        guest->state = CustomerState::AfterOrder;
        after->TakeCustomer(*guest);
    }
    guest->StandUp(true);
    currentCustomer = nullptr;
}

// Sets up the patience windows, waits until an order can be given, lets patience run down and then
// settles the order as served or missed. It holds only a weak reference across its waits and
// returns early if the guest is gone.
engine::Routine RestRoom::OneOrder(bool fastForward) {
    CustomerController* guest = currentCustomer.get();
    engine::Weak<CustomerController> weak(guest);
    int roomLevel = itemLevel(id);
    // Stays 0 without a table or row; with a row, the first entry of ordersWaitTime is the
    // fallback for the room's level.
    float base = 0;
    if (auto* hotels = HotelDataController::Required("RestRoom"))
        if (RoomData* row = hotels->GetRoomDataById(id))
            base = static_cast<float>(ValueAtLevel(row->ordersWaitTime, roomLevel, row->ordersWaitTime.empty() ? 0 : row->ordersWaitTime.front()));
    // With a base of 10 and a green bonus of 2 the three windows last 12, 7 and 4 seconds.
    waitTimes = {base + CustomerController::GreenBonus(), kYellowSeconds, kRedSeconds};
    timeWaitEslapse = 0;
    // Cleared before the waits below, so that a tap or a Serve in the meantime finds no order to
    // fill.
    currentActiveOrder = -1;
    askedOrder_ = -1;
    co_await engine::waitSeconds(0.1);
    if (!weak) co_return;
    // Has to follow the setup above, since it adds up the new windows and overwrites the zeroed
    // time.
    if (ShouldTimeRed) SetWaitingRed();
    if (!fastForward) {
        guest->PlayAnimation(CustomerController::READ, false);
        if (auto* companion = guest->Follower()) companion->PlayAnimation(CustomerController::READ);
        co_await engine::waitSeconds(1);
        if (!weak) co_return;
    }
    // A missing factory also ends the wait. The order is then -1: no prop is spawned and Serve
    // refuses it.
    co_await engine::waitUntil([] { return !OrderFactory::HasInstance() || OrderFactory::Instance().CanGetOrder(); });
    if (!weak) co_return;
    currentActiveOrder = OrderFactory::HasInstance() ? OrderFactory::Instance().GetOrderData() : -1;
    askedOrder_ = currentActiveOrder;
    if (auto* products = ProductFactory::TryInstance(); products && currentActiveOrder > 0) {
        activeProp.reset(products->SpawnFoodById(currentActiveOrder, nullptr));
        if (activeProp && clock) activeProp->gameObject().setPosition(clock->gameObject().position() + engine::Vec3(0, 0, -0.05f));
    }
    patienceMarks_ = {};
    guest->isLike = true;
    if (auto* bus = MessageManager::TryInstance(); bus && currentActiveOrder > 0)
        bus->SendMessageWithDelay(Message(ZubMessageType::OnCustomerOrder, {std::any(std::vector<int>{currentActiveOrder})}), 0.5f);

    const PatienceWindows windows = OrderWindows();
    const float total = windows.total();
    // Serve ends this loop from outside by setting the time to the total. With a total of 23, the
    // next frame adds perhaps 0.02 and 23.02 fails the test.
    while (timeWaitEslapse <= total) {
        co_await engine::nextFrame();
        if (!weak) co_return;
        timeWaitEslapse += static_cast<float>(engine::Time::deltaTime());
        guest->ShowPatience(windows, timeWaitEslapse, false, clock, patienceMarks_);
    }
    // isHappy can only turn false here, so one disliked order counts for the rest of the stay.
    guest->isHappy = guest->isHappy && guest->isLike;
    guest->UpdateHappyStatus(false);
    if (auto* prop = activeProp.get()) prop->DisposeFood();
    activeProp.reset();
    if (clock) clock->HideClock();
    size_t index = static_cast<size_t>(currentOrderIndex);
    // The loop ends the same way for a served dish and for lost patience; only the record tells
    // them apart.
    bool served = index < ordersRecord.size() && ordersRecord[index];
    // Saved before the reset below, because the eating or drinking animation is chosen from it
    // after a wait.
    int servedId = currentActiveOrder;
    currentActiveOrder = -1;  // nothing more to bring for this order (its item still names a late failure)
    if (served) {
        co_await engine::waitSeconds(1.2);
        if (!weak) co_return;
        FoodType type = FoodFactory::HasInstance() ? FoodFactory::Instance().GetFoodType(servedId) : FoodType::None;
        // An item that is neither food nor drink plays no animation.
        const char* anim = type == FoodType::Food ? CustomerController::EAT : type == FoodType::Drink ? CustomerController::DRINK : nullptr;
        if (anim) {
            guest->PlayAnimation(anim, false);
            if (auto* companion = guest->Follower()) companion->PlayAnimation(anim);
        }
        OnFoodArrive();
    } else {
        if (auto* s = LevelScore::TryInstance()) ++s->noServeCount;
        guest->PlayAnimation(CustomerController::MAD, false);
        co_await engine::waitSeconds(0.66);
        if (!weak) co_return;
    }
    guest->isLike = true;
    guest->StandUp(false);
    timeWaitEslapse = 0;
    if (Food* food = activeFood.get()) {
        // The slot is released before the delayed disposal starts, so the next order's dish can
        // use it while this one is still visible.
        activeFood.reset();
        startRoutine(DisposeFoodLater(food));
    }
}

engine::Routine RestRoom::DisposeFoodLater(Food* food) {
    // Three seconds is long enough for the dish to be destroyed elsewhere, so only a weak
    // reference is kept.
    engine::Weak<Food> weak(food);
    co_await engine::waitSeconds(3);
    if (weak) weak->DisposeFood();
}

// Jumps to the start of the red window: with windows of 12, 7 and 4 seconds the time becomes 19.
// The flag is cleared, so only one order is affected.
void RestRoom::SetWaitingRed() {
    timeWaitEslapse = waitTimes[0] + waitTimes[1];
    ShouldTimeRed = false;
}

void RestRoom::MakeRoomDirty() {
    state = RoomState::Dirt;
    setActive(fxSmoke, false);
    setActive(trash, true);
}

void RestRoom::OnFoodArrive() { setActive(fxSmoke, true); }

void RestRoom::SpawnFood(int foodId) {
    auto* foods = FoodFactory::TryInstance();
    if (!foods) return;
    activeFood.reset(foods->SpawnFoodById(foodId, &gameObject()));
    if (activeFood) {
        engine::Vec3 at = trash ? trash->transform().localPosition : engine::Vec3{};
        float depth = fxSmoke ? fxSmoke->transform().localPosition.z : 0;
        // The dish lies where the trash would appear, 0.1 to the side, with a z just under that of
        // the smoke. Missing objects count as zero.
        activeFood->gameObject().transform().localPosition = engine::Vec3(at.x + 0.1f, at.y, depth - 0.0011f);
    }
}

void RestRoom::ShowFocusEffect(bool visibility) {
    // A locked room shows no effect whatever the caller asks for. The arrow needs an idle room as
    // well, while the border also appears on a busy or dirty one.
    visibility = visibility && isMachineUnlocked;
    setActive(arrowEffect, visibility && state == RoomState::Idle);
    setActive(fxBorder, visibility);
    borderIdleTint = state == RoomState::Idle;
}

// ---- clerk's work ----

void RestRoom::Work() {
    switch (state) {
        case RoomState::Idle:
            // The room may have become free while the clerk was on the way, so there is nothing to
            // do and the work counts as finished.
            isWorkDone = true;
            break;
        case RoomState::Occupied:
            // Serve and Clean set this back to true at their end, after a failure too.
            isWorkDone = false;
            RestartCoroutine(runWork, Serve());
            break;
        case RoomState::Dirt:
            isWorkDone = false;
            RestartCoroutine(runWork, Clean());
            break;
    }
}

engine::Routine RestRoom::FailFor(int itemId) {
    // Callers await this before setting isWorkDone, so a failed trip still takes half a second.
    PlayFailFeedback(static_cast<int>(BubbleType::MISSING), itemId);  // error sound, "Fail", the bubble
    co_await engine::waitSeconds(0.5);
}

engine::Routine RestRoom::Serve() {
    const float total = OrderWindows().total();
    int order = currentActiveOrder;
    // Everything is checked again on arrival, because the guest, the order or the clerk's item may
    // have changed since the tap. Passing these tests also proves that the guest and character
    // used below are not null.
    if (!ValidGuest() || order <= 0 || !AssistantHaveItem(order) || timeWaitEslapse >= total) {
        co_await FailFor(order > 0 ? order : askedOrder_);  // an order that just ran out still names its item
        isWorkDone = true;
        co_return;
    }
    CustomerController* guest = currentCustomer.get();
    guest->completedOrderIds.push_back(order);
    character->RemoveItem(order);
    SpawnFood(order);
    size_t index = static_cast<size_t>(currentOrderIndex);
    // OneOrder reads this entry after its loop to choose between eating and anger.
    if (index < ordersRecord.size()) ordersRecord[index] = true;
    FoodType type = FoodFactory::HasInstance() ? FoodFactory::Instance().GetFoodType(order) : FoodType::None;
    if (type == FoodType::Food) reportMission(kMissionFoodServed);
    else if (type == FoodType::Drink) reportMission(kMissionDrinkServed);
    auto* s = LevelScore::TryInstance();
    // Green earns a like and tip 0, yellow earns tip 1, and red earns no tip but counts for a
    // mission. The time must be read here, before it is moved to the total below.
    switch (OrderWindows().orderServedAt(timeWaitEslapse)) {
        case PatienceWindow::Green: {
            if (s) ++s->likeGain;
            guest->LikeEffect();
            int tip = CustomerController::GetTip(0);
            if (s) s->coinGain += tip;
            guest->SpawnCoinEffect(tip);
            break;
        }
        case PatienceWindow::Red:
            reportMission(kMissionServedInRed);
            break;
        case PatienceWindow::Yellow: {
            int tip = CustomerController::GetTip(1);
            if (s) s->coinGain += tip;
            guest->SpawnCoinEffect(tip);
            break;
        }
    }
    engine::Vec3 clockAt = clock ? clock->gameObject().position() : gameObject().position();
    send(ZubMessageType::OnCompleteOrder, {std::any(clockAt)});
    guest->isHappy = guest->isHappy && guest->isLike;
    guest->isLike = true;
    // Ends OneOrder's patience loop, and makes a second Serve for the same order fail its time
    // check.
    timeWaitEslapse = total;
    isWorkDone = true;
}

engine::Routine RestRoom::Clean() {
    if (!AssistantHaveItem(cleanItemId)) {
        co_await FailFor(cleanItemId);
    } else {
        character->RemoveItem(cleanItemId);
        character->HideItems();
        character->PlayAnimation(AssistantCharacter::WORK, false);
        timeRemain = workDuration;
        // Setting timeRemain to 0 from outside, as Handle and CompleteWork do, ends the countdown
        // on the next frame.
        while (true) {
            co_await engine::nextFrame();
            timeRemain -= static_cast<float>(engine::Time::deltaTime());
            // With a duration of 2 and 0.5 left the clock is filled to 0.75. A zero duration shows
            // a full clock and avoids the division.
            if (workClock) workClock->SetFillAmount(workDuration > 0 ? 1 - timeRemain / workDuration : 1.0f, 1);
            if (timeRemain <= 0) break;
        }
        if (workClock) workClock->HideClock();
        state = RoomState::Idle;
        setActive(fxSmoke, false);
        setActive(trash, false);
        character->ShowItems();
    }
    isWorkDone = true;
    // If rooms are being highlighted for a guest, the newly freed room must join in and gain its
    // arrow.
    if (auto* factory = CustomerFactory::TryInstance(); factory && factory->IsShowingRoomFocusEffect()) ShowFocusEffect(true);
}

void RestRoom::CompleteWork() {
    // Finishes a cleaning at once without asking for the clerk's item. In the other states it does
    // nothing, so a guest's stay is not cut short.
    if (state != RoomState::Dirt) return;
    timeRemain = 0;
    state = RoomState::Idle;
    setActive(fxSmoke, false);
    setActive(trash, false);
}

}  // namespace game
