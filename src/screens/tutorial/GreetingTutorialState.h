/*
 * Declares the greeting step, whose shown_ and hasClickChangeState together tell whether it is
 * waiting for a free front, on show or leaving.
 */
#pragma once
#include "engine/Routine.h"
#include "screens/tutorial/TutorialStep.h"

namespace game {

// A talking panel that freezes the game until it is tapped.
class GreetingTutorialState : public TutorialStep {
public:
    static constexpr double kDisappearMs = 250;
    static constexpr double kFrontPollSeconds = 0.1;

    // Preferred over the step's own animator for "Appear"; "Disappear" and its wait happen only
    // when this one is set.
    engine::Weak<engine::Animator> childAnimator;
    bool hasClickChangeState = false;

    void OnClickChangeState();
    void onEnable() override;
    bool Leaving() const override { return hasClickChangeState; }
    // True only while the panel is held back or covered and has not been tapped.
    bool Pending() const override { return waitsForFront && !shown_ && !hasClickChangeState; }

protected:
    void OnTargetTap() override { OnClickChangeState(); }

private:
    void appear();
    void hide();
    void setDialogShown(bool shown);
    engine::Routine keepInFront();
    engine::Task<void> leave();
    bool shown_ = false;
};

}  // namespace game
