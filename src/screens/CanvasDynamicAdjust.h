#pragma once
#include "engine/Component.h"

namespace game {

// Sets the canvas scaler's width-or-height match from the screen's aspect when it starts.
class CanvasDynamicAdjust : public engine::Component {
public:
    float screenWidth = 1080;
    float screenHeight = 1920;
    float matchWidthOrHeight = 0;

    static float MatchFor(float width, float height);
    void start() override { matchWidthOrHeight = MatchFor(screenWidth, screenHeight); }
};

}  // namespace game
