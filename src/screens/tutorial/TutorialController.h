#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Fsm;
}

namespace game {

struct LevelData;

// One tutorial: a state of the tutorial controller whose own children are the tutorial's steps,
// run in child order. It belongs to a level, or to every level when its pair names none.
class TutorialHolder : public engine::Component {
public:
    ZubMessageType activationCondition = ZubMessageType::OnGameStart;
    int32_t id = 0;
    int32_t hotel = 0, level = 0;
    bool shouldRepeat = true;
    bool shouldDisablePauseButton = true;

    std::shared_ptr<LevelData> ActivationLevel() const;
    bool ShouldRepeat() const { return shouldRepeat; }
    int32_t ID() const { return id; }
    bool ShouldDisablePauseButton() const { return shouldDisablePauseButton; }

    // Entering the holder starts its steps from the first.
    void onEnable() override;
};

// The tutorial state machine of a scene: child 0 rests, the other children are tutorial holders.
// A holder starts on its bus message for its level; its id goes into the one-time registry the
// first time. A later message of a subscribed kind cuts a running tutorial off; the pause button
// comes back with it, and with the tutorial's completion.
class TutorialController : public engine::Component, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr const char* kOverlay = "TutorialText";

    std::string tutorialText = kOverlay;  // the overlay made each time a holder starts
    std::vector<ZubMessageType> subscribedTypes;

    void Handle(const Message& message) override;
    // The holder running now, when any.
    TutorialHolder* Running() const;

    void awake() override;
    void onDestroy() override;

private:
    void start(TutorialHolder& holder, bool record);
    static void setPauseButton(bool shown);
    engine::Weak<engine::GameObject> overlay_;
    mutable engine::Weak<engine::Fsm> machine_;          // the steps' machine on this object
    mutable engine::Weak<TutorialHolder> running_;       // the holder of the state last running
};

// The overlay of a running tutorial; it goes 0.1 s after the tutorial completes.
class InTutorialText : public engine::Component, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr double kDestroySeconds = 0.1;
    void Handle(const Message& message) override;
    void start() override;
    void onDestroy() override;

private:
    bool subscribed_ = false;
};

// The last element of a tutorial: each time it is enabled it says the tutorial is complete and
// deactivates itself.
class TutorialCompleteNotification : public engine::Component {
public:
    void onEnable() override;
};

}  // namespace game
