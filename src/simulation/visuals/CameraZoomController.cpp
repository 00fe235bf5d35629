/*
 * Moves the camera between two stored views with a pair of tweens, one for size and one for
 * position. Both public zooms go through Zoom, which replaces any earlier pair, so at most one
 * zoom drives the camera.
 */
#include "simulation/visuals/CameraZoomController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Tweens.h"
#include "simulation/visuals/Camera.h"

namespace game {

void CameraZoomController::onRegistered() {
    if (!camera) camera = getComponent<Camera>();
}

void CameraZoomController::ZoomIn(float delay) { Zoom(zoomInSize, zoomInPos, delay); }

void CameraZoomController::ZoomOut(float delay) { Zoom(zoomOutSize, zoomOutPos, delay); }

bool CameraZoomController::IsZooming() const {
    return (sizeTween_ && sizeTween_->isActive()) || (moveTween_ && moveTween_->isActive());
}

void CameraZoomController::StopZoom() {
    if (sizeTween_) sizeTween_->kill();
    if (moveTween_) moveTween_->kill();
    sizeTween_.reset();
    moveTween_.reset();
}

void CameraZoomController::Zoom(float size, engine::Vec3 position, float delay) {
    engine::Weak<Camera> cam(camera);
    // Without a camera the request ends here, before earlier tweens are touched.
    if (!cam) {
        engine::logWarning("CameraZoomController: no camera to zoom");
        return;
    }
    // The latest request wins: a zoom still waiting or running would fight the new one.
    StopZoom();
    auto& tweens = engine::Tweens::get();
    // The start value is read from the camera, so a zoom interrupted at size 5.4 continues from
    // 5.4. The weak reference covers a camera destroyed meanwhile.
    sizeTween_ = tweens.value([cam] { return cam ? cam->orthographicSize : 0.f; }, size, kZoomDuration,
                              [cam](float v) { if (cam) cam->orthographicSize = v; });
    sizeTween_->bindTo(*camera);
    moveTween_ = tweens.move(camera->gameObject(), position, kZoomDuration);
    // Equal delay, easing and clock keep size and position in step.
    for (auto* t : {sizeTween_.get(), moveTween_.get()})
        t->setEase(engine::Ease::Linear).setDelay(delay).setTimeMode(engine::TimeMode::Real);
}

}  // namespace game
