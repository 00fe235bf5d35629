/*
 * Plays levels through button presses and object taps and checks what the player earns, pays and
 * is shown. The one-guest tests share a helper that serves the guest up to the win screen, and
 * then part ways there: a plain continue, a failing save, a doubling ad. The continue-offer tests
 * build no level objects, so the time limit or a counter set by hand stops the loop, and each
 * offer is answered in turn. In both groups the level is set before its screens open, and every
 * wait has to succeed before the next action.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelSceneBoot.h"
#include "ads/AdsController.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/level/PlayPanelState.h"
#include "screens/level/SecondChanceState.h"
#include "screens/level/ViolatePanelState.h"
#include "screens/level/WinState.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/stations/RestRoom.h"
#include "support/FaultyDisk.h"

namespace {

using game::ZubMessageType;
using screens_test::LevelSceneBoot;
namespace st = game::screens;


// Returns a reference, so a missing room is reported by a throw; Google Test's ASSERT macros work
// only in functions that return void.
game::RestRoom& room(LevelSceneBoot& s) {
    for (auto* r : s.h.engine().findObjectsOfType<game::RestRoom>())
        if (r->id == 10101) return *r;
    throw std::runtime_error("no room");
}

// Plays the one-guest level from the play panel, serving every wait in its green window, until the
// win screen shows.
void playToTheWinScreen(LevelSceneBoot& s) {
    // The caller must have set the level already. A failed ASSERT below ends only this helper, so
    // callers check HasFatalFailure() before they go on.
    s.sub().switchState(st::PlayPanelState);
    s.h.step();
    ASSERT_TRUE(s.press(s.sub(), st::PlayPanelState, "PlayButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::PlayState); }, 6));
    ASSERT_TRUE(s.controller->IsLoopRunning());
    ASSERT_TRUE(s.h.runUntil([&] { return !s.factory().waitingCustomers.empty(); }, 10));
    // Held weakly because the guest can leave the scene while the later wait still polls it.
    engine::Weak<game::CustomerController> guest(s.factory().waitingCustomers.front());
    s.tap("CheckInDesk");
    // The room is tapped only once the room choice is on offer, as a result of the tap on the
    // desk.
    ASSERT_TRUE(s.h.runUntil([&] { return s.factory().IsShowingRoomFocusEffect(); }, 4));
    s.tap("Room");
    // The guest first has to reach the room and order. 10201 is the item that the fridge supplies
    // in this level.
    ASSERT_TRUE(s.h.runUntil([&] { return room(s).currentActiveOrder == 10201; }, 10));
    s.tap("Fridge");
    auto* clerk = s.h.engine().findObjectOfType<game::AssistantCharacter>();
    // The clerk must be carrying the item before the room is tapped again, otherwise there is
    // nothing to deliver.
    ASSERT_TRUE(s.h.runUntil([&] { return clerk->HaveItem(10201); }, 10));
    s.tap("Room");
    // Both the state and the waiting flag are required, so the desk is not tapped before the
    // guest's last wait has begun.
    ASSERT_TRUE(s.h.runUntil(
        [&] { return guest && guest->state == game::CustomerState::PreCheckOut && guest->IsWaiting(); }, 20));
    s.tap("CheckOutDesk");
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::WinState); }, 30));
}

// One guest, all three waits served green: coins 10 + 10 + 10 + 12, three likes, one happy guest,
// one served; base = 42 + 2 × 3 + 5 × (1 + 1) + 50 for the one condition kept.
constexpr int kBaseCoins = 42 + 6 + 10 + 50;

TEST(OneGuestLevel, WonFromThePlayPanelPaysTheExactCoinTotal) {
    LevelSceneBoot s;
    s.showEveryInterstitial();
    // Level 6 asks for one happy guest (objective 2, count 1) under condition 0, that no guest
    // leaves unserved. Keeping that condition earns the 50 in kBaseCoins.
    s.setLevel(screens_test::OneGuestLevel(6, 2, 1, "[0]"));
    // Read before playing, since the Play button spends a heart.
    int hearts = s.data->Heart();
    int coins = s.data->Coin();
    playToTheWinScreen(s);
    // Without this the test would go on against a win screen that never opened.
    if (HasFatalFailure()) return;
    EXPECT_EQ(s.data->Heart(), hearts - 1);
    EXPECT_EQ(s.score().coinGain, 42);
    EXPECT_EQ(s.score().likeGain, 3);
    EXPECT_EQ(s.score().happyGain, 1);
    EXPECT_EQ(s.score().servedGain, 1);
    EXPECT_EQ(s.count(ZubMessageType::OnWinGame), 1u);
    EXPECT_EQ(s.count(ZubMessageType::OnLoseGame), 0u);

    auto& win = s.screen<game::WinState>(s.main(), st::WinState);
    s.h.runFor(0.3);  // the screen's 200 ms before the panel
    // 42 + 6 + 10 + 50 = 108. The amount is settled here, but the player's balance stays as it was
    // until Continue.
    EXPECT_EQ(game::LevelDataController::Instance().totalCoinGain, kBaseCoins);
    // The rows of the four counters.
    EXPECT_EQ(win.coinGainInfo.get()->text(), "42");
    EXPECT_EQ(win.likeGain.get()->text(), "3");
    EXPECT_EQ(win.happyGain.get()->text(), "1");
    EXPECT_EQ(win.serveGain.get()->text(), "1");
    EXPECT_EQ(s.interstitials(), std::vector<std::string>{"interstitial_win"});
    EXPECT_EQ(platform::Analytics::get().eventsNamed("level_win").size(), 1u);
    s.h.runFor(4.5);  // the count-up runs to the paid amount
    EXPECT_EQ(win.totalCoin, kBaseCoins);
    EXPECT_EQ(s.data->Coin(), coins);  // nothing paid before Continue

    EXPECT_TRUE(s.press(s.main(), st::WinState, "ContinueButton"));
    EXPECT_FALSE(s.press(s.main(), st::WinState, "ContinueButton"));  // one payment per level
    // Calls the handler directly, past the button that has just refused, so the screen itself must
    // also hold back a second payment.
    win.ClickContinue();
    EXPECT_EQ(s.data->Coin(), coins + kBaseCoins);
    EXPECT_TRUE(s.h.runUntil([&] { return s.inMain(st::LobbyState); }, 3));
    // Checked again after the change to the lobby, which must not pay a second time.
    EXPECT_EQ(s.data->Coin(), coins + kBaseCoins);
}

TEST(OneGuestLevel, AFailedSaveAtContinueStillReachesTheLobbyAndSavesLater) {
    LevelSceneBoot s;
    s.setLevel(screens_test::OneGuestLevel(6, 2, 1, "[0]"));
    int coins = s.data->Coin();
    playToTheWinScreen(s);
    if (HasFatalFailure()) return;
    // The same span as 0.3 + 4.5 in the test above, enough for the panel and the count-up to
    // finish.
    s.h.runFor(4.8);
    // Locked only now, so that playing the level can save as usual and the write at Continue is
    // the one that fails.
    testing_support::ReadOnlyFolder readOnly(s.h.dataDir().path());
    // Where the folder cannot be made read-only for the running user, the save would succeed and
    // prove nothing, so the test is skipped.
    if (!readOnly.ready()) GTEST_SKIP() << readOnly.why();
    EXPECT_TRUE(s.press(s.main(), st::WinState, "ContinueButton"));
    EXPECT_TRUE(s.h.runUntil([&] { return s.inMain(st::LobbyState); }, 3));
    // The payment holds in memory even though writing it to disk failed; the unsaved flag keeps it
    // due for a later save.
    EXPECT_EQ(s.data->Coin(), coins + kBaseCoins);
    EXPECT_TRUE(s.data->HasUnsavedChanges());
    EXPECT_EQ(s.h.log().count("DataController: cannot save"), 1u);
    // Must come before the quit, whose save is the one expected to reach the disk.
    readOnly.release();
    s.h.engine().applicationQuit();
    // Reads the file itself, as the controller's own value was already right before the save.
    EXPECT_EQ(game::DataController::ReadSaveFile(s.data->dataPath()).coin, coins + kBaseCoins);
}

TEST(OneGuestLevel, TheRewardedAdDoublesTheCoins) {
    LevelSceneBoot s;
    s.setLevel(screens_test::OneGuestLevel(6, 2, 1, "[0]"));
    int coins = s.data->Coin();
    playToTheWinScreen(s);
    if (HasFatalFailure()) return;
    auto& win = s.screen<game::WinState>(s.main(), st::WinState);
    auto& ads = game::AdsController::Instance();
    s.h.runFor(0.3);
    ASSERT_TRUE(win.CanDouble());
    EXPECT_TRUE(s.press(s.main(), st::WinState, "X2RewardButton"));
    EXPECT_FALSE(s.press(s.main(), st::WinState, "X2RewardButton"));  // one ad per level
    s.press(s.main(), st::WinState, "ContinueButton");  // ignored until the reward lands
    EXPECT_EQ(s.data->Coin(), coins);
    // Time for the ad to end and its reward to arrive.
    s.h.runFor(0.5);
    EXPECT_EQ(s.shownAds("rewarded"), std::vector<std::string>{"win"});
    EXPECT_EQ(ads.AdsDataOf(win.adsName).adsCount, 1);
    // 2 × 108 = 216; the reward doubles the whole base, not just the coins collected from the
    // guest.
    EXPECT_EQ(game::LevelDataController::Instance().totalCoinGain, 2 * kBaseCoins);
    // The log holds messages of every type, so the type is compared first and the argument is read
    // only from a matching message.
    size_t doubles = std::count_if(s.busLog.messages.begin(), s.busLog.messages.end(), [](const game::Message& m) {
        return m.type == ZubMessageType::OnProgressingMission && m.at<int>(0) == 16;
    });
    EXPECT_EQ(doubles, 1u);
    s.h.runFor(4.5);
    EXPECT_EQ(win.totalCoin, 2 * kBaseCoins);
    EXPECT_TRUE(s.press(s.main(), st::WinState, "ContinueButton"));
    EXPECT_EQ(s.data->Coin(), coins + 2 * kBaseCoins);
}

TEST(OneGuestLevel, ARewardedAdClosedWithoutItsRewardPaysTheSingleAmount) {
    LevelSceneBoot s;
    s.setLevel(screens_test::OneGuestLevel(6, 2, 1, "[0]"));
    int coins = s.data->Coin();
    playToTheWinScreen(s);
    if (HasFatalFailure()) return;
    // The ad still opens and closes, but reports no reward.
    s.adsRouter->script.earnReward = false;
    s.h.runFor(0.3);
    EXPECT_TRUE(s.press(s.main(), st::WinState, "X2RewardButton"));
    s.h.runFor(0.5);
    EXPECT_EQ(game::LevelDataController::Instance().totalCoinGain, kBaseCoins);
    // Continue is accepted again once the ad has closed, and pays the single 108.
    EXPECT_TRUE(s.press(s.main(), st::WinState, "ContinueButton"));
    EXPECT_EQ(s.data->Coin(), coins + kBaseCoins);
}

// ---- the continue offer at each stop ----

// What a stop is, what the offer asks and what the answer grants.
struct StopCase {
    bool brokenCondition;  // else the time runs out
    const char* offer;     // the state the loop opens
    // 3 when the time has run out, 0 when the condition on leaving guests is broken.
    int reason;            // of the violation screen
    int price;
    const char* answer;  // the button pressed
    // Running totals after the answer, not what this stop adds.
    int gemsAfter, bonusGuests, bonusSeconds;
};

// Walks six stops of one level. Gems fall 1000 - 20 - 10 - 20 = 950; guests grow 3 + 1 + 3 + 3 =
// 10 and seconds 60 + 20 + 60 + 60 = 200. The free offer grants as much as a paid one, and the
// answer to a broken condition adds neither guests nor time.
TEST(ContinueOffer, PriceAndGrantAtEveryStopUntilTheSixthEndsTheLevel) {
    LevelSceneBoot s(false);
    s.showEveryInterstitial();
    // Hotel 2, a 10 s limit, coins never reached, two guests that never come.
    s.setLevel(R"({"objectiveId":0,"chapter":2,"id":5,"limitTime":10,"objective":1,"conditions":[0],
                   "customers":[{"appearDelay":1},{"appearDelay":1}],"orders":[]})");
    s.data->SetGem(1000);
    // Goes straight to the in-level screen, past the play panel and the target screen; entering it
    // starts the loop.
    s.main().switchState(st::PlayState);
    ASSERT_TRUE(s.h.runUntil([&] { return s.count(ZubMessageType::OnGameStart) == 1; }, 1));

    const StopCase stops[] = {
        {false, st::SecondChanceState, 3, 0, "BuyButton", 1000, 3, 60},             // the first offer ever is free
        {false, st::AdsSecondChanceState, 3, 20, "VideoRewardButton", 1000, 4, 80},  // an ad: one guest, 20 s
        {false, st::SecondChanceState, 3, 20, "BuyButton", 980, 7, 140},             // the ad's quota is used
        {true, st::SecondChanceState, 0, 10, "BuyButton", 970, 7, 140},              // a broken condition is cleared
        {false, st::SecondChanceState, 3, 20, "BuyButton", 950, 10, 200},
        {false, st::SecondChanceState, 3, 20, "CloseButton", 950, 10, 200},  // the sixth stop
    };
    int stop = 0;
    for (const auto& c : stops) {
        ++stop;
        SCOPED_TRACE("stop " + std::to_string(stop));
        // No guest exists who could leave, so the counter is raised by hand. The 60 seconds bought
        // at the stop before are still running, which makes the broken condition the cause and the
        // price 10 instead of 20.
        if (c.brokenCondition) s.score().guestOut = 1;
        // The limit has to exceed the longest extension, the 60 seconds of a bought offer.
        ASSERT_TRUE(s.h.runUntil([&] { return s.inSub(st::ViolateState); }, 120));
        EXPECT_EQ(s.controller->retryCount, stop);
        // Game time stands still from the violation screen until the offer has been answered.
        EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0);
        EXPECT_EQ(s.screen<game::ViolatePanelState>(s.sub(), st::ViolateState).reason, c.reason);
        ASSERT_TRUE(s.h.runUntil([&] { return s.inSub(c.offer); }, 3.2));
        auto& offer = s.screen<game::SecondChanceState>(s.sub(), c.offer);
        EXPECT_EQ(offer.GetRetryCost(), c.price);
        EXPECT_EQ(offer.shouldFreeSecondChance, stop == 1);
        // 950 gems would cover the price, so the refusal comes from the number of stops and not
        // from the balance.
        if (stop == 6) {
            EXPECT_FALSE(s.press(s.sub(), c.offer, "BuyButton"));  // it would buy nothing
        }
        EXPECT_TRUE(s.press(s.sub(), c.offer, c.answer));
        s.press(s.sub(), c.offer, c.answer);  // a second press of the same answer buys nothing more
        // The empty state and normal speed together mean that play has resumed or, after the sixth
        // answer, that the level may end.
        ASSERT_TRUE(s.h.runUntil([&] { return s.sub().currentIndex() == 0 && engine::Time::timeScale() == 1; }, 1));
        EXPECT_EQ(s.data->Gem(), c.gemsAfter);
        EXPECT_EQ(s.controller->bonusCustomer, c.bonusGuests);
        EXPECT_EQ(s.controller->bonusTime, c.bonusSeconds);
        // Left at 1, the counter would break the condition again at once.
        EXPECT_EQ(s.score().guestOut, 0);
    }
    EXPECT_EQ(s.count(ZubMessageType::OnLoseGame), 1u);
    EXPECT_EQ(s.count(ZubMessageType::OnWinGame), 0u);
    EXPECT_TRUE(s.h.runUntil([&] { return s.inMain(st::LoseState); }, 2.5));
    EXPECT_FALSE(s.controller->IsLoopRunning());
    s.h.runFor(0.3);
    EXPECT_EQ(s.interstitials(), std::vector<std::string>{"interstitial_fail"});
    EXPECT_EQ(s.record().lostCount, 1);
    auto shows = platform::Analytics::get().eventsNamed("continues_show");
    ASSERT_EQ(shows.size(), 6u);
    EXPECT_TRUE(shows.back().has("6"));
    // Stops 1, 3, 4 and 5 were answered with BuyButton. The free one counts too, the ad at stop 2
    // does not, and the repeated presses add nothing.
    EXPECT_EQ(platform::Analytics::get().eventsNamed("continues_gem").size(), 4u);
}

TEST(ContinueOffer, TooFewGemsOpenTheShopAndKeepTheOffer) {
    LevelSceneBoot s(false);
    s.setLevel(R"({"objectiveId":0,"chapter":2,"id":5,"limitTime":5,"objective":1,"customers":[{"appearDelay":1}]})");
    // Marks the free first offer as used; otherwise the price would be 0 and no balance could be
    // too small.
    s.record().tutorialsData.push_back(game::SecondChanceState::kFreeTutorialId);
    // With no ad ready, the offer for gems opens instead of the one for an ad.
    s.adsRouter->script.rewardedReady = false;
    // One gem short of the price of 20.
    s.data->SetGem(19);
    s.main().switchState(st::PlayState);
    ASSERT_TRUE(s.h.runUntil([&] { return s.inSub(st::SecondChanceState); }, 10));
    // The press is accepted although nothing can be bought: balance, offer and the loop's waiting
    // flag all stay as they were.
    EXPECT_TRUE(s.press(s.sub(), st::SecondChanceState, "BuyButton"));
    s.h.runFor(1);
    EXPECT_EQ(s.data->Gem(), 19);
    EXPECT_TRUE(s.inSub(st::SecondChanceState));
    EXPECT_TRUE(s.controller->waitForSecondChance);
    // Exactly the price is enough, and the same offer that was refused before now goes through.
    s.data->SetGem(20);
    EXPECT_TRUE(s.press(s.sub(), st::SecondChanceState, "BuyButton"));
    EXPECT_EQ(s.data->Gem(), 0);
    EXPECT_EQ(s.controller->bonusTime, 60);
}

}  // namespace
