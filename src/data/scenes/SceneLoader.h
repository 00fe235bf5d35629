#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Scene;
}

namespace game {

// The splash's Play button (and menu buttons that load a scene).
class SceneLoader : public engine::Component {
public:
    static constexpr const char* kPlayButton = "PlayBtn";

    bool saveData = false;
    bool isCurrentAddressable = true;  // not used
    bool isNextAddressable = true;     // not used
    bool isSplash = false;             // logs the splash's funnel step when it starts

    // The "Splash" scene: a canvas with the Play button.
    static void BuildSplashScene(engine::Scene& scene);

    void OnClickLoadScene(const std::string& sceneName);
    // Loads the hotel scene of the current level; the button locks itself.
    void OnClickSplashPlayBtn();

    void start() override;

private:
    bool pressed_ = false;
};

}  // namespace game
