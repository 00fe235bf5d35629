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
}  // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) {
    hook_ = engine_.addFrameHook(FramePhase::Tweens, [this] { tick(); });
}

Tweens::~Tweens() = default;

Tweens& Tweens::get() { return Engine::current().service<Tweens>(); }

void Tweens::tick() {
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
    Weak<GameObject> g(object);
    auto t = vector([g] { return g ? g->position() : Vec3{}; }, to, duration,
                    [g](const Vec3& v) { if (g) g->setPosition(v); });
    t->bindTo(object);
    return t;
}

Tweens::TweenPtr Tweens::moveLocal(GameObject& object, Vec3 to, double duration) {
    Weak<GameObject> g(object);
    auto t = vector([g] { return g ? g->transform().localPosition : Vec3{}; }, to, duration,
                    [g](const Vec3& v) { if (g) g->transform().localPosition = v; });
    t->bindTo(object);
    return t;
}

Tweens::TweenPtr Tweens::scale(GameObject& object, Vec3 to, double duration) {
    Weak<GameObject> g(object);
    auto t = vector([g] { return g ? g->transform().localScale : Vec3{1, 1, 1}; }, to, duration,
                    [g](const Vec3& v) { if (g) g->transform().localScale = v; });
    t->bindTo(object);
    return t;
}

Tweens::TweenPtr Tweens::fill(ui::Image& image, float to, double duration) {
    Weak<ui::Image> img(image);
    auto t = value([img] { return img ? img->fillAmount() : 0.f; }, to, duration,
                   [img](float v) { if (img) img->setFillAmount(v); });
    t->bindTo(image);
    return t;
}

Tweens::TweenPtr Tweens::fade(ui::Graphic& graphic, float to, double duration) {
    Weak<ui::Graphic> gr(graphic);
    auto t = value([gr] { return gr ? gr->alpha() : 0.f; }, to, duration,
                   [gr](float v) { if (gr) gr->setAlpha(v); });
    t->bindTo(graphic);
    return t;
}

Tweens::TweenPtr Tweens::color(ui::Graphic& graphic, Color to, double duration) {
    Weak<ui::Graphic> gr(graphic);
    auto t = color([gr] { return gr ? gr->color() : Color{}; }, to, duration,
                   [gr](const Color& c) { if (gr) gr->setColor(c); });
    t->bindTo(graphic);
    return t;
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
