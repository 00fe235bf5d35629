/*
 * Ties a popup to its slot in the queue: awake takes a ticket, and destruction or FakeDestroy
 * sends it back in a close message.
 */
#include "screens/lobby/QueuePopup.h"

#include "data/bus/MessageManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "screens/lobby/QueuePopupController.h"

namespace game {

void QueuePopup::awake() {
    if (auto* queue = QueuePopupController::TryInstance()) ticket_ = queue->AddSubscriber(gameObject());
    else engine::logWarning("QueuePopup: no popup queue for " + gameObject().name());
}

void QueuePopup::onEnable() {
    if (onActive) onActive();
}

void QueuePopup::onDestroy() { closeSlot(); }

void QueuePopup::DestroyOnComplete() {
    if (onDestroyCallback) onDestroyCallback();
    engine::Engine::current().destroy(gameObject());
}

void QueuePopup::FakeDestroy() { closeSlot(); }

// The time scale is restored on every call, but closed_ lets one message out, as when onDestroy
// follows FakeDestroy.
void QueuePopup::closeSlot() {
    engine::Time::setTimeScale(1);
    if (closed_) return;
    closed_ = true;
    if (auto* bus = MessageManager::TryInstance())
        bus->SendMessage(Message(ZubMessageType::OnCloseQueuePopup, {ticket_}));
}

}  // namespace game
