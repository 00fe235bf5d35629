/*
 * Checks the reputation event's rules without playing levels: streak counting, due rewards, table
 * loading, the lobby pass, the event panel, the end screen and the confirm popup. Most tests build
 * a Reputation object, put a running event in the record with running(), and then send win or loss
 * messages or open a panel directly. Progress lives in the save record, and the events controller
 * has to rebuild its lists whenever that is changed behind its back. Panel animations need
 * simulated time, so the exact runFor() lengths are part of what is tested.
 */
#include <gtest/gtest.h>

#include "data/CountDownText.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "live/EventsController.h"
#include "live/ReputationConfirmEvent.h"
#include "live/ReputationEndEvent.h"
#include "live/ReputationEvent.h"
#include "live/ReputationEventPanel.h"
#include "LiveBoot.h"
#include "platform/firebase/Analytics.h"
#include "screens/panels/RewardPanel.h"

namespace {

using game::EventProgress;
using game::EventsController;
using game::ReputationEvent;
using live_test::LiveBoot;

constexpr const char* kTriggers = R"({"unlockLevels":[{"hotelId":1,"level":3,"lifeTime":48}]})";
// Rewards are numbered from 1 in this order, so reward 2 is "r2" with 20 gems. Each one stands for
// five more wins in the streak: 5, 10 and 15.
constexpr const char* kRewards = R"({"packs":[{"id":"r1","gem":10},{"id":"r2","gem":20},{"id":"r3","gem":30}]})";
constexpr int kEvent = 300001;

// Made as a local object in each test, so every test gets its own boot, controller and record.
struct Reputation : LiveBoot {
    ReputationEvent* event = nullptr;
    Reputation() {
        auto& child = EventsController::Instance().gameObject().createChild("ReputationEvent");
        // Must come before addComponent(), so that the component does not start before its tables
        // are given to it.
        child.setActive(false);
        event = &child.addComponent<ReputationEvent>();
        EXPECT_TRUE(event->LoadTables(kTriggers, kRewards));
        EventsController::Instance().InitializeEventController(record().eventProgresses);
        h.step();
    }
    // The game loop's word that level `id` of hotel 1 was won.
    void won(int id) {
        // The level travels in a std::any, so a receiver gets it out only by asking for exactly
        // the type that GetLevelData() returns.
        auto level = game::LevelDataController::Instance().GetLevelData(1, id);
        bus().SendMessage(game::Message(game::ZubMessageType::OnWinGame, game::Message::Data{std::any(level)}));
    }
    void lost(int id) {
        auto& levels = game::LevelDataController::Instance();
        // Set before the message goes out, so that a handler reading the total during the loss
        // finds it below zero.
        levels.totalCoinGain = -9;
        bus().SendMessage(game::Message(game::ZubMessageType::OnLoseGame,
                                        game::Message::Data{std::any(levels.GetLevelData(1, id))}));
    }
    EventProgress* progress() { return EventsController::Instance().GetEventProgressById(kEvent); }
    // Writes an event straight into the record, begun one hour ago with a lifetime of 48 hours, so
    // 47 hours remain. `taken` lists the numbers of the rewards already paid out. The caller must
    // pick a streak and milestone that fit together, such as 10 and 2, as nothing here derives one
    // from the other.
    EventProgress& running(int streak, int milestone, std::vector<int> taken = {}) {
        EventProgress p(kEvent, streak, 48, game::Utils::Now() - 3600);
        p.milestone = milestone;
        p.rewardProgress = std::move(taken);
        record().eventProgresses.push_back(p);
        // Without this the controller would not know of the entry just pushed. The entry is then
        // looked up again, because `p` is only a local copy.
        EventsController::Instance().RebuildLists();
        return *progress();
    }
    size_t logged(const std::string& name) { return platform::Analytics::get().eventsNamed(name).size(); }
    // Null while no reward is shown, which the tests use to prove that it has not opened yet.
    game::RewardPanel* rewardPanel() {
        auto* o = panel("RewardPanel");
        return o ? o->getComponent<game::RewardPanel>() : nullptr;
    }
};

// Works on a bare progress entry, since CountWin() needs neither a controller nor loaded tables.
TEST(ReputationStreak, FiveWinsAMilestoneALossStartsAgainAndTheLastRewardCaps) {
    EventProgress p(kEvent, 0, 48, 0);
    std::vector<int> milestones;
    for (int i = 0; i < 5; ++i) {
        ReputationEvent::CountWin(p);
        milestones.push_back(p.milestone);
    }
    EXPECT_EQ(milestones, (std::vector<int>{0, 0, 0, 0, 1}));
    ReputationEvent::CountWin(p);
    ReputationEvent::CountWin(p);
    EXPECT_EQ(p.progress, 7);
    p.progress = 0;  // a loss
    // The streak reaches five for the second time and the milestone is still 1, not 2: it goes by
    // the streak's length and does not add up across streaks.
    for (int i = 0; i < 5; ++i) ReputationEvent::CountWin(p);
    EXPECT_EQ(p.milestone, 1);
    // The streak is now 35, which at five wins each would be milestone 7, but the value stops at
    // the last reward.
    for (int i = 0; i < 30; ++i) ReputationEvent::CountWin(p);
    EXPECT_EQ(p.milestone, ReputationEvent::maxMileStone);
}

// DueReward() gives the number of the lowest reward that the milestone covers and that is not in
// rewardProgress, or 0 when there is none. With milestone 2 and nothing taken that is 1, then 2,
// then 0.
TEST(ReputationStreak, TheDueRewardIsTheFirstReachedAndNotTaken) {
    EventProgress p(kEvent, 10, 48, 0);
    p.milestone = 2;
    EXPECT_EQ(ReputationEvent::DueReward(p), 1);
    p.rewardProgress = {1};
    EXPECT_EQ(ReputationEvent::DueReward(p), 2);
    p.rewardProgress = {1, 2};
    EXPECT_EQ(ReputationEvent::DueReward(p), 0);
    p.milestone = 7;  // an old save past the last reward
    // Rewards 1 and 2 are taken and 3 is the last that exists, so a milestone of 7 yields 3. Once
    // 3 is taken too, the numbers 4 to 7 have no pack behind them.
    EXPECT_EQ(ReputationEvent::DueReward(p), 3);
}

TEST(ReputationTables, MalformedOnesAreRefusedWithTheirReasonAndTheLoadedOnesStay) {
    Reputation r;
    auto& h = r.h;
    auto* event = r.event;
    struct Case {
        const char *unlock, *rewards, *reason;
    };
    // The first two cases break the triggers and keep good rewards; the last two do the reverse.
    const Case cases[] = {
        {"{", kRewards, "parse error"},
        {"{}", kRewards, "unlockLevels"},
        {kTriggers, "[1]", "not a JSON object"},
        {kTriggers, R"({"packs": 3})", "\"packs\" is not an array"},
    };
    for (const auto& c : cases) {
        // Has to be announced before the call, because the error is logged while LoadTables()
        // runs.
        h.expectError("ReputationEvent: unreadable tables: ");
        EXPECT_FALSE(event->LoadTables(c.unlock, c.rewards)) << c.unlock << " " << c.rewards;
        EXPECT_TRUE(h.log().contains(std::string("ReputationEvent: unreadable tables: ")));
        EXPECT_TRUE(h.log().contains(c.reason)) << c.reason;
        // What is read here was loaded by the Reputation constructor: hotel 1's trigger at level 3
        // and the third reward. A refused load must not have emptied either.
        ASSERT_NE(event->TriggerOf(1), nullptr);
        EXPECT_EQ(event->TriggerOf(1)->level, 3);
        ASSERT_NE(event->Reward(3), nullptr);
    }
}

// The start from a won trigger level is played through the hotel scene in ReputationInHotelTest.
TEST(ReputationEventStart, WinsInTheEventsHotelCountAndALossStartsTheStreakAgain) {
    Reputation r;
    // The event already runs, so levels 4 and 5, which are not the trigger level 3, count towards
    // the streak.
    r.running(0, 0);
    r.won(4);
    r.won(5);
    EXPECT_EQ(r.progress()->progress, 2);
    r.lost(6);
    EXPECT_EQ(r.progress()->progress, 0);
}

TEST(ReputationLobbyPass, OpensOnTheDaysFirstPassAndLaterOnlyForADueReward) {
    Reputation r;
    // A streak of 2 has reached no milestone, so the first opening is owed to the day's first pass
    // alone.
    r.running(2, 0);
    r.event->SilentSpawn(kEvent);
    EXPECT_EQ(r.panels("ReputationEventPanel"), 1u);
    r.panel("ReputationEventPanel")->getComponent<game::ReputationEventPanel>()->OnClickCloseBtn();
    // Gives the closed panel time to go, so that the count below sees only a newly opened one.
    r.h.runFor(0.5);
    r.event->SilentSpawn(kEvent);
    EXPECT_EQ(r.panels("ReputationEventPanel"), 0u);
    // Milestone 1 with nothing taken makes reward 1 due, which opens the panel again on the same
    // day.
    r.progress()->progress = 5;
    r.progress()->milestone = 1;
    r.event->SilentSpawn(kEvent);
    EXPECT_EQ(r.panels("ReputationEventPanel"), 1u);
}

TEST(ReputationLobbyPass, AnEventOutOfTimeEndsWithItsMilestone) {
    Reputation r;
    auto& p = r.running(3, 2, {1, 2});
    // The event began an hour ago, so this makes it 49 hours old against a lifetime of 48. The
    // lists are rebuilt afterwards because the entry was changed directly.
    p.firstSpawn -= 48 * 3600;
    EventsController::Instance().RebuildLists();
    EventsController::Instance().SilentSpawn(1);
    EXPECT_TRUE(r.progress()->isDone);
    EXPECT_EQ(r.logged("ere_win2"), 1u);
    auto* result = r.panel("ReputationEndEvent");
    ASSERT_TRUE(result);
    // rfind() with position 0 can match only at the very start, so this asks whether the text
    // begins with these words.
    EXPECT_EQ(result->findDeep("Description")->getComponent<engine::ui::Text>()->text().rfind("Nice try.", 0), 0u);
    r.h.runFor(2);
    // Milestone 2 lights two of the three stars.
    EXPECT_TRUE(result->findDeep("Star2")->activeSelf());
    EXPECT_FALSE(result->findDeep("Star3")->activeSelf());
}

TEST(ReputationPanel, AtStreakTenTheSecondRewardOpensAfterTheStarAnimations) {
    Reputation r;
    // Reward 1 is taken already, so the one due at milestone 2 is reward 2.
    r.running(10, 2, {1});
    game::ReputationEventPanel::Open(*r.event, kEvent);
    // The reward must still be absent after 1.2 seconds and present after 1.5, which pins its
    // opening to the time in between.
    r.h.runFor(1.2);
    EXPECT_EQ(r.rewardPanel(), nullptr);
    r.h.runFor(0.3);
    auto* reward = r.rewardPanel();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->pack.id, "r2");
    // Read with the reward already on screen, so the 20 gems found later can only have come from
    // receiving it.
    const int gems = r.data->Gem();
    r.h.runFor(4);
    reward->OnClickReceiveReward();
    r.h.runFor(0.5);
    EXPECT_EQ(r.data->Gem(), gems + 20);
    EXPECT_EQ(r.progress()->rewardProgress, (std::vector<int>{1, 2}));
    EXPECT_EQ(game::RewardPanel::PendingGrants(), 0u);
}

