#pragma once
#include "engine/Component.h"

namespace game {

// Shows "Ver " and the built-in "build_version" text on the label of its object.
class VersionText : public engine::Component {
public:
    void start() override;
};

}  // namespace game
