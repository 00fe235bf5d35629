#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "screens/ScreenDelay.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class BoostScript;
struct GiftBoxModel;
struct LevelData;

// The play panel of the sub machine: the coming level's objective, difficulty, conditions, gift
// bar and booster toggles; Play spends the energy and starts the level.
class PlayPanelState : public ScreenState {
public:
    // The gift bar of a level id over a hotel's boxes (ascending levelBonus).
    struct GiftBar {
        float fill = 0;
        std::string value;  // "done/levelBonus"
        std::string stage;  // "Stage i of n"
        bool boxAhead = false;
    };
    static GiftBar ComputeGiftBar(int levelId, const std::vector<GiftBoxModel>& boxes);
    // The gift popup's slots: "x" + amount, or minutes for unlimited energy.
    static std::vector<std::string> GiftContents(int levelId, const std::vector<GiftBoxModel>& boxes);

    PlayPanelState();
    static PlayPanelState& Build(engine::GameObject& state);

    std::shared_ptr<LevelData> curLevel;
    engine::Weak<engine::ui::Text> objectiveText, levelText, difficultyText, txtValueGiftBar, txtStateGift;
    std::vector<engine::Weak<engine::GameObject>> conditions;  // by condition id
    std::vector<engine::Weak<BoostScript>> boosts;
    std::string openClip = "open_panel";
    float giftFill = 0;

    void OnClickPlay();
    void OnClickUpgrade();
    void OnClickClose() { Close(); }
    // The tip of the outfit widget's login uniform, shown for a few seconds.
    void ShowTipGetSkin();
    bool IsStarting() const { return starting_; }
    static constexpr double kTipSeconds = 3;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    engine::Routine startLevel();
    engine::Routine hideTip();
    engine::RoutineHandle tip_;
    void showGiftBar();
    bool starting_ = false;
};

}  // namespace game
