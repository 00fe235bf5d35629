#pragma once

namespace game {

// The loaded save holds the VIP membership: upgrades are delivered at once.
bool IsVipMember();
// The membership is offered (the VIP buttons, its sale popup): hotel 2's level 15 is passed and
// the player is no member yet.
bool VipOfferOpen();

}  // namespace game
