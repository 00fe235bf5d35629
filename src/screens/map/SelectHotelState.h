#pragma once
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
}

namespace game {

class LobbyState;
class SelectHotelElement;

// The hotel map of the lobby's sub machine: one tile per hotel side by side, the move to another
// hotel (at most one a second of game time) and each open hotel's coin bonus every four hours.
class SelectHotelState : public ScreenState {
public:
    static constexpr const char* kBarState = "CoinState";
    static constexpr double kMoveGapSeconds = 1;  // game time between two moves
    static constexpr double kHandOverMs = 667;
    static constexpr double kSwipeDelaySeconds = 0.25, kSwipeSeconds = 1;

    // Hotel 1 always; hotel n when hotel n - 1 meets its requirement.
    static bool IsHotelReady(int hotelId);
    // Builds the strip with one tile per hotel of the table and the component on `state`.
    static SelectHotelState& Build(engine::GameObject& state);

    engine::Weak<engine::GameObject> hotelScrollView;
    std::vector<engine::Weak<SelectHotelElement>> elements;
    double timeStamp = 0;
    engine::Weak<LobbyState> lobby;
    float scrollPosition = 0;  // the strip's horizontal position, 0 (left end) to 1 (right end)
    // Whether the scene runs a reputation event; its badge shows on the tiles only then.
    std::function<bool()> hasReputationEvent;

    void OnClickChangeWorld(int index);
    void OnClickClose();
    void SwipeMap(bool leftToRight);
    void CloseAllInfo();

    void awake() override;

protected:
    void OnShow() override;

private:
    engine::Task<void> moveTo(int index);
    engine::Task<void> close();
    engine::Routine swipe(float from, float to);
    void restoreBar();

    bool moved_ = false;
    bool pushed_ = false;
    engine::RoutineHandle swipe_;
    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
