/*
 * Lets the bot leave the lobby for the hotel map or the dress room and come back, one press at a
 * time. Answer picks the handler by the name of the screen in front, and a handler that returns
 * true has claimed the frame even when it pressed nothing. The handlers share one frame counter
 * that spaces their presses. The dress-room flag and the passed-level count of the last map visit
 * keep openFromLobby from going back for the same reason.
 */
#include "app/bot/SideTripsPolicy.h"

#include "app/bot/BotTaps.h"
#include "data/DataController.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/shop/ChangeCharactersPanel.h"
#include "screens/lobby/FeatureType.h"
#include "screens/lobby/LobbyState.h"
#include "screens/PanelLayer.h"
#include "screens/ScreenMachines.h"
#include "screens/map/SelectHotelElement.h"
#include "screens/map/SelectHotelState.h"

namespace app {

namespace screens = game::screens;

namespace {

// A ready hotel whose coin bonus can be collected now.
bool bonusDue() {
    auto* hotels = game::HotelDataController::TryInstance();
    if (!hotels) return false;
    // Hotel numbers start at 1, so the loop includes size() itself. A countdown of zero or below
    // counts as due.
    for (int n = 1; n <= static_cast<int>(hotels->hotelsData.size()); ++n)
        if (game::SelectHotelState::IsHotelReady(n) && hotels->getTimeCountDown(n) <= 0) return true;
    return false;
}

}  // namespace

int NextHotelWithLevelsLeft() {
    auto* levels = game::LevelDataController::TryInstance();
    if (!levels) return 0;
    for (int n = 1; n <= static_cast<int>(levels->maxLevels.size()); ++n)
        if (game::SelectHotelState::IsHotelReady(n) && levels->GetLatestLevelDoneByHotel(n) < levels->GetTotalHotelLevels(n))
            return n;
    return 0;
}

int SideTrips::moveWanted() {
    auto* levels = game::LevelDataController::TryInstance();
    // A won level's results are still to come in the lobby while latestPassLevel is set.
    if (!levels || levels->latestPassLevel || !levels->currentLevel || !levels->IsLevelCompleted(*levels->currentLevel) ||
        !game::FeatureOpen(game::FeatureType::Map, levels->GetCurrentTotalPassedLevel()))
        return 0;
    return NextHotelWithLevelsLeft();
}

bool SideTrips::ready() {
    // A true result also spends the turn, so ask only when a press follows at once: true at frame
    // 100 moves nextFrame_ to 120, and frames 101 to 119 get false.
    const auto frame = engine::Time::frameCount();
    if (frame < nextFrame_) return false;
    nextFrame_ = frame + kGapFrames;
    return true;
}

bool SideTrips::Answer(const ScreensInFront& front) {
    // Each answer is for one screen: those of others are passed over by name.
    if (front.subName == screens::SelectHotelState && answerMap(front)) return true;
    if (front.subName == screens::CharacterState && answerDressRoom(front)) return true;
    return front.mainName == screens::LobbyState && openFromLobby(front);
}

bool SideTrips::answerMap(const ScreensInFront& front) {
    auto* map = front.sub->getComponent<game::SelectHotelState>();
    if (!map) return false;
    // The map is in front, so the frame is claimed while the gap still runs.
    if (!ready()) return true;
    // One bonus a turn: the click returns, and later turns come back here while a bonus button
    // still accepts. The move and the close button wait until none does.
    for (auto& weak : map->elements) {
        auto* tile = weak.get();
        auto* button = tile ? tile->coinBonusBtn.get() : nullptr;
        if (button && button->accepts()) {
            button->click();
            return true;
        }
    }
    // The tile's own object carries the button that enters the hotel. When that tile is absent or
    // does not accept, control falls through to closing the map.
    if (const int hotel = moveWanted()) {
        for (auto& weak : map->elements) {
            auto* tile = weak.get();
            auto* button = tile && tile->hotelId == hotel ? tile->gameObject().getComponent<engine::ui::Button>() : nullptr;
            if (button && button->accepts()) {
                button->click();
                return true;
            }
        }
    }
    PressButton(map->gameObject(), "CloseButton");
    return true;
}

bool SideTrips::answerDressRoom(const ScreensInFront& front) {
    auto* room = front.sub->getComponent<game::ChangeCharactersPanel>();
    if (!room) return false;
    // Marked on sight rather than on a press, so a dress room opened by other means counts as the
    // visit too.
    dressRoomSeen_ = true;
    if (ready()) PressButton(room->gameObject(), "CloseButton");
    return true;
}

bool SideTrips::openFromLobby(const ScreensInFront& front) {
    if (PanelsShown()) return false;
    const bool move = moveWanted() != 0;
    if (policy != SideTripsPolicy::Visit && !move) return false;
    if (!front.subShowsNothing()) return false;
    auto* lobby = front.main->getComponent<game::LobbyState>();
    auto* levels = game::LevelDataController::TryInstance();
    auto* data = game::DataController::TryInstance();
    if (!lobby || lobby->IsBlocked() || !levels || !data || !data->IsLoaded()) return false;
    const int passed = levels->GetCurrentTotalPassedLevel();
    const char* button = nullptr;
    // A move comes before both visits and ignores mapVisitedAt_. A bonus visit needs a changed
    // count: after a visit at 12 passed levels, the map is not opened for a bonus again while the
    // count is 12.
    if (move) button = "MapButton";
    else if (game::FeatureOpen(game::FeatureType::Map, passed) && passed != mapVisitedAt_ && bonusDue()) button = "MapButton";
    else if (game::FeatureOpen(game::FeatureType::DressRoom, passed) && !dressRoomSeen_) button = "DressRoomButton";
    if (!button) return false;
    // A press that fails leaves the marks below unset, so the same screen is tried again after the
    // gap.
    if (!ready() || !PressButton(lobby->gameObject(), button)) return true;
    if (std::string(button) == "DressRoomButton") dressRoomSeen_ = true;
    else mapVisitedAt_ = passed;  // once between two levels
    return true;
}

}  // namespace app
