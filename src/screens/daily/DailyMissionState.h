#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class DailyMissionElement;

// The missions panel: today's five missions, claimable ones first, and a 10-gem bonus once all
// five are claimed.
//
// The bonus is on the pending-grant ledger from the fifth claim on and its panel opens from the
// panel layer, so closing the missions panel before it appears does not lose it.
class DailyMissionState : public ScreenState {
public:
    static constexpr int kRows = 5;
    static constexpr int kAllClaimedGems = 10;
    static constexpr const char* kAllClaimedPack = "daily_mission";
    static constexpr int kBoxLook = 2;
    static constexpr double kOpenDelayMs = 67;
    static constexpr double kBarDelaySeconds = 0.5, kBarSeconds = 1;
    static constexpr double kAllClaimedDelaySeconds = 1;

    std::vector<engine::Weak<DailyMissionElement>> elements;
    engine::Weak<engine::ui::Text> countDownText, headerText, gemText;
    engine::Weak<engine::ui::Image> headerBar;
    engine::Weak<engine::GameObject> allClaimedTick, allClaimedMask;
    float scrollPosition = 1;  // 1: the top of the list

    static DailyMissionState& Build(engine::GameObject& state);
    static bool IsUnlock();

    void InitPanel(bool justClaim);
    void OnClickClose() { Close(); }
    // Leaves for the screen a mission is progressed on.
    void GoTo(const std::string& state);
    // The rows in display order: the mission id each shows.
    std::vector<int> RowMissions() const;

protected:
    void OnShow() override;
    void OnHide() override;
    std::string CloseTo() const override;

private:
    engine::Routine opening();
    engine::Routine countDown();
    engine::Routine headerBarFrom(float from, float to);
    void allClaimedReward();

    std::string goTo_;
};

}  // namespace game
