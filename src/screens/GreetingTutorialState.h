#pragma once
#include "engine/Routine.h"
#include "screens/TutorialStep.h"

namespace game {

// A talking panel that freezes the game until it is tapped.
class GreetingTutorialState : public TutorialStep {
public:
    static constexpr double kDisappearMs = 250;

    engine::Weak<engine::Animator> childAnimator;
    bool hasClickChangeState = false;

    void OnClickChangeState();
    void onEnable() override;

private:
    engine::Task<void> leave();
};

}  // namespace game
