/*
 * Plays a level without a person by choosing at most one tap per decision. update() declines a
 * second-chance offer first, then waits for running game time and the think delay before it hands
 * the factory and the clerk to act(). act() is a fixed priority list: seat the guest being placed,
 * check out, check in, serve rooms, then machine queues. Nothing is planned ahead: the level's
 * state is read afresh each time, so a trip such as fetch and deliver comes out of successive
 * decisions.
 */
#include "app/ScriptedPlayer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Selectable.h"
#include "simulation/AssistantCharacter.h"
#include "simulation/CustomerController.h"
#include "simulation/CustomerFactory.h"
#include "simulation/GameController.h"
#include "simulation/MachineBase.h"
#include "simulation/RestRoom.h"
#include "simulation/stations/CleanRoom.h"
#include "simulation/stations/KebabMachine.h"

namespace app {

using game::CustomerState;
using game::RoomState;

void ScriptedPlayer::update() {
    auto* loop = game::GameController::TryInstance();
    // Stands before the time scale test, so an offer is declined even while game time is stopped.
    if (loop && loop->waitForSecondChance) {
        loop->Close();
        ++declined_;
        return;
    }
    if (engine::Time::timeScale() <= 0 || engine::Time::time() < nextDecision_) return;
    auto* factory = game::CustomerFactory::TryInstance();
    auto* clerk = engine::Engine::current().findObjectOfType<game::AssistantCharacter>();
    if (!factory || !clerk) return;
    // The delay starts only after a tap went out: a tap at 10.0 s blocks decisions until 10.3 s,
    // while an idle frame is followed by another try on the next one.
    if (act(*factory, *clerk)) nextDecision_ = engine::Time::time() + kThinkSeconds;
}

bool ScriptedPlayer::act(game::CustomerFactory& factory, game::AssistantCharacter& clerk) {
    if (placeGuest(factory)) return true;  // a room tap needs no free slot of the clerk
    if (!clerk.CanAddCommand()) return false;
    if (!factory.waitingOutCustomers.empty() && !factory.IsCheckoutRunning() &&
        factory.waitingOutCustomers.front()->state == CustomerState::PreCheckOut)
        return tap("CheckOutDesk");
    if (!factory.waitingCustomers.empty() && !factory.IsShowingRoomFocusEffect()) {
        auto* head = factory.waitingCustomers.front();
        // A free room is required before the desk is tapped, so that placeGuest() has somewhere to
        // send this guest afterwards.
        if (head->state == CustomerState::PreCheckIn && freeRoomFor(factory, *head)) return tap("CheckInDesk");
    }
    if (serveRooms(factory, clerk)) return true;
    for (auto* machine : engine::Engine::current().findObjectsOfType<game::MachineBase>())
        if (auto* queue = dynamic_cast<game::IQueueMachine*>(machine); queue && !queue->QueueCustomers().empty())
            return tap(machine->gameObject());
    return false;
}

bool ScriptedPlayer::placeGuest(game::CustomerFactory& factory) {
    if (!factory.IsShowingRoomFocusEffect()) return false;
    auto* guest = factory.ActiveCustomer();
    if (!guest) return false;
    auto* room = freeRoomFor(factory, *guest);
    return room && tap(room->gameObject());
}

game::RestRoom* ScriptedPlayer::freeRoomFor(const game::CustomerFactory& factory,
                                            const game::CustomerController& guest) const {
    // Fallback, the first idle room that accepts the guest. With rooms 1 and 3 both suitable and
    // roomId 3, room 1 is remembered but 3 is returned; if 3 is occupied, the result is 1.
    game::RestRoom* any = nullptr;
    for (auto* room : factory.restRooms) {
        if (!room || room->isDestroyed() || room->state != RoomState::Idle || !room->Accepts(guest)) continue;
        if (room->id == guest.customerData.roomId) return room;  // its own room first
        if (!any) any = room;
    }
    return any;
}

// Works in list order, not by urgency. A room whose item is neither held nor handed out by a
// station is passed over, so it does not block the rooms after it.
bool ScriptedPlayer::serveRooms(game::CustomerFactory& factory, game::AssistantCharacter& clerk) {
    for (auto* room : factory.restRooms) {
        if (!room || room->isDestroyed()) continue;
        if (room->state == RoomState::Occupied && room->currentActiveOrder > 0) {
            if (clerk.HaveItem(room->currentActiveOrder)) return tap(room->gameObject());
            if (tapStationWithItem(room->currentActiveOrder)) return true;
        }
        if (room->state == RoomState::Dirt) {
            // A cleanItemId of zero or less means the room is cleaned with empty hands.
            if (room->cleanItemId <= 0 || clerk.HaveItem(room->cleanItemId)) return tap(room->gameObject());
            if (tapStationWithItem(room->cleanItemId)) return true;
        }
    }
    return false;
}

bool ScriptedPlayer::tapStationWithItem(int itemId) {
    for (auto* machine : engine::Engine::current().findObjectsOfType<game::MachineBase>()) {
        if (auto* source = dynamic_cast<game::ITakeAway*>(machine); source && source->GetItemId() == itemId)
            return tap(machine->gameObject());
        if (auto* linen = dynamic_cast<game::CleanRoom*>(machine); linen && linen->itemId == itemId)
            return tap(machine->gameObject());
        if (auto* shelf = dynamic_cast<game::KebabMachine*>(machine); shelf && shelf->itemId == itemId)
            return tap(machine->gameObject());
    }
    return false;
}

bool ScriptedPlayer::tap(const std::string& objectName) {
    auto* object = engine::Engine::current().find(objectName);
    return object && tap(*object);
}

bool ScriptedPlayer::tap(engine::GameObject& object) {
    auto* target = object.getComponent<engine::Selectable>();
    if (!target) return false;
    // The count and the true result say that the tap was sent, not that the object acted on it.
    target->tap();
    ++taps_;
    return true;
}

}  // namespace app
