#pragma once
#include "engine/Component.h"
#include "engine/util/Math.h"

namespace engine::ui {

// Base of drawn widgets: colour (with alpha) and visibility.
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void setColor(const Color& c);
    float alpha() const { return color_.a; }
    void setAlpha(float a);
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Drawn: visible, enabled and active in the hierarchy.
    bool shown() const { return visible_ && isActiveAndEnabled(); }

private:
    Color color_;
    bool visible_ = true;
};

}  // namespace engine::ui
