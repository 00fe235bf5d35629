/*
 * Runs whole levels through the real controller and checks how they start, stop, offer a second
 * chance and end. The fixture builds the services, waits for the save to load, then adds the
 * screens and the controller, while a log on the bus records what is sent. A test usually starts a
 * level with `play()`, changes score counters or the guest count by hand, and runs on to the offer
 * or the end screen. It then compares messages, screens, saved data and logged events. Game time
 * stands still during a stop, so those waits are measured in real time.
 */
#include "simulation/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "boot/StartupChain.h"
#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/SaveFile.h"
#include "engine/storage/AtomicFile.h"
#include "engine/device/AudioSource.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "live/EventsController.h"
#include "live/PushNotificationController.h"
#include "platform/firebase/Analytics.h"
#include "screens/ScreenMachines.h"
#include "services/analytics/APIController.h"
#include "services/analytics/AnalyticsBridge.h"
#include "services/accounts/FirebaseServiceController.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/MachineBase.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using T = ZubMessageType;

// One message seen on the bus, with when it came.
struct Seen {
    T type;
    double gameTime;
    uint64_t frame;
    // Kept by value, since `Handle` gets a reference that may not outlive the call.
    Message message;
};

// Records every message type of the bus.
class BusLog : public IMessageHandle {
public:
    void Handle(const Message& m) override {
        seen.push_back({m.type, engine::Time::time(), engine::Time::frameCount(), m});
    }
    std::vector<T> types() const {
        std::vector<T> out;
        for (const auto& s : seen) out.push_back(s.type);
        return out;
    }
    size_t count(T t) const {
        return static_cast<size_t>(std::count_if(seen.begin(), seen.end(), [t](const Seen& s) { return s.type == t; }));
    }
    // The result points into `seen`, so it holds only until another message is recorded or the log
    // is cleared. Null means that the type has not been seen.
    const Seen* first(T t) const {
        for (const auto& s : seen)
            if (s.type == t) return &s;
        return nullptr;
    }
    std::vector<Seen> seen;
};

// A station that counts its level initialisations.
class CountingMachine : public MachineBase {
public:
    int inits = 0;
    void Work() override {}
    void CompleteWork() override {}
    void InitMachine() override { ++inits; }
};

// Small hand-made tables that stand in for the game's own when the save is loaded. Id 1000000 is
// the one the booster test reads for `MoveSpeed`.
SaveTables testTables() {
    SaveTables t;
    t.items = {{101, 1}};
    t.boostIds = {1000000, 2000000, 3000000, 4000000, 5000000};
    t.hotelCount = 2;
    t.giftBoxJson = GameData::kEmptyGiftBoxes;
    return t;
}

// Chapter 1 and id 1 give the level name "1_1" that the event checks expect. By default the level
// has one guest, 60 s and no conditions.
std::shared_ptr<LevelData> level(int objectiveId, int objective, std::vector<int> conditions = {}, int guests = 1,
                                 int limit = 60) {
    auto l = std::make_shared<LevelData>();
    l->chapter = 1;
    l->id = 1;
    l->objectiveId = objectiveId;
    l->objective = objective;
    l->limitTime = limit;
    l->conditions = std::move(conditions);
    // The entries stay default-made, because these tests need just their number, which sets the
    // guest limit.
    l->customers.resize(static_cast<size_t>(guests));
    return l;
}

class GameLoopTest : public ::testing::Test {
protected:
    BusLog bus;  // outlives the engine, whose teardown still sends
    // Members are destroyed in reverse order, so the engine goes first, then these subscriptions,
    // then the log they refer to.
    BusSubscriptions busTokens;
    testing_support::EngineHarness h;
    MessageManager* messages = nullptr;
    DataController* data = nullptr;
    LevelDataController* levels = nullptr;
    engine::AudioSource* sfx = nullptr;
    ScreenMachines* screens = nullptr;
    GameController* gc = nullptr;
    std::vector<std::string> subStates, mainStates;

