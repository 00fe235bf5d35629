/*
 * Plays, queues and pauses animations on one skeleton track. The play methods differ in what they
 * do before the shared Play, which records the name in currentAnim. The skeleton is looked up on
 * first need, so calls made before awake work too.
 */
#include "simulation/visuals/SpineGraphicAnimationController.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"

namespace game {

void SpineGraphicAnimationController::awake() { skeleton(); }

engine::SkeletonAnimation* SpineGraphicAnimationController::skeleton() {
    if (!skeletonGraphic) skeletonGraphic = getComponent<engine::SkeletonAnimation>();
    return skeletonGraphic;
}

void SpineGraphicAnimationController::Play(const std::string& anim, bool isLoop, float timeScale) {
    auto* s = skeleton();
    // The name is stored only when the skeleton accepts the animation, so a failed play can be
    // requested again.
    if (s && s->setAnimation(kTrack, anim, isLoop, timeScale)) currentAnim = anim;
}

void SpineGraphicAnimationController::PlayAnimation(const std::string& anim, bool isLoop) {
    // This also skips a non-looping animation that has already ended, since currentAnim keeps its
    // name.
    if (anim == currentAnim) return;
    Play(anim, isLoop, 1);
}

void SpineGraphicAnimationController::PlayAnimationDuplicatable(const std::string& anim, bool isLoop) {
    Play(anim, isLoop, 1);
}

void SpineGraphicAnimationController::PlayAnimationNonBlend(const std::string& anim, bool isLoop) {
    if (auto* s = skeleton()) s->clearTrack(kTrack);
    Play(anim, isLoop, 1);
}

void SpineGraphicAnimationController::PlayAnimation(const std::string& anim, bool isLoop, float timeScale) {
    Play(anim, isLoop, timeScale);
}

void SpineGraphicAnimationController::AddAnimation(const std::string& anim, bool isLoop, float delay) {
    // currentAnim is left alone: it names the last animation played directly, not the queued one.
    if (auto* s = skeleton()) s->addAnimation(kTrack, anim, isLoop, delay);
}

void SpineGraphicAnimationController::SetMachineSkin(const std::string& skinName) {
    if (auto* s = skeleton()) s->setSkin(skinName);
}

void SpineGraphicAnimationController::Pause() {
    auto* s = skeleton();
    // A second Pause would save the paused scale of 0 and lose the one to restore.
    if (!s || paused_) return;
    // A scale of 1.5 is kept here, replaced by 0, and set again by Resume.
    originTimeScale = s->timeScale();
    s->setTimeScale(0);
    paused_ = true;
}

void SpineGraphicAnimationController::Resume() {
    auto* s = skeleton();
    // Without a preceding Pause, originTimeScale may not match the skeleton's present scale, so
    // nothing is written.
    if (!s || !paused_) return;
    s->setTimeScale(originTimeScale);
    paused_ = false;
}

}  // namespace game
