/*
 * Checks when the membership is offered and when it counts as owned, by editing the save record
 * and entering the lobby again so that its icon follows the changed state.
 */
#include "data/VipGate.h"

#include <gtest/gtest.h>

#include "LobbyBoot.h"
#include "data/Constant.h"

namespace screens_test {
namespace {

bool shown(const engine::Weak<engine::GameObject>& o) { return o.get() && o.get()->activeSelf(); }

// The lobby's VIP button follows the one gate: offered from hotel 2's level 15 on until the
// membership is bought.
TEST(VipGate, OffersTheMembershipFromHotelTwosLevelFifteenUntilItIsBought) {
    LobbyBoot s;
    // Hotel 2 is the second entry, so 14 stays one level short of the offer and the next record,
    // with 15, reaches it.
    s.record().levelsDoneByHotel = {20, 14, 0};
    s.enterLobby();
    EXPECT_FALSE(game::VipOfferOpen());
    EXPECT_FALSE(shown(s.lobby->vipIcon));

    s.record().levelsDoneByHotel = {20, 15, 0};
    s.enterLobby();
    EXPECT_TRUE(game::VipOfferOpen());
    EXPECT_FALSE(game::IsVipMember());
    EXPECT_TRUE(shown(s.lobby->vipIcon));

    s.record().packsHaveBuy.push_back(game::Constant::idPackVipmember);
    s.enterLobby();
    EXPECT_TRUE(game::IsVipMember()) << "a bought membership counts before its flag is written";
    EXPECT_TRUE(s.record().haveUnlockInstantUpgrade);
    EXPECT_FALSE(game::VipOfferOpen());
    EXPECT_FALSE(shown(s.lobby->vipIcon));
}

TEST(VipGate, NoRecordNoMembershipAndNoOffer) {
    // Only the engine harness is started, without a save record, and both questions must still
    // answer false.
    testing_support::EngineHarness h;
    EXPECT_FALSE(game::IsVipMember());
    EXPECT_FALSE(game::VipOfferOpen());
}

}  // namespace
}  // namespace screens_test
