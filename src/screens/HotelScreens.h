#pragma once

namespace engine {
class Scene;
}

namespace game {

// The screens of a hotel scene, built after its level objects: the canvas with the three screen
// machines (opening on "LobbyState") and the level screens, the currency bar under it, and the
// popup queue.
class HotelScreens {
public:
    static constexpr const char* kCanvas = "Canvas";
    static constexpr const char* kCurrencyBar = "CurrencyBar";
    static constexpr const char* kPopupQueue = "QueuePopupController";

    static void Build(engine::Scene& scene);
};

}  // namespace game
