/*
 * Builds the loading overlay and drives its look: images and text that fade together, a bar that
 * fills and a door animation. BuildScene wires the parts into weak references, start sets the
 * opening state, and SceneController then moves the bar and asks for the closing fade and
 * animation. A part that is gone is skipped.
 */
#include "data/scenes/LoadSceneController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void LoadSceneController::BuildScene(engine::Scene& scene) {
    auto& canvas = scene.createObject("LoadingCanvas");
    auto& background = canvas.createChild("Background").addComponent<engine::ui::Image>("loading_background");
    auto& text = canvas.createChild("LoadingText").addComponent<engine::ui::Text>("Loading...");
    auto& bar = canvas.createChild("LoadingBar");
    auto& frame = bar.addComponent<engine::ui::Image>("loading_bar");
    auto& fill = bar.createChild("Mask").addComponent<engine::ui::Image>("loading_fill");
    auto& skeleton = canvas.createChild("Door").addComponent<engine::SkeletonAnimation>();
    skeleton.addAnimationData("idle", 1.0);
    skeleton.addAnimationData(kOpenAnimation, 1.0);
    skeleton.setUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    skeleton.setAnimation(0, "idle", true);
    auto& overlay = canvas.addComponent<LoadSceneController>();
    overlay.images = {background, frame, fill};
    overlay.loadingText = text;
    overlay.mask = fill;
    overlay.loadingBar = bar;
    overlay.animationController = skeleton;
}

// The full size is copied before UpdateLoadingBar(0), which overwrites maskWidth with 0; copied
// afterwards, the origin would be 0 and the width could not grow again.
void LoadSceneController::start() {
    originMaskWidth = maskWidth;
    originMaskHeight = maskHeight;
    UpdateLoadingBar(0);
    Fade(0, 1, 0.5f);
    if (auto* bar = loadingBar.get()) bar->setActive(false);
    startRoutine(showBarLater());
}

engine::Routine LoadSceneController::showBarLater() {
    co_await engine::waitRealtime(1.66);
    if (auto* bar = loadingBar.get()) bar->setActive(true);
}

// Runs in unscaled time, so a paused or slowed game does not hold up the overlay.
void LoadSceneController::Fade(float startAlpha, float endAlpha, float duration) {
    auto fade = [&](engine::ui::Graphic& g) {
        g.setColor({1, 1, 1, startAlpha});
        engine::Tweens::get().fade(g, endAlpha, duration)->setEase(engine::Ease::InQuad).setUnscaled(true);
    };
    for (auto& image : images)
        if (auto* i = image.get()) fade(*i);
    if (auto* t = loadingText.get()) fade(*t);
}

// The width comes from the stored full size, not the current one, so repeated calls do not
// compound: 0.5 of 600 gives 300 each time.
void LoadSceneController::UpdateLoadingBar(float percent) {
    maskWidth = originMaskWidth * percent;
    maskHeight = originMaskHeight;
    if (auto* m = mask.get()) m->setFillAmount(percent);
}

void LoadSceneController::PlayEndAnimation() {
    if (auto* a = animationController.get()) a->addAnimation(0, kOpenAnimation, false, 0);
}

}  // namespace game
