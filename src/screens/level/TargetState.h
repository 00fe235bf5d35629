#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "screens/ScreenDelay.h"
#include "screens/ScreenState.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

struct LevelData;

// The objective screen before play: game time stands still for 2.5 s of real time, then play
// begins on the in-level screen (main machine child 1).
class TargetState : public ScreenState {
public:
    static constexpr double kShowSeconds = 2.5;
    static constexpr double kHandOverMs = 250;

    static TargetState& Build(engine::GameObject& state);
    // The objective line of an objective id; other ids keep the current text.
    static std::string ObjectiveLine(int objectiveId, const std::string& current);
    // The objective as a sentence with its count: the text of "objective_" + id with {0} filled in
    // ("Earn 120 coins"); empty for other ids or when the key is not translated.
    static std::string ObjectiveSentence(int objectiveId, int objective);

    std::shared_ptr<LevelData> currentLevel;
    engine::Weak<engine::ui::Text> objectiveText, objectiveNumber;
    std::vector<engine::Weak<engine::GameObject>> conditions;
    std::string musicClip = "level_music", openClip = "open_panel", closeClip = "close_panel";

    // Ends the screen; a second call (button and timer) does nothing.
    void ClosePanel();

protected:
    void OnShow() override;

private:
    engine::Routine timer();
    bool closingPanel_ = false;
    ScreenDelay delays_;
};

}  // namespace game
