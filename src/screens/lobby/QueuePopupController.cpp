/*
 * Keeps popups in order of arrival and activates only the front one. AddSubscriber hides a popup
 * and appends it with a ticket; the polling routine begun in start shows the head, and a close
 * message carrying the ticket removes that entry so a later poll can show the next. A scene change
 * empties the queue.
 */
#include "screens/lobby/QueuePopupController.h"

#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game {

int64_t QueuePopupController::AddSubscriber(engine::GameObject& popup) {
    popup.setActive(false);
    popup.setParent(&gameObject());
    int64_t ticket = nextTicket_++;
    queuePopups_.push_back({engine::Weak<engine::GameObject>(popup), ticket});
    return ticket;
}

void QueuePopupController::onEnable() {
    if (auto* bus = MessageManager::TryInstance()) {
        messages_.Add(*bus, ZubMessageType::OnCloseQueuePopup, *this);
        messages_.Add(*bus, ZubMessageType::OnChangeScene, *this);
    }
}

void QueuePopupController::onDisable() {
    messages_.Clear();
}

void QueuePopupController::start() { startRoutine(showQueue()); }

void QueuePopupController::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnChangeScene) queuePopups_.clear();
    else if (message.type == ZubMessageType::OnCloseQueuePopup) close(message);
}

// A message without a ticket removes the head, whichever popup that is.
void QueuePopupController::close(const Message& message) {
    if (queuePopups_.empty()) return;
    const int64_t* ticket = message.get<int64_t>(0);
    if (!ticket) {
        queuePopups_.pop_front();
        return;
    }
    // Only the popup that closed leaves, once; a stale or repeated close changes nothing.
    std::erase_if(queuePopups_, [t = *ticket](const Entry& e) { return e.ticket == t; });
}

// An entry whose object is gone would otherwise block the front, since showQueue has nothing to
// activate there.
void QueuePopupController::dropDeadHead() {
    while (!queuePopups_.empty() && !queuePopups_.front().popup.exists()) queuePopups_.pop_front();
}

std::string QueuePopupController::ActiveElement() const {
    if (queuePopups_.empty()) return "null";
    auto* head = queuePopups_.front().popup.get();
    return head ? head->name() : "null";
}

engine::Routine QueuePopupController::showQueue() {
    co_await engine::waitRealtime(kFirstWait);
    while (true) {
        // The overlay is looked up before the wait, so a popup appears no sooner than one poll
        // after a check that found none.
        bool loading = engine::Engine::current().sceneByName(kLoadingScene) != nullptr;
        co_await engine::waitRealtime(kPoll);
        dropDeadHead();
        if (loading || queuePopups_.empty()) continue;
        if (auto* head = queuePopups_.front().popup.get(); head && !head->activeSelf()) head->setActive(true);
    }
}

}  // namespace game
