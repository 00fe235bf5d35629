#pragma once
#include <functional>

#include "engine/Component.h"

namespace game {

// The placeholder the lobby queues in place of a real popup screen: the first time the queue
// shows it, onStart opens the real screen.
class PopupHolder : public engine::Component {
public:
    std::function<void()> onStart;
    void start() override;

private:
    bool started_ = false;
};

}  // namespace game
