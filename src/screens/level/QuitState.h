#pragma once
#include <functional>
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

// The give-up screen: Confirm abandons the level (a loss) and reloads the hotel scene; Cancel
// returns to the pause screen.
class QuitState : public ScreenState {
public:
    static constexpr double kHandOverMs = 250;

    static QuitState& Build(engine::GameObject& state);

    std::shared_ptr<LevelData> currentLevel;
    engine::Weak<engine::ui::Text> objectiveCurrent, objectiveTarget;
    std::string openClip = "open_panel";
    // Shows the reputation event's confirmation and runs onConfirm on its Confirm (at once when
    // the event is finished); unset: the give-up goes on directly.
    std::function<void(std::function<void()> onConfirm)> reputationConfirm;

    void ClickConfirm();
    void ClickCancel();

protected:
    void OnShow() override;

private:
    void giveUp();
    bool answered_ = false;
    ScreenDelay delays_;
};

}  // namespace game
