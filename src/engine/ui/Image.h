#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A sprite with a fill amount (0..1) for bars and radial clocks.
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
    float fillAmount() const { return fill_; }
    void setFillAmount(float fill);
    // The material it is drawn with; empty: the default one.
    std::string material;

private:
    std::string sprite_;
    float fill_ = 1;
};

}  // namespace engine::ui
