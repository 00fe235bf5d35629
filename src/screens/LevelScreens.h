#pragma once

namespace game {

class ScreenMachines;

// Puts the level screens on the states of a hotel scene's machines: the play panel, target,
// in-level, pause, give-up, violation, continue offers, win and lose screens, and gives the game
// loop the continue offer's rule for its rewarded-ad variant.
class LevelScreens {
public:
    static void Build(ScreenMachines& machines);
};

}  // namespace game
