/*
 * Plays whole levels through the real game loop and checks how they end, then checks the camera
 * that a scene layout describes. A level is built as JSON with one guest, started through the
 * fixture, and driven by waiting for a condition in simulated time and then tapping a named
 * object. Results are read from three places: the score counters, the ordered message log and the
 * states of the two screen machines. The waits matter, because each tap depends on what the
 * previous one set in motion. The camera tests parse layouts directly or step a built scene
 * through its zooms.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "screens/ScreenMachines.h"
#include "simulation/visuals/Camera.h"
#include "simulation/visuals/CameraZoomController.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/GameController.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/RestRoom.h"
#include "simulation/SceneLayout.h"
#include "support/EngineHarness.h"
#include "support/game/LevelFixture.h"

namespace {

using fixtures::LevelFixture;
using game::CustomerState;
using game::ZubMessageType;
namespace screens = game::screens;

// One guest for room 10101 with one order, arriving after 0.5 s.
constexpr const char* kGuest = R"({"appearDelay":0.5,"roomId":10101,"follow":0,"totalOrder":1})";

// Level 6 of hotel 1 (patience runs out) with one guest ordering the fridge's item; objective kind
// 0 (coins).
std::string oneGuestLevel(int objective, const std::string& conditions) {
    // The level text is patched rather than built anew. With objective 40 and conditions "0,1,2",
    // `"objective":1` becomes `"objective":40,"conditions":[0,1,2]`. An empty conditions string
    // gives an empty array. The key must occur in the text, since replace throws when find returns
    // npos.
    std::string j = LevelFixture::Level(6, kGuest, R"({"orderIds":[10201]})");
    const std::string key = R"("objective":1)";
    j.replace(j.find(key), key.size(),
              R"("objective":)" + std::to_string(objective) + R"(,"conditions":[)" + conditions + "]");
    return j;
}

// The messages of the loop's own types, in order.
std::vector<ZubMessageType> loopMessages(const fixtures::BusLog& bus) {
    // Keeps the bus order and drops other message types. The kinds are distinct, so a message is
    // copied at most once, and a repeated message stays repeated in the result.
    static const std::vector<ZubMessageType> kinds = {
        ZubMessageType::OnGameStart, ZubMessageType::OnGamePlay, ZubMessageType::OnGamePause, ZubMessageType::OnGameEnd,
        ZubMessageType::OnWinGame,   ZubMessageType::OnLoseGame};
    std::vector<ZubMessageType> out;
    for (const auto& m : bus.messages)
        for (auto k : kinds)
            if (m.type == k) out.push_back(m.type);
    return out;
}

class GameLoopLevel : public ::testing::Test {
protected:
    testing_support::EngineHarness h;
    // Built from h, so it must stay declared after it: members are constructed in this order and
    // destroyed in reverse, which keeps the engine alive for as long as the level uses it.
    LevelFixture f{h};

    // A tap the player makes once `ready` holds.
    struct Tap {
        // Printed when the wait for this tap times out, so a failure names the step that got
        // stuck.
        const char* what;
        std::function<bool()> ready;
        const char* object;
    };

    // Null once no guest is left, so a condition that polls over several frames has to look the
    // guest up again and test it each time.
    game::CustomerController* guest() {
        auto g = f.guests();
        return g.empty() ? nullptr : g.front();
    }
    // The main machine carries the outcome and the lobby, while the sub machine carries what lies
    // over them, such as the violation and second chance screens. The two are checked separately.
    bool mainIs(const char* state) const { return f.screens().Main().isInState(state); }
    bool subIs(const char* state) const { return f.screens().Sub().isInState(state); }
    bool ended() const { return mainIs(screens::WinState) || mainIs(screens::LoseState); }

    // The whole visit in green: desk, room, the order from the fridge, check-out.
    std::vector<Tap> serveInGreen() {
        // The lambda below captures the room object itself, not this local name, so the script
        // stays usable after the function returns, as long as the room exists.
        auto& room = f.room(10101);
        return {
            {"the guest waits at the desk", [this] { return !f.factory().waitingCustomers.empty(); }, "CheckInDesk"},
            {"the rooms are offered", [this] { return f.factory().IsShowingRoomFocusEffect(); }, "Room"},
            {"the room orders", [&room] { return room.currentActiveOrder == 10201; }, "Fridge"},
            {"the clerk holds the item", [this] { return f.clerk().HaveItem(10201); }, "Room"},
            {"the guest waits to check out",
             [this] {
                 auto* g = guest();
                 return g && g->state == CustomerState::PreCheckOut && g->IsWaiting();
             },
             "CheckOutDesk"},
        };
    }

    // Each step gets its own 20 s, so five taps may take up to 100 s. A failed ASSERT returns from
    // this function only; the calling test goes on and fails at its next check.
    void play(const std::vector<Tap>& script) {
        for (const auto& t : script) {
            ASSERT_TRUE(f.runUntil(t.ready, 20)) << t.what;
            f.tap(t.object);
        }
    }

    // Seven plain ints, so their order at the call matters. EXPECT is used so that one wrong
    // counter does not hide the others.
    void expectCounters(int coins, int likes, int happy, int served, int guestOut, int throws, int noServe) {
        const auto& s = f.score();
        EXPECT_EQ(s.coinGain, coins);
        EXPECT_EQ(s.likeGain, likes);
        EXPECT_EQ(s.happyGain, happy);
        EXPECT_EQ(s.servedGain, served);
        EXPECT_EQ(s.guestOut, guestOut);
        EXPECT_EQ(s.throwCount, throws);
        EXPECT_EQ(s.noServeCount, noServe);
    }
};

TEST_F(GameLoopLevel, OneGuestServedInGreenWinsWhenTheLastGuestIsDone) {
    auto& level = f.start(oneGuestLevel(40, "0,1,2"));
    auto& loop = f.loop();
    EXPECT_TRUE(loop.IsLoopRunning());
    EXPECT_EQ(loop.TotalCustomers(), 1);
    EXPECT_EQ(f.bus().count(ZubMessageType::OnGameStart), 1u);
    // Taken right after the start, to compare with the loop's own count of real time at the end of
    // play.
    const double startReal = h.engine().clocks().realTime;

    play(serveInGreen());
    // The objective is met at check-out, before the guest has left; the level runs on until it is done.
    ASSERT_TRUE(f.runUntil([&] { return guest() && guest()->state == CustomerState::AfterCheckOut; }, 10));
    // Three tips of 10 and the item's 12 make 42 coins, just over the objective of 40.
    EXPECT_GE(loop.GetObjectiveGain(), 40);
    EXPECT_EQ(f.bus().count(ZubMessageType::OnGamePause), 0u);

    ASSERT_TRUE(f.runUntil([&] { return f.bus().count(ZubMessageType::OnGamePause) == 1; }, 30));
    EXPECT_EQ(f.factory().totalCompletedCustomer, 1);
    // The two clocks are read at slightly different moments, so a difference of up to two frames
    // is allowed.
    EXPECT_NEAR(loop.RealtimePlayed, h.engine().clocks().realTime - startReal, 2 * testing_support::EngineHarness::kFrame);
    ASSERT_TRUE(f.runUntil([&] { return ended(); }, 5));
    EXPECT_TRUE(mainIs(screens::WinState));

    // Three green waits (desk, order, check-out) tip 10 each; the order's item pays 12 at check-out.
    expectCounters(10 + 10 + 10 + 12, 3, 1, 1, 0, 0, 0);
    EXPECT_EQ(loop.retryCount, 0);
    EXPECT_EQ(loop.bonusCustomer, 0);
    EXPECT_EQ(loop.bonusTime, 0);
    EXPECT_FALSE(loop.waitForSecondChance);
    EXPECT_FALSE(loop.IsLoopRunning());
    EXPECT_TRUE(subIs(screens::EmptyState));  // no violation screen on a win
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    // Compares addresses: the passed level must be the very object that was started, not an equal
    // copy.
    EXPECT_EQ(game::LevelDataController::Instance().latestPassLevel.get(), &level);
    using T = ZubMessageType;
    EXPECT_EQ(loopMessages(f.bus()),
              (std::vector<T>{T::OnGameStart, T::OnGamePlay, T::OnGamePlay, T::OnGamePause, T::OnGameEnd, T::OnWinGame}));
    EXPECT_EQ(f.bus().count(ZubMessageType::OnCustomerCheckout), 1u);
}

// The same green visit earns 42 coins, so an objective of 100 is out of reach although no
// condition is broken.
TEST_F(GameLoopLevel, OneGuestBelowTheObjectiveStopsOffersASecondChanceAndLosesWhenDeclined) {
    f.start(oneGuestLevel(100, "0"));
    auto& loop = f.loop();
    play(serveInGreen());
    ASSERT_TRUE(f.runUntil([&] { return f.bus().count(ZubMessageType::OnGamePause) == 1; }, 30));
    // All guests done with the objective missed: a stop, time frozen, the violation screen for 3 s.
    EXPECT_EQ(loop.retryCount, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
    EXPECT_TRUE(subIs(screens::ViolateState));
    // Game time must not move while the scale is 0, yet the screen's 3 s still pass, so they are
    // counted on a clock that the scale doesn't affect.
    const double frozen = engine::Time::time();
    f.runFor(2.9);
    EXPECT_TRUE(subIs(screens::ViolateState));
    EXPECT_EQ(engine::Time::time(), frozen);
    // 2.9 s have passed, so this 0.5 s window spans the 3 s mark and proves the offer comes
    // neither early nor late.
    ASSERT_TRUE(f.runUntil([&] { return loop.waitForSecondChance; }, 0.5));
    EXPECT_TRUE(subIs(screens::SecondChanceState));

    loop.Close();
    ASSERT_TRUE(f.runUntil([&] { return ended(); }, 5));
    EXPECT_TRUE(mainIs(screens::LoseState));
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    expectCounters(42, 3, 1, 1, 0, 0, 0);
    EXPECT_EQ(loop.retryCount, 1);
    using T = ZubMessageType;
    EXPECT_EQ(loopMessages(f.bus()),
              (std::vector<T>{T::OnGameStart, T::OnGamePlay, T::OnGamePlay, T::OnGamePause, T::OnGameEnd, T::OnLoseGame}));
    // A lost level must not be recorded as passed.
    EXPECT_EQ(game::LevelDataController::Instance().latestPassLevel, nullptr);
}

TEST_F(GameLoopLevel, AGuestWhoLeavesBreaksTheConditionAndTheSecondChanceLetsTheLevelRunOn) {
    f.start(oneGuestLevel(40, "0"));
    auto& loop = f.loop();
    // Nobody serves the guest: it runs out of patience at the desk.
    ASSERT_TRUE(f.runUntil([&] { return f.bus().count(ZubMessageType::OnGamePause) == 1; }, 40));
    // The only trace of the visit is one guest out, which is what breaks condition 0.
    expectCounters(0, 0, 0, 0, 1, 0, 0);
    EXPECT_TRUE(loop.IsConditionViolate());
    EXPECT_EQ(loop.violatedId, 0);
    EXPECT_EQ(loop.retryCount, 1);
    ASSERT_TRUE(f.runUntil([&] { return loop.waitForSecondChance; }, 3.5));

    // The offer clears the counters; the guest still walks out, which ends the play again.
    loop.SecondChance();
    // The log is never cleared here, so the second stop shows as a total of 2.
    ASSERT_TRUE(f.runUntil([&] { return f.bus().count(ZubMessageType::OnGamePause) == 2; }, 30));
    // A guest who leaves unserved still counts as completed, which is how the level reaches its
    // limit without a sale.
    EXPECT_EQ(f.factory().totalCompletedCustomer, 1);
    EXPECT_TRUE(loop.LimitReach());
    EXPECT_EQ(loop.retryCount, 2);
    ASSERT_TRUE(f.runUntil([&] { return loop.waitForSecondChance; }, 3.5));
    loop.Close();
    ASSERT_TRUE(f.runUntil([&] { return ended(); }, 5));
    EXPECT_TRUE(mainIs(screens::LoseState));
    // guestOut stays 0: the guest was counted before the counters were cleared, and its walk to
    // the exit does not count it again.
    expectCounters(0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(f.bus().count(ZubMessageType::OnGamePlay), 3u);  // start, first play phase, the replay
    EXPECT_EQ(f.bus().count(ZubMessageType::OnLoseGame), 1u);
}

TEST_F(GameLoopLevel, TheTimeRunsOutOnAnUnservedGuestAndExtraTimeLetsTheLevelBeWon) {
    // Levels 1 and 2 never let a waiting guest run out; 300 s to play.
    std::string j = LevelFixture::Level(1, kGuest, R"({"orderIds":[10201]})");
    // 13 is the length of `"objective":1`. The new objective of 20 can still be met after a red
    // desk wait, as the rest of the visit brings 32 coins.
    j.replace(j.find(R"("objective":1)"), 13, R"("objective":20)");
    f.start(j);
    auto& loop = f.loop();
    // One second beyond the level's 300 s, so the stop has to come from the time limit.
    ASSERT_TRUE(f.runUntil([&] { return f.bus().count(ZubMessageType::OnGamePause) == 1; }, 301));
    EXPECT_LE(loop.RemainTime(), 0);
    EXPECT_EQ(loop.retryCount, 1);
    ASSERT_TRUE(f.runUntil([&] { return loop.waitForSecondChance; }, 3.5));

    // 60 s more: the waiting guest is served in time.
    loop.AddCustomerAndTime(0, 60);
    // 300 s plus the 60 s added; the first argument of 0 adds no guest.
    EXPECT_EQ(loop.TotalTime(), 360);
    // The guest is still at the desk, so the usual script works from its first tap.
    play(serveInGreen());
    ASSERT_TRUE(f.runUntil([&] { return ended(); }, 60));
    EXPECT_TRUE(mainIs(screens::WinState));
    // The desk wait ended in red (no tip, no like, not happy): the order's 10, check-out's 10 and the item's 12.
    expectCounters(10 + 10 + 12, 2, 0, 1, 0, 0, 0);
    EXPECT_EQ(loop.retryCount, 1);
    EXPECT_EQ(f.bus().count(ZubMessageType::OnWinGame), 1u);
}

// ---- the camera ----

std::string layoutWithCamera(const std::string& camera) {
    std::string j = LevelFixture::DefaultLayout();
    // Goes in right after the opening brace with a trailing comma, so the layout must already have
    // another member for the result to be valid JSON.
    j.insert(j.find('{') + 1, R"("camera":)" + camera + ",");
    return j;
}

TEST(GameLoopCamera, TheLayoutGivesBothViewsAndMalformedCamerasAreRejected) {
    auto l = game::SceneLayout::Parse(
        layoutWithCamera(R"({"zoomInSize":4.5,"zoomOutSize":7,"zoomInPos":[1,2],"zoomOutPos":[0,1,-10]})"));
    EXPECT_FLOAT_EQ(l.camera.zoomInSize, 4.5f);
    EXPECT_FLOAT_EQ(l.camera.zoomOutSize, 7.f);
    // A position with two numbers gets z = 0; one with three keeps its own z, as the next check
    // shows with -10.
    EXPECT_EQ(l.camera.zoomInPos, engine::Vec3(1, 2, 0));
    EXPECT_EQ(l.camera.zoomOutPos, engine::Vec3(0, 1, -10));
    auto defaults = game::SceneLayout::Parse(LevelFixture::DefaultLayout()).camera;
    EXPECT_FLOAT_EQ(defaults.zoomInSize, 5.f);
    EXPECT_FLOAT_EQ(defaults.zoomOutSize, 6.f);
    // One case per rule: the camera must be an object, sizes must be numbers above zero, and
    // positions must be arrays with more than one number.
    for (const char* bad : {"5", R"({"zoomInSize":0})", R"({"zoomOutSize":-1})", R"({"zoomInSize":"big"})",
                            R"({"zoomInPos":[1]})", R"({"zoomOutPos":"here"})"})
        EXPECT_THROW(game::SceneLayout::Parse(layoutWithCamera(bad)), std::runtime_error) << bad;
}

TEST(GameLoopCamera, StartingALevelZoomsInAfterHalfASecondAndTheLobbyZoomsOutAtOnce) {
    testing_support::EngineHarness h;
    LevelFixture f(h);
    // The layout has to be set before build, which creates the scene from it.
    f.setLayout(layoutWithCamera(R"({"zoomInSize":4,"zoomOutSize":8,"zoomInPos":[2,3],"zoomOutPos":[0,1]})"));
    f.build();
    auto* camera = game::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().name(), "Main Camera");
    EXPECT_EQ(game::CameraZoomController::TryInstance()->camera, camera);
    // The scene opens on the lobby view.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.f);
    EXPECT_EQ(camera->gameObject().position(), engine::Vec3(0, 1, 0));

    // The level is put in place by hand because StartGame is called directly here and not through
    // the fixture's start.
    game::LevelDataController::Instance().currentLevel = game::LevelData::Parse(oneGuestLevel(40, ""));
    auto& loop = f.loop();
    loop.StartGame();
    f.runFor(0.45);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.f);  // the zoom waits 0.5 s
    // 0.45 s and 0.9 s add up to 1.35 s, just past the 1.3 s that the delay and the zoom take
    // together.
    f.runFor(0.9);                                    // 0.5 s + 0.8 s
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.f);
    EXPECT_EQ(camera->gameObject().position(), engine::Vec3(2, 3, 0));

    loop.ShowLobbyState();
    EXPECT_TRUE(f.screens().Main().isInState(screens::LobbyState));
    f.runFor(0.4);
    // 0.4 s is about halfway through the 0.8 s zoom, so the size must lie strictly between 4 and
    // 8. The further 0.45 s then carries it past the end.
    EXPECT_GT(camera->orthographicSize, 4.f);  // no delay: under way at once
    EXPECT_LT(camera->orthographicSize, 8.f);
    f.runFor(0.45);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.f);
    EXPECT_EQ(camera->gameObject().position(), engine::Vec3(0, 1, 0));
}

}  // namespace
