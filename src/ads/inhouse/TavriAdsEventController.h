#pragma once
#include "engine/Component.h"

namespace game {

// A debug listener that logs the in-house ads' events.
class TavriAdsEventController : public engine::Component {
public:
    void start() override;
};

}  // namespace game
