/*
 * Checks the lobby itself: the hearts earned or lost while the game was closed, the way from Play
 * to a level, the buttons that stay grey, and the hand that points at Play. The energy tests set
 * the heart count and its time stamp, call CalculateHeart() and read back the record and the
 * scheduled notification. The other tests prepare the record first and then show the lobby, which
 * takes taps after a short wait. Most of the rules depend on time, so the tests move the wall
 * clock or run frames to both sides of a limit.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "LobbyBoot.h"
#include "data/OneTimeIds.h"
#include "data/Utils.h"
#include "engine/device/Notifications.h"
#include "engine/world/Selection.h"
#include "engine/ui/Image.h"
#include "screens/ButtonEffect.h"
#include "screens/lobby/LobbyState.h"

namespace {

using screens_test::LobbyBoot;
namespace screens = game::screens;

// ---- energy catch-up

struct HeartCase {
    const char* name;
    // The count when the game closed.
    int hearts;
    double closedSeconds;  // negative: the clock was set back
    int heartsAfter;
    double notifiedIn;  // seconds ahead; 0: no notification
};
void PrintTo(const HeartCase& c, std::ostream* os) { *os << c.name; }

class EnergyCatchUp : public ::testing::TestWithParam<HeartCase> {};

// The stamp is put closedSeconds before now, so a negative value places it in the future. The
// notification is due when the hearts would be full at five, so a full count must leave none
// pending.
TEST_P(EnergyCatchUp, AddsTheWholeIntervalsAndSchedulesTheFullNotification) {
    const auto& c = GetParam();
    LobbyBoot s;
    auto& notifications = engine::Notifications::get();
    // The notification store is shared, so one left by the fixture's start or an earlier test
    // could be mistaken for the result.
    notifications.cancelAll();
    s.data->SetHeart(c.hearts);
    // Written after SetHeart, so this is the stamp that CalculateHeart reads.
    s.record().heartTimeStamp = game::Utils::Now() - c.closedSeconds;
    game::LobbyState::CalculateHeart();
    EXPECT_EQ(s.data->Heart(), c.heartsAfter);
    const auto* n = notifications.findPending(game::LobbyState::kEnergyNotification);
    if (c.notifiedIn == 0) {
        EXPECT_EQ(n, nullptr);
        return;
    }
    ASSERT_NE(n, nullptr);
    const auto ahead = std::chrono::duration<double>(n->fireTime - s.h.engine().wallClock().localNow()).count();
    EXPECT_NEAR(ahead, c.notifiedIn, 0.01);
    EXPECT_EQ(n->channel, "news_channel2");
    EXPECT_EQ(n->badge, 1);
}

// A heart takes 30 minutes. 95 minutes hold three whole intervals, so 1 heart becomes 4, and the
// last is due in a full 1800 s: the 5 minutes left over are not credited. Ten hours would give 20
// hearts but stop at 5. Going back 65 minutes costs two hearts, 4 to 2, and the three now lacking
// take 5400 s.
INSTANTIATE_TEST_SUITE_P(
    Table, EnergyCatchUp,
    ::testing::Values(HeartCase{"TwoHearts95Minutes", 2, 95 * 60, 5, 0}, HeartCase{"OneHeart95Minutes", 1, 95 * 60, 4, 1800},
                      HeartCase{"NoHeartTenHours", 0, 10 * 3600, 5, 0},
                      HeartCase{"ClockSetBack65Minutes", 4, -65 * 60, 2, 5400},
                      HeartCase{"NothingEarned", 3, 100, 3, 3600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnergyCatchUp, AClockSetBackCostsItsHeartsOnce) {
    LobbyBoot s;
    s.data->SetHeart(4);
    s.record().heartTimeStamp = game::Utils::Now() + 65 * 60;
    game::LobbyState::CalculateHeart();
    EXPECT_EQ(s.data->Heart(), 2);
    // The stamp must have been moved to the present by the first call. Left as it was, it would
    // still be 55 minutes ahead and cost another heart. Ten minutes are also too short to earn
    // one.
    s.h.advanceWallClock(10 * 60);
    game::LobbyState::CalculateHeart();
    EXPECT_EQ(s.data->Heart(), 2);  // the same set-back is not counted again
}

TEST(EnergyCatchUp, UnlimitedTimeRunsOutWhileClosed) {
    LobbyBoot s;
    // 600 s are left and 900 s pass, so the remainder must stop at 0 and not become -300.
    s.data->SetUnlimitedHeartDuration(600);
    s.h.wall().advance(900);
    game::LobbyState::CalculateHeart();
    EXPECT_EQ(s.data->UnlimitedHeartDuration(), 0);
}

// ---- Play

TEST(LobbyPlay, BelowFourLevelsPassedStartsTheLevelAtOnce) {
    LobbyBoot s;
    // With three levels passed, level 4 is current. The sub machine must stay empty, because
    // neither the upgrade panel nor the play panel comes before the level.
    s.pass(3);
    s.enterLobby();
    EXPECT_TRUE(s.press(s.lobbyObject(), "PlayButton"));
    EXPECT_EQ(s.sub(), screens::EmptyState);
    EXPECT_TRUE(s.h.runUntil([&] { return s.machines->Main().isInState(screens::TargetState); }, 3));
}

TEST(LobbyPlay, AtFourLevelsAPendingHintOpensTheUpgradePanelThenThePlayPanel) {
    LobbyBoot s;
    s.pass(4);  // level 5 is current; the hotel recommends the kitchen at 2 for it
    s.enterLobby();
    s.press(s.lobbyObject(), "PlayButton");
    EXPECT_EQ(s.sub(), screens::UpgradePanelState);
    // This mark makes closing the upgrade panel lead on to the play panel instead of back to the
    // lobby.
    EXPECT_EQ(s.upgrade->shouldCloseToPlayPanel, 1);
    s.h.runFor(0.3);  // the opening selection marks the hint and selects the kitchen
    EXPECT_TRUE(game::OneTimeIds::HasUpgradeHint(s.record(), 11201, 2));
    ASSERT_NE(s.upgrade->currentElement.get(), nullptr);
    EXPECT_EQ(s.upgrade->currentElement.get()->id, 11201);
    s.press(s.upgradeObject(), "CloseButton");
    s.h.runFor(0.3);
    EXPECT_EQ(s.sub(), screens::PlayPanelState);  // closing goes on to the play panel
    // Leaves the play panel, so that seeing it again at the end can come only from the second
    // press.
    s.machines->Sub().switchState(size_t{0});
    s.enterLobby();
    s.press(s.lobbyObject(), "PlayButton");
    EXPECT_EQ(s.sub(), screens::PlayPanelState);  // the hint was shown: the play panel at once
}

TEST(LobbyPlay, TapsWaitForTheHomeMessage) {
    LobbyBoot s;
    // enterLobby() would run past the blocked time, so the lobby is shown by hand and gets a
    // single frame.
    s.lobbyObject().setActive(false);
    s.h.step();
    s.lobbyObject().setActive(true);
    s.h.step();
    EXPECT_TRUE(s.lobby->IsBlocked());
    EXPECT_FALSE(s.press(s.lobbyObject(), "PlayButton"));
    s.h.runFor(1.3);
    EXPECT_FALSE(s.lobby->IsBlocked());
}

// After all ten levels there is none left to play, so the button refuses the press and its label
// changes.
TEST(LobbyPlay, ACompletedHotelGreysPlay) {
    LobbyBoot s;
    s.pass(10);
    s.enterLobby();
    EXPECT_FALSE(s.lobby->PlayEnabled());
    EXPECT_FALSE(s.press(s.lobbyObject(), "PlayButton"));
    auto* label = s.lobbyObject().findDeep("LevelText")->getComponent<engine::ui::Text>();
    EXPECT_EQ(label->text(), "Coming Soon");
}

// ---- gates and figures

TEST(LobbyGates, UnbuiltScreensLeaveTheirButtonsGreyed) {
    LobbyBoot s;
    s.enterLobby();
    // Asks whether a button would take a tap without pressing it, so no screen opens between the
    // checks.
    auto accepts = [&](const char* name) { return s.lobbyObject().findDeep(name)->getComponent<engine::ui::Button>()->accepts(); };
    EXPECT_TRUE(accepts("PlayButton"));
    EXPECT_TRUE(accepts("UpgradeButton"));
    EXPECT_FALSE(accepts("ShopButton"));
    EXPECT_FALSE(accepts("MapButton"));
    EXPECT_FALSE(accepts("DailyMissionButton"));
}

TEST(LobbyGates, WorldIndexIsTheSceneNumberElseTheCurrentHotel) {
    LobbyBoot s;
    EXPECT_EQ(game::LobbyState::WorldIndex(), 1);  // the test scene has no number
}

TEST(LobbyGates, TheEventNoticeCountsTheLevelsLeft) {
    LobbyBoot s;
    // Gives the notice a count to show, so the hidden button is not merely the result of a missing
    // number.
    s.lobby->reputation.levelUntilUnlockEvent = [] { return 3; };
    s.lobby->UpdateReputationNotiButton(false);
    // Hotel 1 never shows the notice.
    EXPECT_FALSE(s.lobby->reputationNotiBtn.get()->activeSelf());
}

// ---- the suggestion hand and the feature buttons' looks

// From 3 to 5 levels passed the hand points at Play after 4 s without a press; a press starts the
// count again, whether or not it hit a button.
TEST(LobbySuggestion, TheHandComesAfterFourSecondsWithoutAPress) {
    LobbyBoot s;
    s.pass(3);
    s.enterLobby();  // 1.3 s
    // About 2.8 s since the lobby showed. If the tap below did not start the count again, the next
    // check would come at about 6.3 s and find the hand.
    s.h.runFor(1.5);
    EXPECT_FALSE(s.lobby->handTut.exists());
    engine::Selection::get().tapAt({100, 100, 0});  // a press on nothing
    s.h.step();
    s.h.runFor(3.5);
    EXPECT_FALSE(s.lobby->handTut.exists());
    s.lobbyObject().findDeep("ShopButton")->getComponent<engine::ui::Button>()->click();  // greyed: still a press
    s.h.step();
    s.h.runFor(3.5);
    EXPECT_FALSE(s.lobby->handTut.exists());
    // About 4.5 s after the last press, past the limit of 4 s.
    s.h.runFor(1);
    ASSERT_TRUE(s.lobby->handTut.exists());
    EXPECT_EQ(s.lobby->handTut.get()->parent(), s.lobbyObject().findDeep("PlayButton"));
}

struct LookCase {
    const char* name;
    int passed;
    const char* material;
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class DressRoomLook : public ::testing::TestWithParam<LookCase> {};

// The dress room opens at twelve passed levels, and the button and its icon must change their look
// together.
TEST_P(DressRoomLook, IsGreyWhileLockedButtonAndIcon) {
    const auto& c = GetParam();
    LobbyBoot s;
    // Eleven passed levels become 10 and 1, twelve become 10 and 2. The look must follow the sum
    // over the hotels, since hotel 1 alone gives 10 in both cases.
    s.record().levelsDoneByHotel = {10, c.passed - 10, 0};  // hotel 1 has ten levels here
    s.enterLobby();
    s.h.runFor(0.5);
    auto& button = *s.lobbyObject().findDeep("DressRoomButton");
    EXPECT_EQ(button.getComponent<game::ButtonEffect>()->Material(), c.material);
    EXPECT_EQ(button.find("Icon")->getComponent<engine::ui::Image>()->material, c.material);
}

INSTANTIATE_TEST_SUITE_P(Table, DressRoomLook,
                         ::testing::Values(LookCase{"ElevenPassed", 11, "grey"}, LookCase{"TwelvePassed", 12, "normal"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