TEST(ReputationPanel, TheThirdRewardEndsTheEventWithThreeStars) {
    Reputation r;
    // The event has 47 hours left, so what ends it here is taking the last reward and not the
    // clock.
    r.running(15, 3, {1, 2});
    game::ReputationEventPanel::Open(*r.event, kEvent);
    r.h.runFor(1.5);
    auto* reward = r.rewardPanel();
    ASSERT_TRUE(reward);
    r.h.runFor(4);
    reward->OnClickReceiveReward();
    r.h.runFor(0.5);
    EXPECT_TRUE(r.progress()->isDone);
    EXPECT_EQ(r.logged("ere_win3"), 1u);
    EXPECT_EQ(r.panels("ReputationEventPanel"), 0u);
    auto* result = r.panel("ReputationEndEvent");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->findDeep("Description")->getComponent<engine::ui::Text>()->text().rfind("Congratulations!", 0), 0u);
    r.h.runFor(2);
    for (const char* star : {"Star1", "Star2", "Star3"}) EXPECT_TRUE(result->findDeep(star)->activeSelf()) << star;
}

TEST(ReputationPanel, AClosedPanelLeavesItsRewardDueAndTheNextOpeningPaysItOnce) {
    Reputation r;
    r.running(5, 1);
    auto& first = game::ReputationEventPanel::Open(*r.event, kEvent);
    // Closed well before the reward would open. The two seconds that follow show that closing the
    // panel also calls off the opening it had planned.
    r.h.runFor(0.3);
    first.OnClickCloseBtn();
    r.h.runFor(2);
    EXPECT_EQ(r.rewardPanel(), nullptr);
    // Nothing was marked as taken, so reward 1 is still due for the next opening.
    EXPECT_TRUE(r.progress()->rewardProgress.empty());
    const int gems = r.data->Gem();
    game::ReputationEventPanel::Open(*r.event, kEvent);
    r.h.runFor(1.5);
    auto* reward = r.rewardPanel();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->pack.id, "r1");
    // The reward is marked as taken as soon as it is shown, so another opening cannot offer it
    // again. Until the player receives it, the pending grant stands for the gems still owed.
    EXPECT_EQ(r.progress()->rewardProgress, std::vector<int>{1});  // counted with its pending grant
    EXPECT_EQ(game::RewardPanel::PendingGrants(), 1u);
    r.h.runFor(4);
    reward->OnClickReceiveReward();
    r.h.runFor(0.5);
    EXPECT_EQ(r.data->Gem(), gems + 10);
    EXPECT_EQ(game::RewardPanel::PendingGrants(), 0u);
}