    void SetUp() override {
        auto& services = h.engine().createObject("Services");
        messages = &services.addComponent<MessageManager>();
        // Subscribes the log to each type from 0 up, before the other services exist, so that
        // their messages are recorded too.
        for (int i = 0; i < kZubMessageTypeCount; ++i) busTokens.Add(*messages, static_cast<T>(i), bus);
        services.addComponent<PlayerClassifyController>();
        services.addComponent<AdsController>();
        services.addComponent<PushNotificationController>();
        services.addComponent<EventsController>();
        levels = &services.addComponent<LevelDataController>();
        data = &services.addComponent<DataController>();
        // The provider and the after-load steps are set before the engine is stepped below, where
        // the loading completes.
        data->SetTablesProvider(testTables);
        data->SetAfterLoad(StartupChain::AfterLoadInitialisers());
        auto& audio = h.engine().createObject("Audio");
        sfx = &audio.createChild("Sfx").addComponent<engine::AudioSource>();
        audio.addComponent<AudioController>(nullptr, sfx);
        ASSERT_TRUE(h.runUntil([&] { return data->IsLoaded(); }, 1.0));

        auto& canvas = h.engine().createObject("Canvas");
        screens = &ScreenMachines::Build(canvas);
        // Only the state entered is kept, so the lists read as the sequence of screens shown.
        screens->Sub().addStateChangedListener([this](const std::string&, const std::string& to) { subStates.push_back(to); });
        screens->Main().addStateChangedListener([this](const std::string&, const std::string& to) { mainStates.push_back(to); });
        // Comes last, when the save is loaded and the screens exist.
        gc = &h.engine().createObject("GameController").addComponent<GameController>();
        h.step();
    }

    // Asked for anew on each call, because the scene's score can be replaced during a test.
    LevelScore& score() { return gc->Score(); }
    int playedClips(const std::string& clip) const {
        return static_cast<int>(std::count(sfx->plays().begin(), sfx->plays().end(), clip));
    }
    // Reads the file on disk and not `gameData()`, so a test can tell that a change was really
    // saved. A missing file is recorded as a failure and an empty string is unpacked in its place.
    GameData savedRecord() const {
        auto bytes = engine::AtomicFile::read((h.dataDir() / DataController::kFileName).string());
        EXPECT_TRUE(bytes.has_value());
        return GameData::fromJson(SaveFile::unpack(bytes.value_or(""), DataController::KEY));
    }
    bool subIs(const char* state) const { return screens->Sub().isInState(state); }
    bool mainIs(const char* state) const { return screens->Main().isInState(state); }

    // Starts the loop of `l` and runs its start phase.
    void play(std::shared_ptr<LevelData> l) {
        levels->currentLevel = l;
        gc->currentLevel = l;
        // Resetting first lets a test call `play()` several times without retries or bonuses
        // carried over from the run before.
        gc->ResetGame();
        gc->StartGameLoop();
        // The start phase waits one frame, so the first step reaches it and the second gives the
        // play phase a frame of its own.
        h.step();
        h.step();
    }
    // Runs until the loop waits for the offer's answer.
    void runToOffer(double limit = 120) {
        // A failed `ASSERT` in a helper leaves the helper, not the test that called it, so the
        // test's later checks still run.
        ASSERT_TRUE(h.runUntil([&] { return gc->waitForSecondChance; }, limit));
    }
    void runToEnd(double limit = 120) {
        // Stops at either end screen; the caller has to check which one it was.
        ASSERT_TRUE(h.runUntil([&] { return mainIs(screens::WinState) || mainIs(screens::LoseState); }, limit));
    }
};

// ---- the objective and the conditions ----

TEST_F(GameLoopTest, ObjectiveGainFollowsTheObjectiveKind) {
    struct Case {
        int objectiveId;
        int expected;
    };
    score().coinGain = 11;
    score().likeGain = 12;
    score().happyGain = 13;
    score().servedGain = 14;
    // The four counters hold different numbers, so a mixed-up mapping would show. Kinds 4 and -1
    // lie outside the table and gain 0.
    for (const Case& c : std::vector<Case>{{0, 11}, {1, 12}, {2, 13}, {3, 14}, {4, 0}, {-1, 0}}) {
        gc->currentLevel = level(c.objectiveId, 1);
        EXPECT_EQ(gc->GetObjectiveGain(), c.expected) << c.objectiveId;
    }
    // Without a level the gain is 0 as well.
    gc->currentLevel = nullptr;
    EXPECT_EQ(gc->GetObjectiveGain(), 0);
}

