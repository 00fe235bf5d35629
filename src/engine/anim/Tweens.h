#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/util/Math.h"
#include "engine/Signal.h"
#include "engine/anim/SplinePath.h"
#include "engine/anim/Tween.h"

namespace engine {

class Engine;
class GameObject;
namespace ui {
class Graphic;
class Image;
}  // namespace ui

// The engine service that owns and advances every tween, in the Tweens phase of the frame.
// Start values are read when a tween starts (after its delay), so tweens can be chained by delays.
class Tweens {
public:
    using TweenPtr = std::shared_ptr<Tween>;

    explicit Tweens(Engine& engine);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    static Tweens& get();

    TweenPtr add(TweenPtr tween);
    TweenPtr value(float from, float to, double duration, std::function<void(float)> setter);
    // From the getter's value at the start.
    TweenPtr value(std::function<float()> getter, float to, double duration, std::function<void(float)> setter);
    TweenPtr color(std::function<Color()> getter, Color to, double duration, std::function<void(const Color&)> setter);
    TweenPtr vector(std::function<Vec3()> getter, Vec3 to, double duration, std::function<void(const Vec3&)> setter);

    // Bound to their target: they die with it.
    TweenPtr move(GameObject& object, Vec3 to, double duration);  // world position
    TweenPtr moveLocal(GameObject& object, Vec3 to, double duration);
    TweenPtr scale(GameObject& object, Vec3 to, double duration);
    TweenPtr fill(ui::Image& image, float to, double duration);
    TweenPtr fade(ui::Graphic& graphic, float to, double duration);
    TweenPtr color(ui::Graphic& graphic, Color to, double duration);
    // Along the path from its first to its last point; `orient` turns the object to face the direction of travel.
    TweenPtr path(GameObject& object, SplinePath path, double duration, bool orient = false);

    // Kills the tweens bound to the target; returns how many.
    size_t kill(const Object& target, bool complete = false);
    void killAll(bool complete = false);
    bool isTweening(const Object& target) const;
    size_t activeCount() const;

private:
    void tick();
    Engine& engine_;
    Connection hook_;
    std::vector<TweenPtr> tweens_;
};

}  // namespace engine
