/*
 * Gives work a time factor, where a missing or destroyed controller counts as no buff.
 */
#include "simulation/EnergyBuffController.h"

namespace game {

float EnergyBuffController::EnergyBuff() { return IsEnergyBuffActive() ? 0.0f : 1.0f; }

bool EnergyBuffController::IsEnergyBuffActive() {
    auto* controller = TryInstance();
    return controller && !controller->isDestroyed() && controller->buffActive_;
}

}  // namespace game
