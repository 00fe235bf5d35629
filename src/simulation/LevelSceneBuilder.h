#pragma once
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct SceneLayout;

// Builds the level objects of a hotel scene from its layout: the game loop, walkable area, points, the guest factory,
// the clerk, the desks, the stations and the rooms, the item pools and the guest templates.
class LevelSceneBuilder {
public:
    // Effect templates over a guest.
    static constexpr const char* kCoinEffect = "CoinEffect";
    static constexpr const char* kLikeEffect = "LikeEffect";
    static constexpr const char* kHappyEffect = "HappyEffect";
    static constexpr const char* kThankEffect = "ThankEffect";

    // The template name of the guest with this id.
    static std::string GuestPrefab(int guestId);
    // Builds into the scene; a station of a kind without a builder is logged and left out.
    static void Build(engine::Scene& scene, const SceneLayout& layout);
};

}  // namespace game
