/*
 * Answers whether the player is a VIP member and whether membership may be offered; both are false
 * while no save is loaded, so callers needn't check first.
 */
#include "data/VipGate.h"

#include "data/DataController.h"
#include "data/tables/LevelDataController.h"

namespace game {

namespace {
constexpr int kOfferHotel = 2, kOfferLevel = 15;
}  // namespace

bool IsVipMember() {
    auto* data = DataController::Loaded();
    return data && data->HaveUnlockInstantUpgrade();
}

bool VipOfferOpen() {
    auto* levels = LevelDataController::TryInstance();
    return levels && DataController::Loaded() && levels->IsLevelCompleted(kOfferHotel, kOfferLevel) && !IsVipMember();
}

}  // namespace game
