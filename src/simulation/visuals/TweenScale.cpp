/*
 * Records each target's resting scale at start, then plays a grow, squash and return on each tap.
 * Bounces aim at the recorded scales, so a tap in mid-bounce cannot make the size drift.
 */
#include "simulation/visuals/TweenScale.h"

#include "engine/GameObject.h"
#include "engine/world/Selectable.h"
#include "engine/anim/Tweens.h"

namespace game {

void TweenScale::start() {
    originScales.clear();
    // An empty target still gets an entry, which keeps both lists matched by index.
    for (auto& t : targets) originScales.push_back(t ? t->transform().localScale : engine::Vec3{1, 1, 1});
    auto* selectable = getComponent<engine::Selectable>();
    if (!selectable) selectable = &gameObject().addComponent<engine::Selectable>();
    selectable_.reset(selectable);
    engine::Weak<TweenScale> self(this);
    tapListener_ = selectable->connectTapListener([self] { if (auto* s = self.get()) s->OnTap(); });
}

void TweenScale::onDestroy() {
    tapListener_.disconnect();
}

void TweenScale::OnTap() {
    // A new bounce replaces one still running.
    for (auto& t : tweens_) t->kill();
    tweens_.clear();
    for (size_t i = 0; i < targets.size() && i < originScales.size(); ++i)
        if (auto* target = targets[i].get()) Bounce(*target, originScales[i]);
}

// All three tweens are created at once and only their delays put them in sequence. From scale 1
// the target reaches 1.15 at 0.15 s, 0.93 at 0.30 s and 1 again at 0.40 s.
void TweenScale::Bounce(engine::GameObject& target, engine::Vec3 origin) {
    auto& tweens = engine::Tweens::get();
    auto grow = tweens.scale(target, origin * kGrow, kGrowTime);
    grow->setEase(engine::Ease::OutQuad);
    auto squash = tweens.scale(target, origin * kSquash, kSquashTime);
    squash->setEase(engine::Ease::InOutQuad).setDelay(kGrowTime);
    auto back = tweens.scale(target, origin, kBackTime);
    back->setEase(engine::Ease::InQuad).setDelay(kGrowTime + kSquashTime);
    for (auto* t : {grow.get(), squash.get(), back.get()}) t->setTimeMode(engine::TimeMode::Game);
    tweens_.insert(tweens_.end(), {grow, squash, back});
}

}  // namespace game
