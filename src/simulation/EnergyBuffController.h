#pragma once
#include "engine/Singleton.h"

namespace game {

// The energy buff in play. EnergyBuff is 1 normally and 0 while a buff runs (every work instant,
// the clerk faster); without a registered instance no buff runs.
class EnergyBuffController : public engine::Singleton<EnergyBuffController> {
public:
    static float EnergyBuff();
    static bool IsEnergyBuffActive();

    // Switches the buff on or off (the buff's own run drives it).
    void SetEnergyBuffActive(bool active) { buffActive_ = active; }

private:
    bool buffActive_ = false;
};

}  // namespace game
