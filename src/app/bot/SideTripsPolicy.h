#pragma once
#include <cstdint>

namespace app {

struct ScreensInFront;

// Whether the bot visits the lobby's side screens between levels.
enum class SideTripsPolicy {
    None,  // goes straight to Play
    Visit, // collects the hotel map's due coin bonuses and looks into the dress room once
};

// The first open hotel, in map order, with a level not won yet; 0 when every level is won.
int NextHotelWithLevelsLeft();

// The bot's visits to the hotel map and the dress room, as a player makes them: the map when a
// hotel's coin bonus is due (every due bonus collected, then closed), the dress room once a run
// (looked at and closed). Screens of theirs in front are always answered. Whatever the policy, when
// the level the lobby offers is already won, it goes by the map to the first open hotel with levels
// left.
class SideTrips {
public:
    static constexpr uint64_t kGapFrames = 20;  // frames between two presses

    SideTripsPolicy policy = SideTripsPolicy::None;

    // One frame's turn: true when a side screen is in front or being opened.
    bool Answer(const ScreensInFront& front);

private:
    // With the map in front.
    bool answerMap(const ScreensInFront& front);
    // With the dress room in front.
    bool answerDressRoom(const ScreensInFront& front);
    // With the lobby in front.
    bool openFromLobby(const ScreensInFront& front);
    // The hotel to move to: the lobby's level is won and another hotel has levels left; else 0.
    static int moveWanted();
    bool ready();

    bool dressRoomSeen_ = false;
    int mapVisitedAt_ = -1;  // levels passed at the last map visit
    uint64_t nextFrame_ = 0;
};

}  // namespace app
