/*
 * Sets up a level for a tutorial: a guest already ordering, dirty rooms, a waiting line, a machine
 * with changed work time, an item in the assistant's hands and a boost marked as first use.
 * onEnable subscribes and starts the prepare routine, which does the work after a short wait.
 * Targets that are not set are skipped, and Handle gives the machine its saved work time back when
 * a tutorial completes.
 */
#include "screens/tutorial/PrepareLevelForTutorial.h"

#include "data/DataController.h"
#include "data/tables/LevelData.h"
#include "data/bus/MessageManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/NavAgent.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/GameController.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/stations/RestRoom.h"

namespace game {

namespace {

CustomerController* makeGuest(CustomerFactory& factory, const engine::Vec3& at) {
    const auto prefab = factory.GetRandomCustomerPrefab(0);
    auto& engine = engine::Engine::current();
    // Null means that no guest could be made; both callers check for it.
    if (prefab.empty() || !engine.hasPrefab(prefab)) return nullptr;
    auto& object = engine.instantiate(prefab);
    object.setPosition(at);
    object.transform().rotation = 0;
    auto* guest = object.getComponent<CustomerController>();
    if (!guest) {
        // An instance without a CustomerController is of no use here, so it is removed rather than
        // left standing in the scene.
        engine.destroy(object);
        return nullptr;
    }
    // Moves the navigation agent to the same place as the object, so the two do not disagree about
    // where the guest is.
    if (auto* agent = guest->navAgent) agent->warp(at);
    return guest;
}

void addBonusGuests(CustomerFactory& factory, int count) {
    factory.totalSpawnedCustomer += count;
    if (auto* loop = GameController::TryInstance()) loop->bonusCustomer += count;
}

}  // namespace

void PrepareLevelForTutorial::onEnable() {
    if (auto* bus = MessageManager::TryInstance()) {
        messages_.Add(*bus, ZubMessageType::OnCompleteTutorial, *this);
        subscribed_ = true;
    }
    startRoutine(prepare());
}

void PrepareLevelForTutorial::onDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    messages_.Clear();
}

void PrepareLevelForTutorial::Handle(const Message& message) {
    if (message.type != ZubMessageType::OnCompleteTutorial) return;
    if (auto* station = machine.get()) station->workDuration = workTimeOriginal;
}

engine::Routine PrepareLevelForTutorial::prepare() {
    // Lets the level run briefly and then one more frame before anything in it is changed.
    co_await engine::waitSeconds(kFirstWait);
    co_await engine::nextFrame();
    orderingGuest();
    for (auto& room : dirtyTables)
        if (auto* r = room.get()) r->MakeRoomDirty();
    waitingLine();
    if (auto* station = machine.get()) {
        // Must be read before the multiplication, as Handle restores this value. With a duration
        // of 4 and a ratio of 0.5 the machine works for 2, and gets 4 back afterwards.
        workTimeOriginal = station->workDuration;
        station->workDuration *= workTimeRatio;
        // Scales a job already under way by the same ratio: 3 remaining at 0.5 becomes 1.5.
        // Otherwise the new time would apply only from the next job on.
        if (station->timeRemain > 0) station->timeRemain *= workTimeRatio;
    }
    if (auto* clerk = assistant.get()) {
        auto* foods = FoodFactory::TryInstance();
        if (auto* food = foods ? foods->SpawnFoodById(itemId, &gameObject()) : nullptr) clerk->TakeItem(*food);
    }
    if (isBoostTutorial)
        if (auto* data = DataController::Required("PrepareLevelForTutorial"); data && data->HasGameData())
            if (auto* boost = data->gameData().GetBoost(static_cast<int>(boostType))) boost->firstTime = true;
}

void PrepareLevelForTutorial::orderingGuest() {
    auto* room = table.get();
    auto* factory = CustomerFactory::TryInstance();
    if (!room || !factory) return;
    const engine::Vec3 at = room->target ? room->target->position() : room->gameObject().position();
    auto* guest = makeGuest(*factory, at);
    if (!guest) return;
    // Guest and room are put straight into the ordering stage, with the room pointing at its
    // guest, before DoOrders runs on them.
    guest->customerData.totalOrder = 1;
    guest->state = CustomerState::Ordering;
    room->currentCustomer = engine::Weak<CustomerController>(*guest);
    room->state = RoomState::Occupied;
    addBonusGuests(*factory, 1);
    room->ShouldTimeRed = shouldTimeRed;
    room->DoOrders(true);
}

void PrepareLevelForTutorial::waitingLine() {
    auto* factory = CustomerFactory::TryInstance();
    if (waitingCustomers == 0 || !factory) return;
    const auto* level = factory->Level();
    engine::Vec3 at = factory->targetPos ? factory->targetPos->position() : engine::Vec3{};
    // Every guest of the line is made at this one point, kLineOffset to the side of the factory's
    // target; TakeCustomer is then called for each.
    at.x -= kLineOffset;
    for (int i = 0; i < waitingCustomers; ++i) {
        auto* guest = makeGuest(*factory, at);
        if (!guest) continue;
        factory->activeCustomers.push_back(guest);
        guest->state = CustomerState::PreCheckIn;
        // Each guest gets the data of the level's first customer; if the level lists none, the
        // guest keeps its own.
        if (level && !level->customers.empty()) guest->customerData = level->customers.front();
        factory->TakeCustomer(*guest);
    }
    addBonusGuests(*factory, waitingCustomers);
    // Sent after the counters are raised, so listeners that read them see the new totals.
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnDataChange));
}

}  // namespace game
