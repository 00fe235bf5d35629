#pragma once
#include "engine/Routine.h"
#include "screens/tutorial/TutorialStep.h"

namespace game {

// A speech bubble that moves on by itself after its delay; the game runs on.
class BubbleTutorialState : public TutorialStep {
public:
    double timeStamp = 0;
    void onEnable() override;

private:
    engine::Routine show();
};

}  // namespace game
