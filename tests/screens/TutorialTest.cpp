/*
 * Tests the running of tutorials with small ones built by hand: which holder starts on a level,
 * how its steps advance, and how the time scale, pause button and station speed return to normal
 * afterwards. A level start is a message on the bus; the controller answers by cutting off what
 * runs and starting a holder that fits. Steps are child objects of a holder's state machine, taken
 * in the order they were added. Later tests cover the event manager, which arms single events, and
 * the prop button. Finished tutorials are recorded by id in the player's record, which decides
 * whether something may start again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "GameBoot.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/OneTimeIds.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/storage/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/tutorial/BubbleTutorialState.h"
#include "screens/tutorial/EventManager.h"
#include "screens/tutorial/EventTutorialState.h"
#include "screens/tutorial/GameEvent.h"
#include "screens/tutorial/GreetingTutorialState.h"
#include "screens/LevelScreens.h"
#include "screens/level/PlayState.h"
#include "screens/tutorial/PrepareLevelForTutorial.h"
#include "screens/ScreenMachines.h"
#include "simulation/stations/MachineBase.h"
#include "screens/tutorial/TutorialClickButton.h"
#include "screens/tutorial/TutorialController.h"

namespace {

using game::ZubMessageType;

// An empty level without guests or orders, so nothing but the tutorial acts on the time scale.
std::shared_ptr<game::LevelData> level(int id) {
    return game::LevelData::Parse(R"({"objectiveId":1,"chapter":1,"id":)" + std::to_string(id) +
                                  R"(,"limitTime":300,"objective":1,"maxQueueCount":4,"customers":[],"orders":[]})");
}

// The services, three levels of hotel 1 and a tutorial controller under a canvas.
struct TutorialBoot : screens_test::GameBoot {
    // The harness comes from the base class and is built before this member, so the initializer
    // may use it.
    engine::GameObject& canvas = h.engine().createObject("Canvas");
    engine::GameObject* root = nullptr;

    TutorialBoot() {
        auto& levels = game::LevelDataController::Instance();
        for (int id = 1; id <= 3; ++id) levels.levelDatas[game::LevelData::Key(1, id)] = level(id);
        levels.maxLevels = {3};
        levels.currentLevel = levels.GetLevelData(1, 1);
    }
    // The current level is set before the message goes out, because holders are matched against it
    // when the message arrives. The payload is a list with the single condition 0.
    void play(int id) {
        auto& levels = game::LevelDataController::Instance();
        levels.currentLevel = levels.GetLevelData(1, id);
        bus().SendMessage(game::Message(ZubMessageType::OnGameStart, game::Message::Data{std::any(std::vector<int>{0})}));
        h.step();
    }
    // A holder with a greeting and a closing notification.
    game::TutorialHolder& holder(const char* name, int id, int hotel, int levelId, bool repeat = true,
                                 const std::function<void(engine::GameObject&)>& first = {}) {
        // The root is made by the first call and shared by later ones. Its first child is a
        // resting state, so no tutorial is the machine's starting state.
        if (!root) {
            root = &canvas.createChild("Tutorials");
            root->addComponent<engine::Fsm>();
            root->createChild("Rest");
        }
        auto& o = root->createChild(name);
        // The holder and its steps are switched off while they are put together; otherwise they
        // would start before their fields are set and before the controller chooses them.
        o.setActive(false);
        o.addComponent<engine::Fsm>();
        auto& holder = o.addComponent<game::TutorialHolder>();
        holder.id = id;
        holder.hotel = hotel;
        holder.level = levelId;
        holder.shouldRepeat = repeat;
        // Extra steps are added here, before the greeting, because the order of the children is
        // the order of the steps.
        if (first) first(o);
        auto& greet = o.createChild("Greet");
        greet.setActive(false);
        greet.addComponent<game::GreetingTutorialState>();
        auto& done = o.createChild("Done");
        done.setActive(false);
        done.addComponent<game::TutorialCompleteNotification>();
        return holder;
    }
    // Call this after the holders have been added: it needs the root they create, and the
    // controller joins a tree that is already complete. Later calls return the same controller.
    game::TutorialController& controller() {
        auto* c = root->getComponent<game::TutorialController>();
        if (!c) c = &root->addComponent<game::TutorialController>();
        h.step();
        return *c;
    }
    bool shown(int id) { return game::OneTimeIds::Has(record(), game::OneTimeKind::Tutorial, id); }
    // Turns the absence of a running tutorial into a word, so a failed comparison shows what ran.
    std::string running(game::TutorialController& c) {
        auto* r = c.Running();
        return r ? r->gameObject().name() : "none";
    }
    double timeScale() { return h.engine().clocks().timeScale; }
};

struct RepeatCase {
    const char* name;
    bool repeat;
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
class TutorialRepeat : public testing::TestWithParam<RepeatCase> {};

// The holder belongs to level 3, so level 2 leaves it alone. Its id is recorded as soon as it
// starts, before it is finished. Cut off by level 2 and met again at level 3, it starts anew if it
// repeats; if not, the record keeps it away.
TEST_P(TutorialRepeat, AHolderStartsOnItsLevelAndAgainOnlyWhenItRepeats) {
    TutorialBoot s;
    s.holder("Third", 103, 1, 3, GetParam().repeat);
    auto& c = s.controller();
    s.play(2);
    EXPECT_EQ(s.running(c), "none");
    s.play(3);
    EXPECT_EQ(s.running(c), "Third");
    EXPECT_TRUE(s.shown(103));
    EXPECT_DOUBLE_EQ(s.timeScale(), 0) << "the greeting freezes the game";
    s.play(2);  // another level starts: the tutorial is cut off
    EXPECT_EQ(s.running(c), "none");
    EXPECT_DOUBLE_EQ(s.timeScale(), 1);
    s.play(3);
    EXPECT_EQ(s.running(c), GetParam().repeat ? "Third" : "none");
}

INSTANTIATE_TEST_SUITE_P(Holders, TutorialRepeat,
                         testing::Values(RepeatCase{"Repeating", true}, RepeatCase{"Once", false}),
                         [](const testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

// On level 1 the first holder does not fit, so the second starts with its hotel and level of 0. On
// level 2 the first fits and wins by its place. The third never gets a turn, and its id stays out
// of the record.
TEST(Tutorial, OfTwoHoldersOfOneMessageTheFirstThatFitsTheLevelStarts) {
    TutorialBoot s;
    s.holder("ForLevelTwo", 201, 1, 2);
    s.holder("AnyLevel", 202, 0, 0);
    s.holder("AlsoAnyLevel", 203, 9, 9);
    auto& c = s.controller();
    s.play(1);
    EXPECT_EQ(s.running(c), "AnyLevel");
    s.play(2);
    EXPECT_EQ(s.running(c), "ForLevelTwo");
    EXPECT_FALSE(s.shown(203));
}

TEST(Tutorial, AGreetingTappedTwiceMovesOnOnce) {
    TutorialBoot s;
    auto& holder = s.holder("Steps", 301, 1, 1, true, [](engine::GameObject& o) {
        auto& first = o.createChild("First");
        first.setActive(false);
        first.addComponent<game::GreetingTutorialState>();
    });
    auto& c = s.controller();
    s.play(1);
    auto* steps = holder.getComponent<engine::Fsm>();
    ASSERT_EQ(steps->currentName(), "First");
    auto* greet = steps->current()->getComponent<game::GreetingTutorialState>();
    // Both taps come before the step has had time to change. If each counted, the second would
    // carry over and skip "Greet", so the machine must stand exactly one step further.
    greet->OnClickChangeState();
    greet->OnClickChangeState();
    s.h.runFor(0.2);
    EXPECT_EQ(steps->currentName(), "Greet");
    EXPECT_DOUBLE_EQ(s.timeScale(), 0) << "the second greeting froze the game again";
    steps->current()->getComponent<game::GreetingTutorialState>()->OnClickChangeState();
    s.h.runFor(0.2);
    EXPECT_DOUBLE_EQ(s.timeScale(), 1);
    // The last step is a notification, which lets the game run, but the holder still counts as the
    // running one.
    EXPECT_EQ(s.running(c), "Steps");
}

// An event step first in its tutorial.
struct EventBoot : TutorialBoot {
    game::EventTutorialState* event = nullptr;
    engine::Fsm* steps = nullptr;
    explicit EventBoot(float delay = 1) {
        // Inside this constructor the name h means the holder and hides the harness. The callback
        // runs during the call, so the event pointer is set by the time it returns.
        auto& h = holder("Event", 401, 1, 1, true, [this, delay](engine::GameObject& holderObject) {
            auto& o = holderObject.createChild("Wait");
            o.setActive(false);
            event = &o.addComponent<game::EventTutorialState>();
            event->delay = delay;
        });
        steps = h.getComponent<engine::Fsm>();
        controller();
        play(1);
    }
    // Sends the message the event step listens for, a guest reaching the front of the line.
    void arrive() {
        bus().SendMessage(game::Message(ZubMessageType::OnCustomerBecameFirst));
        h.step();
    }
};

// The step does not freeze at once but within 0.6 s of the arrival. Setting the scale back to 1
// from outside must not make it believe that its work is done: the second arrival has to freeze
// the game again and leave the step waiting for a tap.
TEST(Tutorial, AnEventStepFreezesAgainAfterASecondArrival) {
    EventBoot s;
    ASSERT_EQ(s.steps->currentName(), "Wait");
    EXPECT_DOUBLE_EQ(s.timeScale(), 1);
    s.arrive();
    s.h.runFor(0.6);
    EXPECT_DOUBLE_EQ(s.timeScale(), 0);
    s.h.engine().setTimeScale(1);  // a closing popup gives the time back
    s.arrive();
    s.h.runFor(0.6);
    EXPECT_DOUBLE_EQ(s.timeScale(), 0);
    EXPECT_TRUE(s.event->WaitsForTap());
}

// The tap releases the game, and the step then waits its delay of 1 s before moving on. An arrival
// in that gap must not freeze the game again. After 1.5 s the greeting has followed and frozen the
// game itself, so it is tapped as well before the final check.
TEST(Tutorial, AMessageDuringTheWaitAfterTheTapLeavesTheGameRunning) {
    EventBoot s(1.0f);
    s.arrive();
    s.h.runFor(0.6);
    s.event->OnClickChangeState();
    EXPECT_DOUBLE_EQ(s.timeScale(), 1);
    s.arrive();  // a second guest at the desk while the step waits to move on
    s.h.runFor(1.5);
    EXPECT_EQ(s.steps->currentName(), "Greet");
    s.steps->current()->getComponent<game::GreetingTutorialState>()->OnClickChangeState();
    s.h.runFor(0.3);
    EXPECT_DOUBLE_EQ(s.timeScale(), 1);
}

// Covers both moments of a cut: first while the game is frozen, when the scale must be given back,
// then between the arrival and the freeze, when the pending freeze must be dropped. Without the
// second, the game would stop 0.6 s into a level with no step on screen to release it.
TEST(Tutorial, ACutOffTutorialNeverLeavesTheGameFrozen) {
    EventBoot s;
    s.arrive();
    s.h.runFor(0.6);
    ASSERT_DOUBLE_EQ(s.timeScale(), 0);
    s.play(2);  // the level changes while the step waits for its tap
    EXPECT_DOUBLE_EQ(s.timeScale(), 1);
    s.play(1);
    s.arrive();
    s.play(2);  // another level starts before the step froze the game
    s.h.runFor(0.6);  // the freeze of the arrival comes due after the cut
    EXPECT_DOUBLE_EQ(s.timeScale(), 1);
    EXPECT_FALSE(s.event->WaitsForTap());
}

// The list travels as the payload of the level start, and the flag says whether the event must
// react to it.
struct ConditionCase {
    const char* name;
    std::vector<int> conditions;
    bool fires;
};
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }
class ConditionEvent : public testing::TestWithParam<ConditionCase> {};

// The event asks for condition 2, so {0, 2} sets it off and {0, 1} does not. Firing shows in three
// places that must agree: the event is completed, its id is recorded and its tutorial object
// exists.
TEST_P(ConditionEvent, FiresOnlyWhenTheLevelHasItsCondition) {
    TutorialBoot s;
    auto event = std::make_shared<game::GamePlayConditionTutorial>();
    event->id = 501;
    event->condition = 2;
    event->tutorialPrefab = "ConditionTutorial";
    auto& manager = s.h.engine().createObject("Events").addComponent<game::EventManager>();
    manager.registerEvents.push_back(event);
    // The event has to be in the list before this call, which arms it; the message sent next would
    // otherwise find nobody listening.
    manager.InitiateGameEvent();
    s.bus().SendMessage(game::Message(ZubMessageType::OnGameStart, game::Message::Data{std::any(GetParam().conditions)}));
    s.h.step();
    EXPECT_EQ(event->isCompleted, GetParam().fires);
    EXPECT_EQ(s.shown(501), GetParam().fires);
    EXPECT_EQ(s.h.engine().find("ConditionTutorial") != nullptr, GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(Events, ConditionEvent,
                         testing::Values(ConditionCase{"WithIt", {0, 2}, true}, ConditionCase{"WithoutIt", {0, 1}, false}),
                         [](const testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST(TutorialEvents, TheVeryFirstRunResetsEveryEventOnceAndSavedOnesStayDone) {
    TutorialBoot s;
    auto event = std::make_shared<game::GamePlayOneTimeTutorial>();
    event->id = 601;
    event->isCompleted = true;
    auto& first = s.h.engine().createObject("Events");
    // The manager's object stays off until the event is in its list, because the reset of the
    // first run happens when it is enabled.
    first.setActive(false);
    first.addComponent<game::EventManager>().registerEvents.push_back(event);
    first.setActive(true);
    s.h.step();
    EXPECT_FALSE(event->isCompleted) << "reset on the first run";
    EXPECT_EQ(engine::Prefs::get().getInt(game::EventManager::kFirstTimeKey), 1);
    // Marks the event as done in the player's record, then sets its flag again by hand, since the
    // first manager has just cleared it.
    game::OneTimeIds::Mark(s.record(), game::OneTimeKind::Tutorial, 601);
    event->isCompleted = true;
    // The first manager is gone after this step, so what follows is the work of the second alone.
    // The stored first-run flag is already 1 and keeps it from resetting the event.
    s.h.engine().destroy(first);
    s.h.step();
    auto& second = s.h.engine().createObject("Events2");
    second.setActive(false);
    auto& manager = second.addComponent<game::EventManager>();
    manager.registerEvents.push_back(event);
    second.setActive(true);
    s.h.step();
    EXPECT_TRUE(event->isCompleted) << "a later run leaves it as it is";
    manager.InitiateGameEvent();
    EXPECT_TRUE(event->isCompleted);
    EXPECT_FALSE(event->IsRegistered()) << "a saved event is not armed again";
}

TEST(TutorialButtons, AClaimWithoutAPanelIsLoggedAndThePropFliesOnce) {
    TutorialBoot s;
    auto& button = s.h.engine().createObject("TutorialClick").addComponent<game::TutorialClickButton>();
    button.OnClaimReward();
    EXPECT_TRUE(s.h.log().contains("TutorialClickButton: no reward panel in the scene"));
    button.SpawnPropAndMove();
    button.SpawnPropAndMove();
    size_t props = 0;
    // Counts the roots by name, because a lookup by name finds one object and would not reveal a
    // second prop.
    for (size_t i = 0; i < s.h.engine().activeScene()->rootCount(); ++i)
        props += s.h.engine().activeScene()->root(i).name() == button._prop ? 1 : 0;
    EXPECT_EQ(props, 1u);
    s.h.runFor(1.1);  // it lands in a second of real time and leaves its burst
    EXPECT_EQ(s.h.engine().find(button._prop), nullptr);
    EXPECT_NE(s.h.engine().find(button.clickParticle), nullptr);
}

// A station whose work time the tutorial scales.
struct TestStation : game::MachineBase {
    // The empty overrides make the station concrete and keep it from changing its own times, so
    // the values checked later come from the preparation.
    void Work() override {}
    void CompleteWork() override {}
    void InitMachine() override {}
};

// With a ratio of 0.2 the duration goes from 10 to 2 and the remaining time from 5 to 1, so the
// progress stays at one half. After 0.05 s nothing may have changed; after 0.25 s the set-up is
// through. Completing the tutorial brings the duration back to 10.
TEST(Tutorial, AFasterStationWorksAtItsRatioUntilTheTutorialCompletes) {
    TutorialBoot s;
    auto& station = s.h.engine().createObject("Station").addComponent<TestStation>();
    station.workDuration = 10;
    station.timeRemain = 5;
    auto& o = s.h.engine().createObject("Prepare");
    o.setActive(false);
    auto& prepare = o.addComponent<game::PrepareLevelForTutorial>();
    prepare.machine = station;
    prepare.workTimeRatio = 0.2f;
    o.setActive(true);
    s.h.runFor(0.05);
    EXPECT_FLOAT_EQ(station.workDuration, 10) << "the set-up waits 0.1 s of game time";
    s.h.runFor(0.2);
    EXPECT_FLOAT_EQ(station.workDuration, 2);
    EXPECT_FLOAT_EQ(station.timeRemain, 1);
    s.bus().SendMessage(game::Message(ZubMessageType::OnCompleteTutorial));
    EXPECT_FLOAT_EQ(station.workDuration, 10);
}

TEST(Tutorial, ThePauseButtonComesBackWhenTheTutorialIsCutOffOrCompletes) {
    TutorialBoot s;
    // The screens are built before the controller exists, on the same canvas, so there is a pause
    // button to hide when the tutorial starts.
    auto& machines = game::ScreenMachines::Build(s.canvas);
    game::LevelScreens::Build(machines);
    auto* play = game::ScreenMachines::State(machines.Main(), game::screens::PlayState).getComponent<game::PlayState>();
    ASSERT_NE(play, nullptr);
    auto* pause = play->pauseBtn.get();
    ASSERT_NE(pause, nullptr);
    s.holder("Third", 103, 1, 3);
    s.controller();
    s.play(3);
    EXPECT_FALSE(pause->activeSelf());
    s.play(2);  // cut off by another level's start
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_DOUBLE_EQ(s.timeScale(), 1);
    // The second start shows that the cut restored everything needed to hide the button again;
    // this time completion, not another level, brings it back.
    s.play(3);
    EXPECT_FALSE(pause->activeSelf());
    s.bus().SendMessage(game::Message(ZubMessageType::OnCompleteTutorial));
    EXPECT_TRUE(pause->activeSelf());
}

}  // namespace
