#pragma once

namespace game {

// What the sign-in overlay asks of the game when it closes. The composition root implements it
// over the save, the reward panel and the scenes.
class SignInFollowUp {
public:
    virtual ~SignInFollowUp() = default;
    // The 20-gem "login_reward" pack: shown on the reward panel, or paid at once when the game
    // quits; true once the grant is recorded where it is paid from.
    virtual bool PayLoginReward(bool atQuit) = 0;
    // The latest level current, its hotel reloaded, saving first.
    virtual void LoadLatestScene() = 0;
    virtual bool GameLoaded() const = 0;  // the save record is loaded
};

}  // namespace game
