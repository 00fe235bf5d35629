/*
 * Delivers messages to subscribers through one signal per message type, indexed by the type's
 * value. Each entry point checks the type before indexing, and a delayed message waits in a
 * routine of the bus before taking the ordinary send path. BusSubscriptions keeps one owner's
 * connections.
 */
#include "data/bus/MessageManager.h"

#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

namespace {
bool known(ZubMessageType type) {
    const auto i = static_cast<int>(type);
    return i >= 0 && i < kZubMessageTypeCount;
}
}  // namespace

void MessageManager::onRegistered() {
    engine::Engine::current().dontDestroyOnLoad(gameObject());
}

engine::Connection MessageManager::Subscribe(ZubMessageType type, IMessageHandle& handle) {
    // An unknown type yields an empty connection, with nothing to end later.
    if (!known(type)) return {};
    // Only a pointer to the handler is kept, so the connection must end before the handler is
    // destroyed.
    return handlers_[static_cast<size_t>(type)].connect([h = &handle](const Message& m) { h->Handle(m); });
}

size_t MessageManager::SubscriberCount(ZubMessageType type) const {
    return known(type) ? handlers_[static_cast<size_t>(type)].size() : 0;
}

// Walks the subscribers present when the send began, last first. A handler unsubscribed during
// the walk is skipped before its turn, one subscribed during it waits for the next message.
void MessageManager::SendMessage(const Message& message) {
    if (!known(message.type)) return;
    handlers_[static_cast<size_t>(message.type)].emitReverseGuarded(
        [&message](auto& call) {
            // Caught per handler, so one that throws is logged and the remaining subscribers still
            // get the message.
            try {
                call();
            } catch (const std::exception& e) {
                engine::logError(std::string("MessageManager: a handler of ") + ToString(message.type) + " failed: " + e.what());
            } catch (...) {
                engine::logError(std::string("MessageManager: a handler of ") + ToString(message.type) + " failed");
            }
        },
        message);
}

void MessageManager::SendMessageWithDelay(Message message, float delay) {
    startRoutine(sendLater(std::move(message), delay));
}

// The message is taken by value so that it lives in the routine across the wait.
engine::Routine MessageManager::sendLater(Message message, float delay) {
    co_await engine::waitSeconds(delay);
    SendMessage(message);
}

void BusSubscriptions::Add(MessageManager& bus, ZubMessageType type, IMessageHandle& handle) {
    if (Has(type)) return;
    // Has was false, so an entry left for this type is disconnected; removing it keeps one entry
    // per type.
    std::erase_if(items_, [type](const auto& item) { return item.first == type; });
    items_.emplace_back(type, bus.Subscribe(type, handle));
}

bool BusSubscriptions::Has(ZubMessageType type) const {
    for (const auto& [t, token] : items_)
        if (t == type && token.connected()) return true;
    return false;
}

}  // namespace game
