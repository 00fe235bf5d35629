#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class DailyMissionState;

// One row of the missions panel: a mission's name, description and progress, and its claim,
// finish-now and go buttons by its state (claimed, claimable, running).
class DailyMissionElement : public engine::Component {
public:
    static constexpr int kClaimGems = 3;
    static constexpr int kFinishGems = 10;
    static constexpr int kFlyingGems = 3;
    static constexpr const char* kGemSource = "daily_mission";
    static constexpr double kFlyBase = 0.5, kFlyStep = 0.06;
    static constexpr float kFlyDepth = -0.1f;

    enum class State { Claimed, Claimable, Running };

    engine::Weak<DailyMissionState> panel;
    engine::Weak<engine::ui::Text> title, description, progressText;
    engine::Weak<engine::GameObject> finishButton, goButton, claimButton, claimedOverlay;
    engine::Weak<engine::ui::Image> icon, progressBar;
    std::string rewardClip = "reward";
    std::string flyingGem = "GemFly";
    int missionId = 0;

    static DailyMissionElement& Build(engine::GameObject& row, DailyMissionState& panel);
    // The state of a mission's record against its target.
    static State StateOf(bool isDone, int progress, int target);
    // The bar's share for a progress; 0 for a mission without a target.
    static float Fraction(int progress, int target);

    void InitElement(int missionId);
    void OnClickClaim();
    void OnClickFinish();
    void OnClickGo();

private:
    void flyGems();
};

}  // namespace game
