#pragma once

namespace game {

class Message;

// A subscriber of the message bus.
class IMessageHandle {
public:
    virtual ~IMessageHandle() = default;
    virtual void Handle(const Message& message) = 0;
};

}  // namespace game