TEST_F(GameLoopTest, ViolatedIdIsTheLastViolatedConditionInListOrder) {
    struct Case {
        std::vector<int> conditions;
        int guestOut, throwCount, noServe;
        bool violated;
        int violatedId;
    };
    // Condition 0 looks at `guestOut`, 1 at `throwCount` and 2 at `noServeCount`. With {2, 0} and
    // both broken, the later entry wins and the id is 0; {0, 2} gives 2. In {2, 9, 1} the unknown
    // 9 is passed over and 1 is reported. A counter whose condition is not listed has no effect,
    // as the row with {1} shows.
    const std::vector<Case> cases = {
        {{2, 0}, 1, 0, 1, true, 0},  {{0, 2}, 1, 0, 1, true, 2}, {{0, 1, 2}, 0, 1, 0, true, 1},
        {{1}, 1, 0, 1, false, -1},   {{}, 5, 5, 5, false, -1},   {{3, 7}, 5, 5, 5, false, -1},
        {{2, 9, 1}, 0, 2, 1, true, 1},
    };
    for (const auto& c : cases) {
        // The row number is the distance from the first element, which works because the loop
        // variable is a reference into the vector.
        SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
        gc->currentLevel = level(0, 0, c.conditions);
        // Set back by hand so that an id left by the row before cannot pass for this row's answer.
        gc->violatedId = -1;
        score().guestOut = c.guestOut;
        score().throwCount = c.throwCount;
        score().noServeCount = c.noServe;
        EXPECT_EQ(gc->IsConditionViolate(), c.violated);
        EXPECT_EQ(gc->violatedId, c.violatedId);
        EXPECT_EQ(gc->TotalConditions(), static_cast<int>(c.conditions.size()));
    }
}

TEST_F(GameLoopTest, LimitsCountTheBonusTimeAndGuests) {
    play(level(0, 100, {}, 2, 60));
    EXPECT_EQ(gc->TotalTime(), 60);
    EXPECT_EQ(gc->TotalCustomers(), 2);
    // The time left is the total minus the game time since `startTimeStamp`.
    EXPECT_NEAR(gc->RemainTime(), 60 - (engine::Time::time() - gc->startTimeStamp), 1e-9);
    EXPECT_FALSE(gc->LimitReach());
    gc->bonusTime = 15;
    gc->bonusCustomer = 1;
    EXPECT_EQ(gc->TotalTime(), 75);
    EXPECT_EQ(gc->TotalCustomers(), 3);
    // Moving the start back by 60 + 15 uses up the whole time without running the loop for 75 s.
    gc->startTimeStamp -= 75;  // the time is used up
    EXPECT_LE(gc->RemainTime(), 0);
    EXPECT_TRUE(gc->LimitReach());
}

// The scene's score and guest factory are the ones registered now: a destroyed one gives way to
// the next, and a second one while the first lives destroys itself.
TEST_F(GameLoopTest, TheScoreAndTheFactoryAreTheSceneOnesRegisteredNow) {
    play(level(0, 100, {}, 2, 60));
    LevelScore& first = score();
    first.coinGain = 5;
    EXPECT_EQ(gc->GetObjectiveGain(), 5);
    h.engine().destroy(first);
    // Asked for in the same frame as the destruction, and already a different object. The factory
    // further down behaves otherwise and counts until the next step.
    LevelScore& next = score();
    EXPECT_NE(&next, &first);
    next.coinGain = 7;
    // When the old score really goes, it must not take the new one's registration with it.
    h.step();
    EXPECT_EQ(&score(), &next);
    EXPECT_EQ(gc->GetObjectiveGain(), 7);
    // The first score is still alive, so this one has to remove itself and its 9 must never show
    // up as the gain.
    auto& extra = h.engine().createObject("ExtraScore").addComponent<LevelScore>();
    extra.coinGain = 9;
    h.step();
    EXPECT_EQ(&score(), &next);
    EXPECT_EQ(gc->GetObjectiveGain(), 7);

    EXPECT_FALSE(gc->LimitReach()) << "no factory: no guest done";
    auto& a = h.engine().createObject("GuestsA").addComponent<CustomerFactory>();
    // The level has 2 guests, so 2 completed ones reach the limit.
    a.totalCompletedCustomer = 2;
    EXPECT_TRUE(gc->LimitReach());
    h.engine().destroy(a.gameObject());
    EXPECT_TRUE(gc->LimitReach()) << "a factory destroyed this frame still counts until it goes";
    h.step();
    EXPECT_FALSE(gc->LimitReach());
    auto& b = h.engine().createObject("GuestsB").addComponent<CustomerFactory>();
    b.totalCompletedCustomer = 1;
    EXPECT_FALSE(gc->LimitReach());
    b.totalCompletedCustomer = 2;
    EXPECT_TRUE(gc->LimitReach());
}