struct TimeLeftCase {
    const char* name;
    double seconds;
    const char* text;
};
// gtest finds this overload through the namespace of the parameter's type and uses it to print the
// case by name instead of as raw bytes.
void PrintTo(const TimeLeftCase& c, std::ostream* os) { *os << c.name; }

class ReputationTimeLeft : public testing::TestWithParam<TimeLeftCase> {};

TEST_P(ReputationTimeLeft, UsesDaysAboveADayHoursAboveAnHourElseMinutes) {
    EXPECT_EQ(game::CountDownText(GetParam().seconds, game::CountDownFormat::Spaced), GetParam().text);
}

// Exactly 24 hours is still written in hours, as days begin only above that; 29 hours is one day
// and five hours. The smaller unit is padded to two digits, as in "2h 07m". The names become part
// of the test names, where gtest takes only letters, digits and underscores, and each must be
// unique.
INSTANTIATE_TEST_SUITE_P(Table, ReputationTimeLeft,
                         testing::Values(TimeLeftCase{"TwentyNineHours", 29 * 3600, "1d 05h"},
                                         TimeLeftCase{"ExactlyADay", 24 * 3600, "24h 00m"},
                                         TimeLeftCase{"HundredTwentySevenMinutes", 127 * 60, "2h 07m"},
                                         TimeLeftCase{"FortyFiveMinutes", 45 * 60, "45m"}),
                         [](const testing::TestParamInfo<TimeLeftCase>& info) { return std::string(info.param.name); });

