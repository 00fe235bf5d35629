#pragma once

namespace game {

class GameData;

// The initialisers of the folders above data (ads, notifications, events) that the save runs once
// its record is loaded and the current level is set, before the missions. The composition root
// implements it; an initialiser that throws fails the load.
class AfterLoadInitialiser {
public:
    virtual ~AfterLoadInitialiser() = default;
    virtual void Initialise(GameData& record) = 0;
};

}  // namespace game