// ---- a whole run ----

TEST_F(GameLoopTest, ObjectiveReachedEarlyWinsWhenTheTimeRunsOut) {
    // Starts above zero so that the 0 read from the save below proves that a win clears the count.
    data->gameData().lostCount = 2;
    play(level(0, 100));
    h.runFor(30);
    score().coinGain = 100;
    h.runFor(5);
    // The target stays met for many frames, but its sound is played once.
    EXPECT_EQ(playedClips(gc->objectiveGainClip), 1);
    // Meeting the objective does not end the level by itself while guests and time are left.
    EXPECT_TRUE(gc->IsLoopRunning());
    EXPECT_EQ(bus.count(T::OnGamePause), 0u);

    runToEnd();
    const Seen* pause = bus.first(T::OnGamePause);
    ASSERT_NE(pause, nullptr);
    EXPECT_NEAR(pause->gameTime - gc->startTimeStamp, 60, 0.02);
    const Seen* win = bus.first(T::OnWinGame);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->message.at<std::shared_ptr<LevelData>>(0), gc->currentLevel);
    EXPECT_NEAR(engine::Time::time() - win->gameTime, 2.0, 0.02);  // the win screen 2 s later
    EXPECT_EQ(bus.count(T::OnLoseGame), 0u);
    // A stop with the objective met is no retry, and the screen for a failed stop is not shown.
    EXPECT_EQ(gc->retryCount, 0);
    EXPECT_EQ(std::count(subStates.begin(), subStates.end(), screens::ViolateState), 0);
    EXPECT_EQ(playedClips(gc->timeOutClip), 1);
    EXPECT_EQ(playedClips(gc->endGameClip), 1);
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);

    auto saved = savedRecord();
    EXPECT_EQ(saved.lostCount, 0);
    EXPECT_EQ(saved.levelsDoneByHotel.at(0), 1);
    EXPECT_EQ(levels->latestPassLevel, gc->currentLevel);
    auto ends = platform::Analytics::get().eventsNamed("level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].param("level_name"), "1_1");
    EXPECT_FALSE(gc->IsLoopRunning());
}

