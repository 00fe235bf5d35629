#pragma once
#include <array>
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The lobby's small effects: the like prop that flies to the event buttons, the level label's
// bump to the next level, and the ten-level box bar.
class LobbyEffect : public engine::Component {
public:
    static constexpr float kBumpScale = 1.25f;
    static constexpr double kGrowSeconds = 0.25, kShrinkSeconds = 0.15;
    static constexpr double kPropSeconds = 1;
    static constexpr int kBarLevels = 10;
    static constexpr float kBarStep = 0.1f;
    static constexpr double kBarGrowDelay = 1, kBarGrowSeconds = 0.5;
    static constexpr const char* kComingSoon = "Coming soon";

    engine::Weak<engine::ui::Text> progressNumber;
    std::string boxProp = "BoxProp", likeProp = "LikeProp";
    engine::Weak<engine::ui::Image> progressBar, halfBox;
    std::array<std::string, 2> boxSprite{"box_half", "box_full"};

    void SpawnLikeEffect(engine::GameObject& spawnPos, engine::GameObject& target);
    void IncreaseLevel(engine::ui::Text& levelText);
    void SpawnBoxPropEffect(engine::GameObject& spawnPos);
    void InitProgressBar();

private:
    engine::GameObject& spawnProp(const std::string& prefab, engine::GameObject& at);
};

// Made by the popup sequence when a hotel is finished: on its first frame it has the lobby move
// to the current level's hotel when that is another one, and it goes 2 s later.
class AutoChangeWorld : public engine::Component {
public:
    static constexpr const char* kPrefab = "AutoChangeWorld";
    static constexpr double kLifeSeconds = 2;
    void start() override;

private:
    engine::Routine run();
};

}  // namespace game