TEST(ReputationConfirm, WithoutARunningEventThePlayerLeavesAtOnce) {
    Reputation r;
    int left = 0;
    // With no event to lose there is nothing to ask, so the callback runs within one step and the
    // popup is gone after the next.
    game::ReputationConfirmEvent::Open([&] { ++left; });
    r.h.step();
    EXPECT_EQ(left, 1);
    r.h.step();
    EXPECT_EQ(r.panels("ReputationConfirmEvent"), 0u);
}

TEST(ReputationConfirm, ConfirmingGivesUpAndCancellingStays) {
    Reputation r;
    r.running(15, 3);
    int left = 0;
    auto& popup = game::ReputationConfirmEvent::Open([&] { ++left; });
    r.h.step();
    // The bar is full at a streak of 15, the length that the third reward needs.
    EXPECT_FLOAT_EQ(popup.progressBar.get()->fillAmount(), 1.0f);
    popup.OnClickCancel();
    r.h.runFor(0.5);
    // The callback belongs to confirming only; cancelling closes the popup without running it.
    EXPECT_EQ(left, 0);
    auto& again = game::ReputationConfirmEvent::Open([&] { ++left; });
    r.h.step();
    again.OnClickConfirm();
    r.h.runFor(0.5);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(r.logged("ere_cancel_keep"), 1u);
}

}  // namespace

// A trigger whose numbers no int holds (an edited table) is dropped with one line; the others stay.
TEST(ReputationTables, ATriggerWithoutWholeNumbersIsDroppedAndTheRestKept) {
    // Uses the plain boot, because Reputation would load its own tables first.
    LiveBoot b;
    b.h.expectError("ReputationEvent: a trigger is no whole numbers: ");
    auto& child = EventsController::Instance().gameObject().createChild("ReputationEvent");
    child.setActive(false);  // the shipped tables stay unread
    auto& event = child.addComponent<ReputationEvent>();
    // Six entries, of which the first and last are kept. Dropped are a hotel id of 1e300, a level
    // given as text, a lifetime of 4294967296 (2 to the power of 32, too large for a 32-bit int)
    // and a bare 7 that is no object.
    const char* triggers = R"({"unlockLevels":[{"hotelId":1,"level":3,"lifeTime":48},{"hotelId":1e300,"level":3},)"
                           R"({"hotelId":2,"level":"x"},{"hotelId":3,"level":4,"lifeTime":4294967296},7,)"
                           R"({"hotelId":2,"level":5,"lifeTime":24}]})";
    ASSERT_TRUE(event.LoadTables(triggers, kRewards));
    // Kept triggers stay in table order, so index 1 is the sixth entry. Hotel 2's bad entry does
    // not stand in the way of its good one.
    ASSERT_EQ(event.unlockCollection.unlockLevels.size(), 2u);
    EXPECT_EQ(event.unlockCollection.unlockLevels[0].hotelId, 1);
    EXPECT_EQ(event.unlockCollection.unlockLevels[1].level, 5);
    // One line for each of the four dropped entries.
    EXPECT_EQ(b.h.log().count("ReputationEvent: a trigger is no whole numbers: "), 4u);
}