TEST_F(GameLoopTest, TimeOutWithTheObjectiveMissedStopsAndOffersASecondChance) {
    enum class Answer { AddGuestsAndTime, Close, ClearCounters };
    for (Answer answer : {Answer::AddGuestsAndTime, Answer::Close, Answer::ClearCounters}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // The log is emptied for each answer, so the message counts below belong to one round.
        bus.seen.clear();
        subStates.clear();
        // The lost count is not reset between rounds and grows with each loss, so it is compared
        // with its value before the round.
        int lostBefore = data->gameData().lostCount;
        play(level(0, 100));
        score().coinGain = 80;
        ASSERT_TRUE(h.runUntil([&] { return bus.count(T::OnGamePause) > 0; }, 70));
        h.step();
        EXPECT_EQ(gc->retryCount, 1);
        EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0);
        EXPECT_TRUE(subIs(screens::ViolateState));
        // The offer comes later: the violation screen is shown first, for 3 s of real time.
        EXPECT_FALSE(gc->waitForSecondChance);
        // Real time, because game time stands still at a time scale of 0 and would measure nothing
        // here.
        double stopped = engine::Time::realTime();
        runToOffer(5);
        EXPECT_NEAR(engine::Time::realTime() - stopped, 3.0, 0.05);
        EXPECT_TRUE(subIs(screens::SecondChanceState));
        EXPECT_EQ(bus.count(T::OnGameEnd), 0u);

        if (answer == Answer::AddGuestsAndTime) {
            gc->AddCustomerAndTime(1, 20);
            h.runFor(0.2);
            EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
            // 60 + 20 seconds and 1 + 1 guests.
            EXPECT_EQ(gc->TotalTime(), 80);
            EXPECT_EQ(gc->TotalCustomers(), 2);
            // The clock stopped when the 60 s were used up, so what is left is the added 20 s,
            // less the 0.2 s just run.
            EXPECT_NEAR(gc->RemainTime(), 20, 0.3);
            EXPECT_TRUE(gc->IsLoopRunning());
            EXPECT_EQ(bus.count(T::OnGamePlay), 3u);  // start, first play phase, second play phase
            EXPECT_EQ(bus.count(T::OnGameEnd), 0u);
            // The level goes on to its next stop 20 s later.
            ASSERT_TRUE(h.runUntil([&] { return bus.count(T::OnGamePause) == 2; }, 21));
            EXPECT_EQ(gc->retryCount, 2);
            runToOffer(5);
            gc->Close();
        } else if (answer == Answer::Close) {
            gc->Close();
        } else {
            gc->SecondChance();  // the time is still out: the level ends
        }
        ASSERT_TRUE(h.runUntil([&] { return bus.count(T::OnGameEnd) == 1; }, 1));
        EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
        const Seen* lose = bus.first(T::OnLoseGame);
        ASSERT_NE(lose, nullptr);
        EXPECT_EQ(bus.count(T::OnWinGame), 0u);
        // One loss for the round, even where the level was stopped twice.
        EXPECT_EQ(data->gameData().lostCount, lostBefore + 1);
        EXPECT_EQ(savedRecord().lostCount, lostBefore + 1);
        // The loss is already sent and saved, but its screen follows 2 s of game time later.
        EXPECT_FALSE(mainIs(screens::LoseState));
        runToEnd(3);
        EXPECT_TRUE(mainIs(screens::LoseState));
        EXPECT_NEAR(engine::Time::time() - lose->gameTime, 2.0, 0.02);
        // Leaves the lose screen, or the next round's wait for an end screen would be over at
        // once.
        gc->ShowLobbyState();
        h.step();
        EXPECT_TRUE(mainIs(screens::LobbyState));
    }
}

TEST_F(GameLoopTest, TheOfferShowsItsVideoVariantWhenTheRuleSaysSo) {
    // With a rule that answers true the offer opens in its video state; the tests that set no rule
    // expect the plain one.
    gc->SetVideoOfferRule([] { return true; });
    play(level(0, 100));
    runToOffer(70);
    EXPECT_TRUE(subIs(screens::AdsSecondChanceState));
}

TEST_F(GameLoopTest, BrokenConditionStopsTheLevelEvenWithTheObjectiveMet) {
    play(level(1, 1, {2}));
    score().likeGain = 1;
    h.runFor(10);
    score().noServeCount = 1;
    // One frame is enough for the broken condition to be noticed.
    h.step();
    EXPECT_EQ(bus.count(T::OnGamePause), 1u);
    EXPECT_EQ(gc->violatedId, 2);
    EXPECT_EQ(gc->retryCount, 1);
    EXPECT_TRUE(subIs(screens::ViolateState));
    double frozen = gc->RemainTime();
    // Only about 10 of the 60 s are used, so it was the condition and not the time that stopped
    // the level.
    EXPECT_GT(frozen, 45);
    runToOffer(5);
    EXPECT_DOUBLE_EQ(gc->RemainTime(), frozen);

    // Clearing the counters lets the level go on; with the objective met it is won at the time-out.
    gc->SecondChance();
    h.runFor(0.2);
    EXPECT_TRUE(gc->IsLoopRunning());
    EXPECT_EQ(bus.count(T::OnGameEnd), 0u);
    runToEnd(60);
    EXPECT_TRUE(mainIs(screens::WinState));
    EXPECT_EQ(bus.count(T::OnWinGame), 1u);
    // The final stop at the time-out finds the objective met and adds no second retry.
    EXPECT_EQ(gc->retryCount, 1);
}

TEST_F(GameLoopTest, BrokenConditionClosedWithoutTakingTheOfferLoses) {
    play(level(1, 1, {0}));
    // The objective is met, 5 against a target of 1, so the loss below comes from the broken
    // condition alone.
    score().likeGain = 5;
    score().guestOut = 1;
    h.step();
    EXPECT_EQ(gc->violatedId, 0);
    runToOffer(5);
    gc->OnPlayerCloseSecondChancePanel();
    runToEnd(5);
    EXPECT_TRUE(mainIs(screens::LoseState));
    EXPECT_EQ(bus.count(T::OnLoseGame), 1u);
}

