#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/util/Math.h"
#include "engine/Object.h"
#include "engine/Signal.h"

namespace engine {
class GameObject;
class Selectable;
class Tween;
}  // namespace engine

namespace game {

// A bounce of its targets' scales on each tap of its object, in game time.
class TweenScale : public engine::Component {
public:
    static constexpr float kGrow = 1.15f;
    static constexpr float kSquash = 0.93f;
    static constexpr double kGrowTime = 0.15;
    static constexpr double kSquashTime = 0.15;
    static constexpr double kBackTime = 0.1;

    std::vector<engine::Weak<engine::GameObject>> targets;
    std::vector<engine::Vec3> originScales;

    void start() override;
    void onDestroy() override;
    void OnTap();

private:
    void Bounce(engine::GameObject& target, engine::Vec3 origin);
    engine::Weak<engine::Selectable> selectable_;
    engine::Connection tapListener_;
    std::vector<std::shared_ptr<engine::Tween>> tweens_;
};

}  // namespace game
