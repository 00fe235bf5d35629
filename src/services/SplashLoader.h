#pragma once

namespace game {

// Loads the game's splash once remote configuration hands over: the game's services, its scenes,
// then "Splash". The composition root implements it.
class SplashLoader {
public:
    virtual ~SplashLoader() = default;
    virtual void LoadSplash() = 0;
};

}  // namespace game
