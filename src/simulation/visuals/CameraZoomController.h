#pragma once
#include <memory>

#include "engine/util/Math.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace engine {
class Tween;
}

namespace game {

class Camera;

// Zooms the level scene's camera between the lobby view and the level view.
class CameraZoomController : public engine::Singleton<CameraZoomController> {
public:
    static constexpr double kZoomDuration = 0.8;

    float zoomInSize = 5;
    float zoomOutSize = 6;
    engine::Vec3 zoomInPos;
    engine::Vec3 zoomOutPos;
    // The camera zoomed; a Camera on this object when unset.
    Camera* camera = nullptr;

    // After `delay` seconds of real time, size and position move to the level view over 0.8 s, linear.
    void ZoomIn(float delay);
    // The same towards the lobby view.
    void ZoomOut(float delay);
    bool IsZooming() const;

protected:
    void onRegistered() override;

private:
    void Zoom(float size, engine::Vec3 position, float delay);
    void StopZoom();
    std::shared_ptr<engine::Tween> sizeTween_, moveTween_;
};

}  // namespace game
