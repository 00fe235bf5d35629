#pragma once
#include <cstdint>
#include <functional>

#include "engine/Component.h"

namespace game {

// A popup waiting in the queue; its end (destroyed or FakeDestroy) resumes the game's time
// scale and frees the queue for the next popup, once.
class QueuePopup : public engine::Component {
public:
    // Run by DestroyOnComplete before the object goes (the engine's onDestroy is the lifecycle call).
    std::function<void()> onDestroyCallback;
    // Run each time the popup becomes active.
    std::function<void()> onActive;

    void DestroyOnComplete();
    void FakeDestroy();
    bool IsClosed() const { return closed_; }

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void closeSlot();

    int64_t ticket_ = 0;
    bool closed_ = false;
};

}  // namespace game