TEST_F(GameLoopTest, AllGuestsDoneWithTheObjectiveMetWinsAtOnce) {
    auto& factoryObject = h.engine().createObject("Factory");
    // An empty level for the factory, so that guests of its own do not disturb the count set by
    // hand. The lambda below holds a copy of this pointer, which keeps the level alive while the
    // factory uses the bare pointer it returns.
    auto none = std::make_shared<LevelData>();
    auto& factory = factoryObject.addComponent<CustomerFactory>();
    factory.SetLevelSource([none] { return none.get(); });
    h.step();
    play(level(3, 1, {0, 1, 2}, 1));
    h.runFor(5);
    score().servedGain = 1;
    factory.totalCompletedCustomer = 1;
    h.step();
    // Pause, end and win all come within this single step, with no offer between them.
    EXPECT_EQ(bus.count(T::OnGamePause), 1u);
    EXPECT_EQ(bus.count(T::OnGameEnd), 1u);
    EXPECT_EQ(bus.count(T::OnWinGame), 1u);
    // Only about 5 of the 60 s are used, so the completed guest ended the level, not the clock.
    EXPECT_GT(gc->RemainTime(), 50);
    EXPECT_EQ(gc->retryCount, 0);
    EXPECT_TRUE(subStates.empty());
    runToEnd(3);
    EXPECT_TRUE(mainIs(screens::WinState));
}

TEST_F(GameLoopTest, AllGuestsDoneWithTheObjectiveMissedOffersMoreGuests) {
    auto& factory = h.engine().createObject("Factory").addComponent<CustomerFactory>();
    auto none = std::make_shared<LevelData>();
    factory.SetLevelSource([none] { return none.get(); });
    h.step();
    play(level(3, 2, {}, 1));
    // One of the two needed is served when the only guest is done, so the limit is reached with
    // the objective missed.
    score().servedGain = 1;
    factory.totalCompletedCustomer = 1;
    runToOffer(5);
    EXPECT_EQ(gc->retryCount, 1);
    gc->AddCustomerAndTime(1, 20);  // the extra guest makes the limit open again
    h.runFor(0.2);
    EXPECT_FALSE(gc->LimitReach());
    EXPECT_TRUE(gc->IsLoopRunning());
    // Both values change between two frames, so the loop sees the last guest done and the target
    // met together.
    factory.totalCompletedCustomer = 2;
    score().servedGain = 2;
    runToEnd(5);
    EXPECT_TRUE(mainIs(screens::WinState));
}

TEST_F(GameLoopTest, ObjectiveKindOutsideTheTableWinsOnlyWithATargetOfZero) {
    // Kind 7 always gains 0. A target of 0 is therefore met and wins at the time-out, while a
    // target of 1 is missed, leads to the offer and is lost when that is closed.
    for (int target : {0, 1}) {
        SCOPED_TRACE(target);
        // Leaves the end screen of the round before; otherwise `runToEnd` would return at once on
        // the old state.
        gc->ShowLobbyState();
        h.step();
        bus.seen.clear();
        play(level(7, target, {}, 1, 5));
        if (target == 1) {
            runToOffer(10);
            gc->Close();
        }
        runToEnd(10);
        EXPECT_EQ(bus.count(T::OnWinGame), target == 0 ? 1u : 0u);
        EXPECT_EQ(bus.count(T::OnLoseGame), target == 0 ? 0u : 1u);
    }
}

TEST_F(GameLoopTest, TheSixthStopEndsTheLevelWhateverTheAnswer) {
    play(level(0, 100, {}, 1, 10));
    for (int stop = 1; stop <= 6; ++stop) {
        SCOPED_TRACE(stop);
        // The first stop comes after 10 s and each later one after the added 20 s, so a limit of
        // 30 covers them all.
        runToOffer(30);
        EXPECT_EQ(gc->retryCount, stop);
        EXPECT_TRUE(subIs(screens::SecondChanceState));
        gc->AddCustomerAndTime(1, 20);
        h.runFor(0.2);
        // After the first five stops the added time lets the loop go on. At the sixth the same
        // answer no longer helps.
        if (stop < 6) {
            EXPECT_EQ(bus.count(T::OnGameEnd), 0u);
            EXPECT_TRUE(gc->IsLoopRunning());
        }
    }
    EXPECT_EQ(bus.count(T::OnGameEnd), 1u);
    EXPECT_EQ(bus.count(T::OnLoseGame), 1u);
    EXPECT_EQ(gc->TotalTime(), 10 + 6 * 20);
    // The first guest and one more from each of the six answers.
    EXPECT_EQ(gc->TotalCustomers(), 7);
    EXPECT_GT(gc->RemainTime(), 19);  // ended although time was added
    runToEnd(3);
    EXPECT_TRUE(mainIs(screens::LoseState));
}

