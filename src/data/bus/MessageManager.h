#pragma once
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "data/bus/IMessageHandle.h"
#include "data/bus/Message.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"

namespace game {

// The synchronous message bus: handlers of a type run from the last subscriber to the first. A
// subscription is a token held by its owner; it ends when the token goes.
class MessageManager : public engine::Singleton<MessageManager> {
public:
    engine::Connection Subscribe(ZubMessageType type, IMessageHandle& handle);
    void SendMessage(const Message& message);
    // Sends after `delay` seconds of game time; lost when the bus is destroyed first.
    void SendMessageWithDelay(Message message, float delay);

    size_t SubscriberCount(ZubMessageType type) const;

protected:
    void onRegistered() override;

private:
    engine::Routine sendLater(Message message, float delay);

    std::array<engine::Signal<const Message&>, kZubMessageTypeCount> handlers_;
};

// The bus subscriptions of one handler, held by their owner: at most one per type, ended by Clear
// or when the owner goes.
class BusSubscriptions {
public:
    // A type already subscribed keeps its place.
    void Add(MessageManager& bus, ZubMessageType type, IMessageHandle& handle);
    void Add(MessageManager& bus, std::initializer_list<ZubMessageType> types, IMessageHandle& handle) {
        for (auto type : types) Add(bus, type, handle);
    }
    void Clear() { items_.clear(); }
    bool Has(ZubMessageType type) const;
    bool Empty() const { return items_.empty(); }

private:
    std::vector<std::pair<ZubMessageType, engine::Connection>> items_;
};

}  // namespace game
