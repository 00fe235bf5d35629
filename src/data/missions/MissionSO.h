#pragma once
#include <string>

namespace game {

// One daily mission of the catalogue.
struct MissionSO {
    int id = 0;
    std::string missionIcon;
    std::string nameKey;
    std::string descriptionKey;
    std::string navigationState;  // the screen its Go button opens
    int target = 0;
    int hotelUnlock = 0;
    int levelUnlock = 0;

    virtual ~MissionSO() = default;
    // Available once the player's latest level is in a later hotel, or in this hotel at or past
    // the unlock level.
    virtual bool IsUnlock(int latestHotel, int latestLevelId) const {
        return latestHotel > hotelUnlock || (latestHotel == hotelUnlock && latestLevelId >= levelUnlock);
    }
};

}  // namespace game