TEST_F(GameLoopTest, MessagesGoOutInTheirOrder) {
    auto& station = h.engine().createObject("Station").addComponent<CountingMachine>();
    // With a target of 0 the objective is met from the start, so the level runs to its time-out
    // and wins.
    auto l = level(0, 0, {1, 2});
    levels->currentLevel = l;
    gc->currentLevel = l;
    uint64_t started = engine::Time::frameCount();
    gc->StartGameLoop();
    EXPECT_TRUE(bus.seen.empty());  // the start phase waits one frame
    EXPECT_EQ(station.inits, 0);
    runToEnd(70);

    // `OnGamePlay` comes twice in a row: the start phase sends one and the play phase sends its
    // own on entry, in the same frame.
    const std::vector<T> expected = {T::OnGameStart, T::OnGamePlay, T::OnGamePlay, T::OnGamePause, T::OnGameEnd,
                                     T::OnWinGame};
    EXPECT_EQ(bus.types(), expected);
    const Seen* start = bus.first(T::OnGameStart);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->frame, started + 1);
    // The start message carries the level's conditions as its first argument.
    EXPECT_EQ(start->message.at<std::vector<int>>(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(bus.seen[1].frame, start->frame);
    EXPECT_EQ(bus.seen[2].frame, start->frame);
    EXPECT_EQ(bus.seen[1].message.size(), 0u);
    EXPECT_EQ(station.inits, 1);  // on OnGameStart

    // Going home prepares the stations again, just as a level start does.
    messages->SendMessage(Message(T::OnGoToHomeScreen));
    EXPECT_EQ(station.inits, 2);
    station.gameObject().setActive(false);
    messages->SendMessage(Message(T::OnGameStart));
    EXPECT_EQ(station.inits, 2);  // inactive stations are left alone

    bus.seen.clear();
    // Taken before the controller is switched off, to show that exactly one subscription goes with
    // it.
    const size_t listening = messages->SubscriberCount(T::OnGameStart);
    gc->gameObject().setActive(false);
    EXPECT_EQ(bus.types(), std::vector<T>{T::OnChangeScene});
    EXPECT_EQ(messages->SubscriberCount(T::OnGameStart), listening - 1);
}

TEST_F(GameLoopTest, APauseFreezesRemainTimeAndRealtimePlayed) {
    play(level(0, 100));
    h.runFor(10);
    double remain = gc->RemainTime();
    double played = gc->RealtimePlayed;
    EXPECT_NEAR(played, 10, 0.05);
    // Stopping the time scale directly freezes both values without the loop counting a stop.
    engine::Time::setTimeScale(0);  // the pause screen
    h.runFor(5);
    EXPECT_DOUBLE_EQ(gc->RemainTime(), remain);
    EXPECT_DOUBLE_EQ(gc->RealtimePlayed, played);
    engine::Time::setTimeScale(1);
    h.runFor(1);
    EXPECT_NEAR(gc->RealtimePlayed, played + 1, 0.05);
    EXPECT_NEAR(gc->RemainTime(), remain - 1, 0.05);
}

TEST_F(GameLoopTest, RealtimePlayedTakesInTheStopAtTheNextPlayPhase) {
    play(level(0, 100, {}, 1, 10));
    runToOffer(15);
    double beforeOffer = gc->RealtimePlayed;
    // About 10 although the 3 s screen has already passed: the stop is not added while it lasts.
    EXPECT_NEAR(beforeOffer, 10, 0.05);
    h.runFor(2);  // the player thinks
    gc->AddCustomerAndTime(1, 20);
    h.runFor(0.5);
    // The 3 s screen and the 2 s of thinking make 5, and the play since then lifts the sum above
    // that.
    EXPECT_GT(gc->RealtimePlayed, beforeOffer + 5);  // the 3 s screen and the offer count
}

TEST_F(GameLoopTest, StartGameResetsAndShowsTheTargetScreenAfterOneAndAHalfSeconds) {
    auto& services = h.engine().createObject("Analytics");
    // Needed just by being there, so the variable goes unused.
    auto& api = services.addComponent<APIController>();
    (void)api;
    auto l = level(0, 10);
    l->id = 2;
    // The controller's own `currentLevel` is left alone here; `StartGame` has to pick the level
    // up, as checked further down.
    levels->currentLevel = l;
    // Leftovers of an earlier run, which `StartGame` must clear at once, before its delay.
    score().coinGain = 9;
    gc->retryCount = 3;
    gc->bonusTime = 4;
    gc->StartGame();
    EXPECT_EQ(score().coinGain, 0);
    EXPECT_EQ(gc->retryCount, 0);
    EXPECT_EQ(gc->bonusTime, 0);
    // 1.4 s is just short of the 1.5 s delay, and the 0.2 s added below goes just past it.
    h.runFor(1.4);
    EXPECT_FALSE(mainIs(screens::TargetState));
    EXPECT_EQ(gc->currentLevel, l);
    h.runFor(0.2);
    EXPECT_TRUE(mainIs(screens::TargetState));
    // A reference, so the second count further down also sees entries added since the first.
    const auto& logs = AnalyticsBridge::get().backendLogs();
    auto funnels = std::count_if(logs.begin(), logs.end(),
                                 [](const BackendLog& b) { return b.kind == "FunnelLog" && b.field("actionName") == "play_lv2"; });
    EXPECT_EQ(funnels, 1);
    // Once per installation.
    gc->StartGame();
    h.runFor(1.6);
    funnels = std::count_if(logs.begin(), logs.end(),
                            [](const BackendLog& b) { return b.kind == "FunnelLog" && b.field("actionName") == "play_lv2"; });
    EXPECT_EQ(funnels, 1);
}

TEST_F(GameLoopTest, TheStartPhaseUsesBoostersCountsTheGameAndLogs) {
    int played = data->CountGamePlayed();
    // With `firstTime` off for each booster, the one used below is taken from the stock.
    for (auto& b : data->gameData().boosts) b.firstTime = false;
    int moveSpeed = data->GetBoostQuantity(1000000);
    levels->boosts = {BoostType::MoveSpeed};
    play(level(0, 100));
    EXPECT_EQ(data->CountGamePlayed(), played + 1);
    // The new count is already on disk once the level has started, not just when it ends.
    EXPECT_EQ(savedRecord().GamePlayedCount, played + 1);
    EXPECT_EQ(data->GetBoostQuantity(1000000), moveSpeed - 1);
    auto starts = platform::Analytics::get().eventsNamed("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].param("level_name"), "1_1");
}

TEST_F(GameLoopTest, TesterDevicesLogNoLevelEventsButTrackTheLevel) {
    auto& firebase = h.engine().createObject("Firebase").addComponent<FirebaseServiceController>();
    firebase.SetTesterFlags(true, false);
    // A target of 0 and 2 s of time make a quick win, enough for the events of both start and end
    // to be due.
    play(level(0, 0, {}, 1, 2));
    runToEnd(10);
    EXPECT_TRUE(platform::Analytics::get().eventsNamed("level_start").empty());
    EXPECT_TRUE(platform::Analytics::get().eventsNamed("level_end").empty());
    // The level events are held back for testers, but these two are still logged.
    EXPECT_EQ(platform::Analytics::get().eventsNamed("track_level").size(), 1u);
    EXPECT_EQ(platform::Analytics::get().eventsNamed("first_win").size(), 1u);
}

TEST_F(GameLoopTest, ALevelWithoutDataLogsAndDoesNotStart) {
    gc->currentLevel = nullptr;
    gc->StartGameLoop();
    // Runs well past the one-frame wait of the start phase, so a late start would show up in the
    // log of messages.
    h.runFor(1);
    EXPECT_FALSE(gc->IsLoopRunning());
    EXPECT_TRUE(h.log().contains("no current level"));
    EXPECT_TRUE(bus.seen.empty());
}

}  // namespace
}  // namespace game
