#pragma once
#include <memory>
#include <string>

#include "screens/ScreenDelay.h"
#include "screens/ScreenState.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

struct LevelData;

// The lose screen: Retry returns to the lobby, Quit reloads the hotel scene. One answer per showing.
class LoseState : public ScreenState {
public:
    static constexpr const char* kBarState = "CoinGemEnergy";
    static constexpr int kLostCoinGain = -9;

    static LoseState& Build(engine::GameObject& state);

    std::shared_ptr<LevelData> currentLevel;
    engine::Weak<engine::ui::Text> objectiveCurrent, objectiveTarget;
    engine::Weak<engine::GameObject> retryBtn, conditionIcon;
    std::string openClip = "lose";

    void ClickQuit();
    void ClickRetry();
    bool IsReady() const { return ready_; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void showPanel();
    bool answer();
    bool ready_ = false;
    bool answered_ = false;
    bool pushed_ = false;
    ScreenDelay delays_;
};

}  // namespace game
