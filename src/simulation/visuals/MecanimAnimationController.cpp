/*
 * Forwards skin, animation and pause requests to an animator and a skeleton. Each request is
 * dropped, not queued, while the object concerned is inactive.
 */
#include "simulation/visuals/MecanimAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"

namespace game {

void MecanimAnimationController::awake() {
    if (!animator) animator = getComponent<engine::Animator>();
    if (!skeletonMecanim) skeletonMecanim = getComponent<engine::SkeletonAnimation>();
}

// The skeleton may sit on another object, so its activity decides; this object's own counts only
// when there is no skeleton.
bool MecanimAnimationController::live() const {
    return skeletonMecanim ? skeletonMecanim->gameObject().activeInHierarchy() : gameObject().activeInHierarchy();
}

void MecanimAnimationController::SetMachineSkin(const std::string& skinName) {
    if (!live() || !skeletonMecanim) return;
    skeletonMecanim->setSkin(skinName);
}

void MecanimAnimationController::PlayAnimation(const std::string& anim) {
    if (!live()) return;
    // Recorded even when the animator has no such state, so currentAnim is the last name
    // requested, not proof that it plays.
    currentAnim = anim;
    if (animator && animator->hasState(anim)) animator->play(anim);
}

void MecanimAnimationController::Pause() {
    if (live() && animator) animator->setEnabled(false);
}

void MecanimAnimationController::Resume() {
    if (live() && animator) animator->setEnabled(true);
}

}  // namespace game
