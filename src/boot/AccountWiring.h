#pragma once

namespace engine {
class Scene;
}

namespace game {

struct GameStateHooks;

// Ties the sign-in services to the save and the scenes: the cloud copy's comparisons and
// adoption, the first sign-in's reward and the reload of the latest level.
class AccountWiring {
public:
    static void AddCloudHooks(GameStateHooks& hooks);
    static void WireOverlay();
    // The first sign-in's reward of an account: 20 gems under the id "login_reward".
    static void PayLoginReward();
    static void LoadLatestScene();
    // The splash with its save-progress button, which opens the sign-in or sign-out panel.
    static void BuildSplashScene(engine::Scene& scene);

    static constexpr const char* kSplashEntry = "SaveProgressButton";
};

}  // namespace game
