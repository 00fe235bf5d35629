/*
 * Loads a complete hotel scene through the engine's scene loading and checks what stands in it:
 * the game loop, the screen machines, the currency bar and the popup queue. The fixture only
 * registers a builder callback under the scene's name; a call to load() runs it, so a second call
 * in the same test replaces the scene. The services object survives that change, while the scene's
 * objects are looked up anew through their static instances. The last test carries on from the
 * lobby into a running level.
 */
#include "screens/HotelScreens.h"

#include <gtest/gtest.h>

#include <string>

#include "GameBoot.h"
#include "data/PassHelperController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "screens/panels/CurrencyState.h"
#include "screens/level/LoseState.h"
#include "screens/level/PlayState.h"
#include "screens/lobby/QueuePopupController.h"
#include "screens/ScreenMachines.h"
#include "screens/level/SecondChanceState.h"
#include "screens/level/TargetState.h"
#include "screens/level/WinState.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/GameController.h"
#include "simulation/LevelSceneBuilder.h"
#include "simulation/LevelScore.h"
#include "simulation/SceneLayout.h"
#include "support/game/LevelFixture.h"

namespace {

using game::ScreenMachines;
namespace screens = game::screens;

constexpr const char* kScene = "Hotel_Test";

// A hotel scene as the program registers it, loaded behind persistent services.
class HotelScene : public ::testing::Test {
protected:
    // Google Test creates a new fixture object for each test, so the engine, services and log in
    // here start fresh every time.
    screens_test::GameBoot boot;

    // Registers the scene but builds nothing yet; a test has to call load() before it looks for
    // scene objects.
    void SetUp() override {
        auto& e = boot.h.engine();
        // Loading a scene destroys the objects of the one before it. The services must be exempt,
        // as the reload test loads twice and needs the same services both times.
        e.dontDestroyOnLoad(*boot.services);
        boot.services->addComponent<game::PassHelperController>().Parse(
            R"({"passHelpers":[{"id":0},{"id":1},{"id":2},{"id":3},{"id":4}]})");
        game::HotelDataController::Instance().LoadHotelTexts({{"hotel_test", fixtures::LevelFixture::DefaultHotel()}});
        // Runs once per load, so each load gets its own set of objects. The level objects are
        // built first, then the screens.
        e.registerScene(kScene, [](engine::Scene& scene) {
            game::LevelSceneBuilder::Build(scene, game::SceneLayout::Parse(fixtures::LevelFixture::DefaultLayout()));
            game::HotelScreens::Build(scene);
        });
    }

    // The assertions here leave only this helper, not the calling test, which is why the tests
    // still check the instances they fetch afterwards. The closing step gives the new scene one
    // frame before anything is read.
    void load() {
        auto op = boot.h.engine().loadSceneAsync(kScene);
        ASSERT_TRUE(boot.h.runUntil([&] { return op->isDone; }, 2));
        ASSERT_FALSE(op->failed) << op->error;
        boot.h.step();
    }
    // Searches the engine on each call instead of keeping a pointer, so after a reload it yields
    // the machines of the new scene.
    ScreenMachines& machines() {
        auto* m = boot.h.engine().findObjectOfType<ScreenMachines>(true);
        EXPECT_NE(m, nullptr);
        return *m;
    }
    template <class T>
    T* screen(engine::Fsm& machine, const char* state) {
        // The component may be null; callers compare it with nullptr to prove that the screen was
        // attached to its state.
        return ScreenMachines::State(machine, state).getComponent<T>();
    }
};

TEST_F(HotelScene, HoldsTheLoopTheScreensTheBarAndThePopupQueueOpeningOnTheLobby) {
    load();
    auto* loop = game::GameController::TryInstance();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->gameObject().name(), "Level");
    EXPECT_EQ(&loop->Score(), game::LevelScore::TryInstance());  // the scene's counters, not its own
    // Exactly one counter component on the loop's object: a second one would split the score
    // between two places.
    EXPECT_EQ(loop->gameObject().getComponents<game::LevelScore>().size(), 1u);

