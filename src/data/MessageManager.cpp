/*
 * Keeps a list of handlers per message type and calls them directly on the sender's stack, or
 * after a delay through a coroutine that ends in the same SendMessage. The bus stores bare
 * pointers and owns none of them, so a handler must unsubscribe before it is destroyed.
 */
#include "data/MessageManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

void MessageManager::onRegistered() {
    engine::Engine::current().dontDestroyOnLoad(gameObject());
}

// Subscribing twice is harmless: the handler keeps its first place, and so its turn in the calling
// order.
void MessageManager::AddSubcriber(ZubMessageType type, IMessageHandle* handle) {
    if (!handle) return;
    auto& list = subcribers_[type];
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

void MessageManager::RemoveSubcriber(ZubMessageType type, IMessageHandle* handle) {
    auto it = subcribers_.find(type);
    if (it == subcribers_.end()) return;
    auto& list = it->second;
    // The emptied list stays in the map, which is why SendMessage tests for an empty list as well
    // as a missing type.
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
}

bool MessageManager::IsSubscribed(ZubMessageType type, const IMessageHandle* handle) const {
    auto it = subcribers_.find(type);
    return it != subcribers_.end() && std::find(it->second.begin(), it->second.end(), handle) != it->second.end();
}

size_t MessageManager::SubscriberCount(ZubMessageType type) const {
    auto it = subcribers_.find(type);
    return it == subcribers_.end() ? 0 : it->second.size();
}

// Walks the subscribers present when the send began, last first. A handler removed during the
// walk is skipped before its turn, one added during it waits for the next message, and none is
// called twice, whatever the handlers do to the list.
void MessageManager::SendMessage(const Message& message) {
    auto it = subcribers_.find(message.type);
    if (it == subcribers_.end() || it->second.empty()) return;
    // This has to be a copy: a handler that subscribes or unsubscribes changes the live vector and
    // would invalidate iterators into it.
    const std::vector<IMessageHandle*> snapshot = it->second;
    for (auto h = snapshot.rbegin(); h != snapshot.rend(); ++h) {
        if (IsSubscribed(message.type, *h)) deliver(*h, message);
    }
}

// Exceptions stop here, so one failing handler neither keeps the rest from their turn nor reaches
// the sender.
void MessageManager::deliver(IMessageHandle* handle, const Message& message) {
    try {
        handle->Handle(message);
    } catch (const std::exception& e) {
        engine::logError(std::string("MessageManager: a handler of ") + ToString(message.type) + " failed: " + e.what());
    } catch (...) {
        engine::logError(std::string("MessageManager: a handler of ") + ToString(message.type) + " failed");
    }
}

void MessageManager::SendMessageWithDelay(Message message, float delay) {
    startRoutine(sendLater(std::move(message), delay));
}

// The message is taken by value so that it lives in the coroutine across the wait. Subscribers are
// looked up when the delay ends, not when the send was requested.
engine::Routine MessageManager::sendLater(Message message, float delay) {
    co_await engine::waitSeconds(delay);
    SendMessage(message);
}

}  // namespace game
