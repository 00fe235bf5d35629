#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/util/Math.h"
#include "engine/Signal.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

// The press effect of a button: shrinks and swaps the image's material while pressed, and
// after a click blocks the button for 1 s of real time, so it takes at most one click a second.
class ButtonEffect : public engine::Component {
public:
    static constexpr double kBlockSeconds = 1.0;

    // `effects`: material names, [0] normal, [1] pressed (and [2] greyed where used).
    explicit ButtonEffect(std::vector<std::string> effects = {}, bool hasCustomMaterial = true)
        : hasCustomMaterial_(hasCustomMaterial), effects_(std::move(effects)) {}

    bool IsEnable = true;
    bool shouldShrink = true;
    engine::Vec3 shrinkRatio{0.9f, 0.9f, 1};

    const std::vector<std::string>& Effects() const { return effects_; }
    // The material the image shows now (the image itself has none in this engine).
    const std::string& Material() const { return material_; }
    void SetMaterial(size_t index);
    // Sets the button's interactable flag; during a click block the flag is restored to this
    // value when the block ends.
    void SetInteractable(bool interactable);
    bool IsBlocked() const { return blocked_; }

    void PointerDown();
    void PointerUp();
    void PointerExit();
    void PointerClick();

    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool live() const;
    void release();
    engine::Routine block();

    bool hasCustomMaterial_;
    std::vector<std::string> effects_;
    std::string material_;
    engine::Weak<engine::ui::Image> image_;
    engine::Weak<engine::ui::Button> button_;
    engine::Connection listener_;
    bool blocked_ = false;
    bool wanted_ = true;  // the interactable flag to restore after a block
};

}  // namespace game
