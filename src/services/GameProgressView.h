#pragma once

namespace game {

// The player's progress as the analytics events read it at the moment of a call. The composition
// root implements it over the save and the level tables; without one every value reads as zero.
class GameProgressView {
public:
    virtual ~GameProgressView() = default;
    virtual int CurrentHotel() const = 0;  // chapter number of the current level
    virtual int CurrentLevel() const = 0;  // the level's number within its hotel
    virtual int GamesPlayed() const = 0;   // the save record's count of games played
    virtual int LostCount() const = 0;     // the save record's count of lost levels
    virtual int PlayerClass() const = 0;   // 0..6
};

}  // namespace game
