#pragma once
#include <string>
#include <vector>

#include "screens/ScreenDelay.h"
#include "screens/ScreenState.h"

namespace game {

class BoostScript;

// The pause screen: game time stands still; Continue uses the boosters chosen during the pause,
// Close and Quit drop them.
class PauseState : public ScreenState {
public:
    static constexpr double kHandOverMs = 250;

    static PauseState& Build(engine::GameObject& state);

    std::vector<engine::Weak<BoostScript>> boosts;
    std::string openClip = "open_panel";
    bool musicOn = true, sfxOn = true, vibrationOn = true;  // the settings the panels show
    engine::Weak<engine::GameObject> musicOnPanel, musicOffPanel, sfxOnPanel, sfxOffPanel, vibrationOnPanel,
        vibrationOffPanel;

    void ChangeMusic();
    void ChangeSfx();
    void ChangeVibration();
    void ClickContinue();
    void OnClickClose();
    void ClickQuit();

protected:
    void OnShow() override;

private:
    void drawPanels();
    void unlockBoosts();
    bool leave();
    bool leaving_ = false;
    ScreenDelay delays_;
};

}  // namespace game
