#include "engine/anim/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }

constexpr auto mixFloats = [](float a, float b, float p) { return lerp(a, b, p); };
constexpr auto mixVectors = [](const Vec3& a, const Vec3& b, float p) { return Vec3::lerp(a, b, p); };
constexpr auto mixColors = [](const Color& a, const Color& b, float p) { return Color::lerp(a, b, p); };

// A tween of one target's value from where it is when the tween starts: the target, the start and the
// end in one block that the tween keeps, so its callbacks hold only a pointer (no allocation of their own).
template <class Target, class Value>
struct Between {
    Weak<Target> target;
    Value from{};
    Value to{};
    Value gone{};
};

// read(target) gives the start value (`gone` once the target is gone), write(target, value) sets one,
// mix(from, to, progress) interpolates. Bound to the target.
template <class Target, class Value, class Read, class Write, class Mix>
std::shared_ptr<Tween> between(Target& target, Value to, Value gone, double duration, Read read, Write write, Mix mix) {
    auto state = std::make_shared<Between<Target, Value>>();
    state->target.reset(&target);
    state->to = to;
    state->gone = gone;
    auto* st = state.get();
    auto t = std::make_shared<Tween>(
        duration, [st, read] { st->from = st->target ? read(*st->target) : st->gone; },
        [st, write, mix](float p) {
            const Value v = mix(st->from, st->to, p);
            if (st->target) write(*st->target, v);
        },
        std::move(state));
    t->bindTo(target);
    return t;
}
}  // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) {
    hook_ = engine_.addFrameHook(FramePhase::Tweens, [this] { tick(); });
}

Tweens::~Tweens() = default;

Tweens& Tweens::get() { return Engine::current().service<Tweens>(); }

void Tweens::tick() {
    if (tweens_.empty()) return;
    const auto& c = engine_.clocks();
    size_t n = tweens_.size();  // tweens made during this pass start next frame
    // tweens_ owns each tween until the sweep below, also when a callback adds tweens and the list grows.
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) tweens_[i]->advance(c.deltaTime, c.unscaledDeltaTime);
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return !t->isActive(); }),
                  tweens_.end());
}

Tweens::TweenPtr Tweens::add(TweenPtr tween) {
    if (tween) tweens_.push_back(tween);
    return tween;
}

Tweens::TweenPtr Tweens::value(float from, float to, double duration, std::function<void(float)> setter) {
    return add(std::make_shared<Tween>(duration, nullptr, [=, set = std::move(setter)](float p) {
        if (set) set(lerp(from, to, p));
    }));
}

Tweens::TweenPtr Tweens::value(std::function<float()> getter, float to, double duration, std::function<void(float)> setter) {
    auto from = std::make_shared<float>(0.f);
    return add(std::make_shared<Tween>(
        duration, [from, get = std::move(getter)] { *from = get ? get() : 0.f; },
        [from, to, set = std::move(setter)](float p) {
            if (set) set(lerp(*from, to, p));
        }));
}

Tweens::TweenPtr Tweens::color(std::function<Color()> getter, Color to, double duration, std::function<void(const Color&)> setter) {
    auto from = std::make_shared<Color>();
    return add(std::make_shared<Tween>(
        duration, [from, get = std::move(getter)] { if (get) *from = get(); },
        [from, to, set = std::move(setter)](float p) {
            if (set) set(Color::lerp(*from, to, p));
        }));
}

Tweens::TweenPtr Tweens::vector(std::function<Vec3()> getter, Vec3 to, double duration, std::function<void(const Vec3&)> setter) {
    auto from = std::make_shared<Vec3>();
    return add(std::make_shared<Tween>(
        duration, [from, get = std::move(getter)] { if (get) *from = get(); },
        [from, to, set = std::move(setter)](float p) {
            if (set) set(Vec3::lerp(*from, to, p));
        }));
}

Tweens::TweenPtr Tweens::move(GameObject& object, Vec3 to, double duration) {
    return add(between(object, to, Vec3{}, duration, [](GameObject& g) { return g.position(); },
                       [](GameObject& g, const Vec3& v) { g.setPosition(v); }, mixVectors));
}

Tweens::TweenPtr Tweens::moveLocal(GameObject& object, Vec3 to, double duration) {
    return add(between(object, to, Vec3{}, duration, [](GameObject& g) { return g.transform().localPosition; },
                       [](GameObject& g, const Vec3& v) { g.transform().localPosition = v; }, mixVectors));
}

Tweens::TweenPtr Tweens::scale(GameObject& object, Vec3 to, double duration) {
    return add(between(object, to, Vec3{1, 1, 1}, duration, [](GameObject& g) { return g.transform().localScale; },
                       [](GameObject& g, const Vec3& v) { g.transform().localScale = v; }, mixVectors));
}

Tweens::TweenPtr Tweens::fill(ui::Image& image, float to, double duration) {
    return add(between(image, to, 0.f, duration, [](ui::Image& i) { return i.fillAmount(); },
                       [](ui::Image& i, float v) { i.setFillAmount(v); }, mixFloats));
}

Tweens::TweenPtr Tweens::fade(ui::Graphic& graphic, float to, double duration) {
    return add(between(graphic, to, 0.f, duration, [](ui::Graphic& g) { return g.alpha(); },
                       [](ui::Graphic& g, float v) { g.setAlpha(v); }, mixFloats));
}

Tweens::TweenPtr Tweens::color(ui::Graphic& graphic, Color to, double duration) {
    return add(between(graphic, to, Color{}, duration, [](ui::Graphic& g) { return g.color(); },
                       [](ui::Graphic& g, const Color& c) { g.setColor(c); }, mixColors));
}

Tweens::TweenPtr Tweens::path(GameObject& object, SplinePath path, double duration, bool orient) {
    Weak<GameObject> g(object);
    auto p = std::make_shared<SplinePath>(std::move(path));
    auto t = add(std::make_shared<Tween>(duration, nullptr, [g, p, orient](float progress) {
        if (!g || p->empty()) return;
        g->setPosition(p->pointAt(progress));
        if (!orient) return;
        Vec3 dir = p->tangentAt(progress);
        if (dir.x != 0 || dir.y != 0)
            g->transform().rotation = std::atan2(dir.y, dir.x) * 180.f / std::numbers::pi_v<float>;
    }));
    t->bindTo(object);
    return t;
}

size_t Tweens::kill(const Object& target, bool complete) {
    size_t n = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (t->isActive() && t->isBoundTo(target)) {
            t->kill(complete);
            ++n;
        }
    return n;
}

void Tweens::killAll(bool complete) {
    auto snapshot = tweens_;
    for (auto& t : snapshot) t->kill(complete);
}

bool Tweens::isTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const TweenPtr& t) { return t->isActive() && t->isBoundTo(target); });
}

size_t Tweens::activeCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return t->isActive(); }));
}

}  // namespace engine
