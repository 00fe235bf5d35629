#pragma once
#include <map>
#include <vector>

#include "data/IMessageHandle.h"
#include "data/Message.h"
#include "engine/Singleton.h"

namespace game {

// The synchronous message bus: handlers of a type run from the last subscriber to the first.
class MessageManager : public engine::Singleton<MessageManager> {
public:
    void AddSubcriber(ZubMessageType type, IMessageHandle* handle);
    void RemoveSubcriber(ZubMessageType type, IMessageHandle* handle);
    void SendMessage(const Message& message);
    // Sends after `delay` seconds of game time; lost when the bus is destroyed first.
    void SendMessageWithDelay(Message message, float delay);

    bool IsSubscribed(ZubMessageType type, const IMessageHandle* handle) const;
    size_t SubscriberCount(ZubMessageType type) const;

protected:
    void onRegistered() override;

private:
    engine::Routine sendLater(Message message, float delay);
    void deliver(IMessageHandle* handle, const Message& message);

    std::map<ZubMessageType, std::vector<IMessageHandle*>> subcribers_;
};

}  // namespace game
