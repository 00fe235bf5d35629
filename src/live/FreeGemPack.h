#pragma once

#include "engine/Component.h"

namespace game {

// The one-time claim of the starter's free gems: shown until claimed, also across restarts.
class FreeGemPack : public engine::Component {
public:
    static constexpr const char* kClaimedKey = "free_gem";
    static constexpr const char* kPackId = "free_gem_starter";
    static constexpr int kGems = 60;
    static constexpr int kBoxLook = 2;

    void OnClickClaim();
    void start() override;
};

}  // namespace game
