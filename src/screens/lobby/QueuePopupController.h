#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "data/bus/MessageManager.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
}

namespace game {

// The lobby's popup queue: queued popups wait hidden under the controller and the head is shown
// once no loading overlay is up; a close drops the popup that sent it.
class QueuePopupController : public engine::Singleton<QueuePopupController>, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr double kFirstWait = 1.0;
    static constexpr double kPoll = 0.15;
    static constexpr const char* kLoadingScene = "Loading";

    // Hides the popup, moves it under the controller and queues it; returns its ticket, which
    // its close message carries.
    int64_t AddSubscriber(engine::GameObject& popup);
    void Handle(const Message& message) override;
    // The head's name, or "null".
    std::string ActiveElement() const;
    size_t Count() const { return queuePopups_.size(); }

    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    struct Entry {
        engine::Weak<engine::GameObject> popup;
        int64_t ticket;
    };
    engine::Routine showQueue();
    void close(const Message& message);
    void dropDeadHead();

    std::deque<Entry> queuePopups_;
    int64_t nextTicket_ = 1;
};

}  // namespace game
