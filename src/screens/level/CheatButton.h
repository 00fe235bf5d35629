#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace ui {
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The testers' panel: wins the running level, jumps to a level (also as if the one before was
// just won), adds gems, sets every item to its first or last upgrade and wipes the progress. It
// shows only on a tester device, read once when it starts. Its inputs are checked: a text that
// is no whole number, or a hotel, level or amount out of range, is refused with a message and
// changes nothing.
class CheatButton : public engine::Component {
public:
    static constexpr const char* kName = "CheatPanel";
    static constexpr double kJumpDelayMs = 100;
    static constexpr int kWinCoinGain = 100;  // a positive last gain tells the lobby a level was won
    static constexpr int kMaxGemChange = 1000000;

    static CheatButton& Build(engine::GameObject& parent);
    // A whole number with optional spaces around it; nullopt for anything else.
    static std::optional<int> ParseWhole(const std::string& text);
    // The levels done per hotel after a jump to level `level` of hotel `hotel`.
    static std::vector<int> LevelsDoneForJump(int hotel, int level, const std::vector<int>& hotelLevels);

    engine::Weak<engine::ui::InputField> gemAdd, hotelText, levelText;
    engine::Weak<engine::ui::Text> message;

    void OnClickCheat();
    void OnClickGoToLevel() { goToLevel(false); }
    void OnClickGoToLevelAfterWin() { goToLevel(true); }
    void OnClickAddGem();
    void OnClickResetData();
    void OnClickClearUpgrade();
    void OnClickMaxUpgrade();
    const std::string& Message() const { return message_; }

    void start() override;

private:
    void goToLevel(bool afterWin);
    engine::Task<void> loadAfterJump(int hotel);
    bool refuse(const std::string& why);
    void say(const std::string& text);

    std::string message_;
    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