    auto& m = machines();
    EXPECT_EQ(m.gameObject().name(), game::HotelScreens::kCanvas);
    EXPECT_TRUE(m.Main().isInState(screens::LobbyState));
    EXPECT_TRUE(m.Sub().isInState(screens::EmptyState));
    EXPECT_TRUE(m.Sub2().isInState(screens::EmptyState));
    // The loop switches screens through these pointers, so they have to be the very machines that
    // the canvas holds.
    EXPECT_EQ(loop->mainStateMachine, &m.Main());
    EXPECT_EQ(loop->subStateMachine, &m.Sub());
    // The level screens stand on their states.
    EXPECT_NE(screen<game::TargetState>(m.Main(), screens::TargetState), nullptr);
    EXPECT_NE(screen<game::PlayState>(m.Main(), screens::PlayState), nullptr);
    EXPECT_NE(screen<game::WinState>(m.Main(), screens::WinState), nullptr);
    EXPECT_NE(screen<game::LoseState>(m.Main(), screens::LoseState), nullptr);
    // One component type serves both offers, so each of the two states needs its own instance.
    EXPECT_NE(screen<game::SecondChanceState>(m.Sub(), screens::SecondChanceState), nullptr);
    EXPECT_NE(screen<game::SecondChanceState>(m.Sub(), screens::AdsSecondChanceState), nullptr);

    auto* bar = game::CurrencyState::TryInstance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gameObject().name(), game::HotelScreens::kCurrencyBar);
    EXPECT_EQ(bar->gameObject().parent(), &m.gameObject());
    EXPECT_EQ(bar->SubStateMachine(), &m.Sub());
    EXPECT_EQ(bar->Sub2StateMachine(), &m.Sub2());
    EXPECT_EQ(bar->stateQueue, std::vector<std::string>{"Empty"});

    auto* popups = game::QueuePopupController::TryInstance();
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(popups->Count(), 0u);
    EXPECT_FALSE(boot.h.log().contains("Exception in"));
    EXPECT_FALSE(boot.h.log().contains("destroys itself"));
}

TEST_F(HotelScene, ReloadingTheSceneRegistersTheNewObjectsAndTellsTheOldLoopsListeners) {
    load();
    // Weak handles can be asked whether their object still exists; raw pointers would dangle once
    // the reload has destroyed the old scene.
    engine::Weak<game::GameController> oldLoop(game::GameController::TryInstance());
    engine::Weak<game::CurrencyState> oldBar(game::CurrencyState::TryInstance());
    engine::Weak<game::QueuePopupController> oldPopups(game::QueuePopupController::TryInstance());
    fixtures::BusLog changes;
    game::BusSubscriptions changesToken;
    // Subscribed only after the first load, so that just the messages of the second load are
    // counted.
    changesToken.Add(game::MessageManager::Instance(), game::ZubMessageType::OnChangeScene, changes);

    load();
    changesToken.Clear();
    EXPECT_FALSE(oldLoop.exists());
    EXPECT_FALSE(oldBar.exists());
    EXPECT_FALSE(oldPopups.exists());
    EXPECT_EQ(changes.count(game::ZubMessageType::OnChangeScene), 2u);  // the old loop and the old lobby, as they went
    // Old and new objects share one static registration per type. After the swap it must be held
    // by the new object and not be left empty by the old one's departure.
    for (bool registered : {game::GameController::HasInstance(), game::CurrencyState::HasInstance(),
                            game::QueuePopupController::HasInstance(), game::CustomerFactory::HasInstance()})
        EXPECT_TRUE(registered);
    // A registration alone could still name a dead object, so the loop is also checked to be
    // alive.
    EXPECT_FALSE(game::GameController::Instance().isDestroyed());
    EXPECT_TRUE(machines().Main().isInState(screens::LobbyState));
    EXPECT_FALSE(boot.h.log().contains("destroys itself"));
}

TEST_F(HotelScene, StartingALevelEmptiesTheBarAndShowsTheTargetScreenOfTheScene) {
    load();
    auto l = game::LevelData::Parse(fixtures::LevelFixture::Level(
        3, R"({"appearDelay":0.5,"roomId":10101,"follow":0,"totalOrder":1})", R"({"orderIds":[10201]})"));
    // Has to be set before StartGame(), which takes the level from here; the later comparison with
    // loop.currentLevel proves it.
    game::LevelDataController::Instance().currentLevel = l;
    auto& loop = game::GameController::Instance();
    loop.StartGame();
    auto& m = machines();
    ASSERT_TRUE(boot.h.runUntil([&] { return m.Main().isInState(screens::TargetState); }, 2));
    EXPECT_EQ(loop.currentLevel, l);
    auto* bar = game::CurrencyState::TryInstance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ActiveStates(), "Empty");
    // The target screen hands over to the in-level screen, which starts the loop.
    ASSERT_TRUE(boot.h.runUntil([&] { return loop.IsLoopRunning(); }, 5));
    EXPECT_TRUE(m.Main().isInState(screens::PlayState));
    // The level's only guest has an appearDelay of 0.5, so a waiting guest shows that the running
    // loop really brings guests in.
    ASSERT_TRUE(boot.h.runUntil([&] { return !game::CustomerFactory::Instance().waitingCustomers.empty(); }, 10));
}

}  // namespace
