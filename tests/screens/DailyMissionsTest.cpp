/*
 * Puts the daily mission panel and its lobby button through their rules on a booted lobby. The
 * fixture builds panel, shop and button, then seeds five missions; a test may reseed them before
 * it opens the panel or enters the lobby. Clicks are direct calls on the rows, and simulated time
 * must then run for screens to switch and rewards to appear. Rows, button and assertions share one
 * mission list and one gem balance, so the order of seeding, opening and clicking matters.
 */
#include <gtest/gtest.h>

#include "LobbyBoot.h"
#include "engine/ui/Image.h"
#include "data/missions/MissionController.h"
#include "screens/daily/DailyMissionElement.h"
#include "screens/daily/DailyMissionLobby.h"
#include "screens/daily/DailyMissionState.h"
#include "screens/panels/RewardPanel.h"
#include "screens/shop/ShopPanelState.h"

namespace {

using game::DailyMissionElement;
using game::DailyMissionState;
using game::MissionProgress;
using game::RewardPanel;
using screens_test::LobbyBoot;

// Mission targets of the shipped table: 2 → 2, 3 → 5, 4 → 4, 5 → 8, 6 → 3.
struct Missions : LobbyBoot {
    DailyMissionState* panel = nullptr;
    game::DailyMissionLobby* button = nullptr;
    Missions() {
        panel = &DailyMissionState::Build(game::ScreenMachines::State(machines->Sub(), game::screens::DailyMissionState));
        game::ShopPanelState::Build(game::ScreenMachines::State(machines->Sub2(), game::screens::ShopPanel));
        button = &game::DailyMissionLobby::Build(*lobby->missionIcon.get());
        h.step();
        // 9 + 14 + 0 makes 23 levels won, just enough to unlock the lobby button.
        record().levelsDoneByHotel = {9, 14, 0};
        game::LevelDataController::Instance().InitCurrentLevel();
        // Balances are checked as exact sums, so they must start from zero.
        data->SetGem(0);
        set({{2, 2, false}, {3, 1, false}, {4, 4, true}, {5, 8, false}, {6, 0, false}});
    }
    // done means already claimed; a mission at its target with done false is still waiting for its
    // claim.
    struct Row {
        int id, progress;
        bool done;
    };
    // Replaces the whole list, in the order given. References from progress() must not be kept
    // across this call, because clear() destroys the old entries.
    void set(std::vector<Row> rows) {
        auto& list = *missions->MissionProgresses();
        list.clear();
        for (const auto& r : rows) {
            MissionProgress p(r.id, r.progress, game::MissionType::Daily, 1);
            p.isDone = r.done;
            list.push_back(p);
            // Without this a change left from earlier progress could still be pending for the
            // button's display.
            missions->progressChanges[r.id] = 0;
        }
    }
    void open() {
        machines->Sub().switchState(game::screens::DailyMissionState);
        h.runFor(0.2);
    }
    // The index is the position on the panel after sorting, not the mission id; at() throws when
    // there is no such row.
    DailyMissionElement& row(size_t i) { return *panel->elements.at(i).get(); }
    MissionProgress& progress(int id) { return *missions->GetMissionProgress(id); }
};

TEST(DailyMissions, ClaimableRowsComeFirstThenRunningThenClaimed) {
    Missions s;
    s.open();
    // 2 (2/2) and 5 (8/8) can be claimed, 3 (1/5) and 6 (0/3) are running, 4 is claimed. Within a
    // group the seeded order stays.
    EXPECT_EQ(s.panel->RowMissions(), (std::vector<int>{2, 5, 3, 6, 4}));
    // The header counts claims, not reached targets: three missions are at their target, but just
    // mission 4 is claimed.
    EXPECT_EQ(s.panel->headerText.get()->text(), "1/5");
    EXPECT_TRUE(s.row(0).claimButton.get()->activeSelf());
    EXPECT_FALSE(s.row(0).goButton.get()->activeSelf());
    EXPECT_TRUE(s.row(2).goButton.get()->activeSelf());
    EXPECT_FALSE(s.row(2).claimButton.get()->activeSelf());
    EXPECT_TRUE(s.row(4).claimedOverlay.get()->activeSelf());
    EXPECT_EQ(s.row(2).progressText.get()->text(), "1/5");
    EXPECT_FLOAT_EQ(s.row(2).progressBar.get()->fillAmount(), 0.2f);
    EXPECT_FALSE(s.panel->allClaimedTick.get()->activeSelf());
}

TEST(DailyMissions, ClaimingTheFifthPaysTheBonusAfterASecondEvenWhenThePanelClosesFirst) {
    Missions s;
    // Four are claimed already, so claiming mission 6 completes the set of five.
    s.set({{2, 2, true}, {3, 5, true}, {4, 4, true}, {5, 8, true}, {6, 3, false}});
    s.open();
    ASSERT_EQ(s.row(0).missionId, 6);
    s.row(0).OnClickClaim();
    s.row(0).OnClickClaim();  // one claim per mission
    EXPECT_EQ(s.data->Gem(), 3);
    EXPECT_TRUE(s.progress(6).isDone);
    EXPECT_EQ(s.panel->headerText.get()->text(), "5/5");
    EXPECT_TRUE(s.panel->allClaimedTick.get()->activeSelf());
    s.h.runFor(0.45);
    // The text says 5/5 at once, while the bar still stands at the old 4/5 = 0.8.
    EXPECT_NEAR(s.panel->headerBar.get()->fillAmount(), 0.8f, 1e-5);
    s.panel->OnClickClose();  // closed before the bonus appears
    s.h.runFor(0.5);
    EXPECT_NE(s.sub(), game::screens::DailyMissionState);
    RewardPanel* reward = nullptr;
    // The bonus has to arrive although the panel that started it is no longer the current state.
    ASSERT_TRUE(s.h.runUntil([&] { reward = s.h.engine().findObjectOfType<RewardPanel>(); return reward && reward->IsOpen(); }, 5));
    EXPECT_EQ(reward->pack.id, "daily_mission");
    reward->OnClickReceiveReward();
    // 3 from the mission plus 10 from the bonus.
    EXPECT_EQ(s.data->Gem(), 13);
    EXPECT_EQ(RewardPanel::PendingGrants(), 0u);
}

TEST(DailyMissions, FinishingCostsTenGemsAndKeepsTheRowInPlace) {
    Missions s;
    s.open();
    ASSERT_EQ(s.row(2).missionId, 3);
    s.row(2).OnClickFinish();  // no gems: the shop opens
    s.h.runFor(0.1);
    EXPECT_TRUE(s.machines->Sub2().isInState(game::screens::ShopPanel));
    EXPECT_EQ(s.progress(3).progress, 1);
    s.data->SetGem(12);
    // The row was still usable after the refused try; now 12 - 10 leaves 2 gems and progress jumps
    // from 1 to the target 5.
    s.row(2).OnClickFinish();
    EXPECT_EQ(s.data->Gem(), 2);
    EXPECT_EQ(s.progress(3).progress, 5);
    EXPECT_TRUE(s.row(2).claimButton.get()->activeSelf());
    // Mission 3 is claimable now, yet the rows are not sorted again while the panel is open.
    EXPECT_EQ(s.panel->RowMissions(), (std::vector<int>{2, 5, 3, 6, 4}));
}

TEST(DailyMissions, AMissionWithoutADefinitionShowsEmptyAndDividesByNothing) {
    Missions s;
    s.set({{99, 3, false}});
    s.open();
    EXPECT_EQ(s.row(0).missionId, 99);
    EXPECT_EQ(s.row(0).progressBar.get()->fillAmount(), 0);
    // A target of zero gives an empty bar instead of a division by zero.
    EXPECT_EQ(DailyMissionElement::Fraction(3, 0), 0);
}

TEST(DailyMissions, GoLeavesForTheMissionsScreen) {
    Missions s;
    s.open();
    s.row(2).OnClickGo();  // mission 3 is progressed in the lobby
    s.h.runFor(0.5);
    EXPECT_EQ(s.sub(), game::screens::EmptyState);
}

TEST(DailyMissionLobbyButton, LockedAt22LevelsAndCountingDownFrom23) {
    Missions s;
    s.record().levelsDoneByHotel = {9, 13, 0};
    s.enterLobby();
    EXPECT_TRUE(s.button->unlockText.get()->gameObject().activeSelf());
    // Levels of every hotel count: 22 won, the 23rd opens it.
    EXPECT_EQ(s.button->unlockText.get()->text(), "Opens after 23 levels won");
    EXPECT_FALSE(s.button->timeMask.get()->activeSelf());
    // Missions 2 and 5 are claimable here too, but the lock keeps the dot off.
    EXPECT_FALSE(s.button->DotShown());
    s.record().levelsDoneByHotel = {9, 14, 0};
    s.enterLobby();
    EXPECT_FALSE(s.button->unlockText.get()->gameObject().activeSelf());
    EXPECT_TRUE(s.button->timeMask.get()->activeSelf());
    EXPECT_FALSE(s.button->countDownText.get()->text().empty());
    EXPECT_TRUE(s.button->DotShown());  // missions 2 and 5 can be claimed
}

TEST(DailyMissionLobbyButton, TheDotFollowsProgressAndClaimsAndAdvancedMissionsShowInTurn) {
    Missions s;
    s.set({{2, 0, false}, {3, 0, false}, {4, 0, false}, {5, 0, false}, {6, 0, false}});
    s.enterLobby();
    EXPECT_FALSE(s.button->DotShown());
    // Takes mission 2 from 0 to its target of 2, which makes it claimable.
    s.bus().SendMessage(game::Message(game::ZubMessageType::OnProgressingMission, {2, 2}));
    EXPECT_TRUE(s.button->DotShown());
    EXPECT_EQ(s.progress(2).progress, 2);
    // Mission 3 reaches 1 of 5, too little for a claim, so once mission 2 is claimed nothing is
    // left to light the dot.
    s.bus().SendMessage(game::Message(game::ZubMessageType::OnProgressingMission, {3, 1}));
    s.bus().SendMessage(game::Message(game::ZubMessageType::OnCompleteMission, {2}));
    EXPECT_FALSE(s.button->DotShown());  // the claimed one does not light it
    EXPECT_TRUE(s.button->DisplayRunning());
    s.h.runFor(1.5);
    EXPECT_TRUE(s.button->progressDisplay.get()->activeSelf());
    s.h.runFor(6);
    EXPECT_FALSE(s.button->progressDisplay.get()->activeSelf());
    // Showing a change uses it up; both are back at zero, so they are not shown twice.
    EXPECT_EQ(s.missions->progressChanges[2], 0);
    EXPECT_EQ(s.missions->progressChanges[3], 0);
}

}  // namespace
