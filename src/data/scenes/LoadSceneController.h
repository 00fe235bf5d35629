#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Scene;
class SkeletonAnimation;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The loading overlay: fades in, shows its bar after 1.66 s, fills the bar and plays "open".
class LoadSceneController : public engine::Component {
public:
    static constexpr const char* kOpenAnimation = "open";

    std::vector<engine::Weak<engine::ui::Image>> images;
    engine::Weak<engine::ui::Text> loadingText;
    engine::Weak<engine::ui::Image> mask;  // the bar's fill; its width is the bar's value
    engine::Weak<engine::GameObject> loadingBar;
    engine::Weak<engine::SkeletonAnimation> animationController;
    float maskWidth = 600;  // the fill's rectangle
    float maskHeight = 40;
    float originMaskWidth = 0;
    float originMaskHeight = 0;

    // The "Loading" scene: a canvas with the overlay's images, text, bar and animation.
    static void BuildScene(engine::Scene& scene);

    void Fade(float startAlpha, float endAlpha, float duration);
    void FadeOut() { Fade(1, 0, 0.5f); }
    void UpdateLoadingBar(float percent);
    void PlayEndAnimation();

    void start() override;

private:
    engine::Routine showBarLater();
};

}  // namespace game
