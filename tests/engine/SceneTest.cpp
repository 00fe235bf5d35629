/*
 * Checks how the engine loads, adds, replaces and unloads scenes, with frames advanced by a
 * harness. The fixture registers three scene builders whose objects carry recorders, and these
 * append their lifecycle events to one trace. A test starts an operation, steps until it is done,
 * then compares the trace, object lookups and the active scene. Tests that check the events of a
 * later switch clear the trace first, because it also holds those of the setup loads.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/EngineHarness.h"
#include "support/LifecycleRecorder.h"

using namespace engine;
using testing_support::EngineHarness;
using testing_support::LifecycleRecorder;
using testing_support::Trace;
using testing_support::TraceRef;

namespace {

struct SceneFixture : ::testing::Test {
    EngineHarness h;
    TraceRef trace = testing_support::makeTrace();
    Engine& e() { return h.engine(); }
    void SetUp() override {
        // Each builder makes a two-level tree, for example LobbyRoot with the child LobbyChild.
        // The recorders log as Lobby and LobbyChild, so expected traces say Lobby.awake while
        // lookups ask for LobbyRoot.
        for (std::string name : {"Splash", "Lobby", "Hotel"}) {
            // The builder runs later, when a load constructs the scene, so name is captured by
            // value: the loop variable is gone by then.
            e().registerScene(name, [this, name](Scene& s) {
                auto& root = s.createObject(name + "Root");
                root.addComponent<LifecycleRecorder>(trace, name, false);
                root.createChild(name + "Child").addComponent<LifecycleRecorder>(trace, name + "Child", false);
            });
        }
    }
    // The ASSERT macros need a function returning void. A failure here leaves this helper alone;
    // the calling test carries on.
    void load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        auto op = e().loadSceneAsync(name, mode);
        ASSERT_TRUE(h.runUntil([&] { return op->isDone; }, 1));
        ASSERT_FALSE(op->failed);
    }
};

}  // namespace

TEST_F(SceneFixture, LoadProgressesOverFramesThenBuildsTheScene) {
    auto op = e().loadSceneAsync("Lobby");
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(op->progress, 0.0f);
    std::vector<float> progress;
    // The cap of 10 frames keeps a load that never completes from hanging the test.
    while (!op->isDone && progress.size() < 10) {
        h.step();
        progress.push_back(op->progress);
    }
    // With fewer than two samples the loop below would compare nothing, and the load would not
    // have spread over several frames.
    ASSERT_GE(progress.size(), 2u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(e().activeScene()->name(), "Lobby");
    // The whole tree wakes, parent first, before the first onEnable.
    EXPECT_EQ(*trace, (Trace{"Lobby.awake", "LobbyChild.awake", "Lobby.onEnable", "LobbyChild.onEnable"}));
    EXPECT_NE(e().find("LobbyChild"), nullptr);
}

TEST_F(SceneFixture, LoadHoldsUntilActivationIsAllowed) {
    auto op = e().loadSceneAsync("Lobby");
    op->allowSceneActivation = false;
    h.runFor(1);
    EXPECT_FALSE(op->isDone);
    // While activation is held, progress stops at 0.9 and the scene is not yet found by name. Once
    // the flag is set, a single step finishes the load.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(e().sceneByName("Lobby"), nullptr);
    op->allowSceneActivation = true;
    h.step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(e().sceneByName("Lobby"), nullptr);
}

TEST_F(SceneFixture, CompletedCallbackRunsOnce) {
    int calls = 0;
    auto op = e().loadSceneAsync("Lobby");
    // Setting the callback after the call is early enough, because a load of a registered scene
    // does not complete before a step. Running for the full second, well past completion, would
    // reveal a second call.
    op->completed = [&](AsyncOperation& o) {
        ++calls;
        EXPECT_TRUE(o.isDone);
    };
    h.runFor(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneFixture, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    load("Splash");
    auto& keeper = e().createObject("Keeper");
    keeper.addComponent<LifecycleRecorder>(trace, "keeper", false);
    // Moves Keeper out of Splash into the persistent scene, which a single load leaves alone.
    e().dontDestroyOnLoad(keeper);
    auto& lost = e().createObject("Lost");
    // Lost goes away with Splash, so its plain reference must not be used after the load; the weak
    // one can still be asked.
    Weak<GameObject> weakLost(lost);
    h.step();
    // Drops the wake-up events of Splash and keeper, leaving just those of the switch to compare.
    trace->clear();
    load("Lobby");
    EXPECT_EQ(e().find("Keeper"), &keeper);
    EXPECT_EQ(keeper.scene(), &e().persistentScene());
    EXPECT_FALSE(weakLost.exists());
    EXPECT_EQ(e().sceneByName("Splash"), nullptr);
    EXPECT_EQ(e().find("SplashRoot"), nullptr);
    // The old scene is disabled and destroyed completely before the new one wakes. The absence of
    // any keeper entry shows that the kept object was not even disabled on the way.
    EXPECT_EQ(*trace, (Trace{"Splash.onDisable", "SplashChild.onDisable", "Splash.onDestroy", "SplashChild.onDestroy",
                             "Lobby.awake", "LobbyChild.awake", "Lobby.onEnable", "LobbyChild.onEnable"}));
    EXPECT_EQ(e().loadedScenes().size(), 2u);  // Lobby and the persistent scene
}

TEST_F(SceneFixture, DontDestroyOnLoadOfAChildKeepsItsRoot) {
    load("Splash");
    auto* child = e().find("SplashChild");
    ASSERT_NE(child, nullptr);
    // Passing a child keeps its whole tree: after the switch the root is still found, and the
    // child is the same object at the same address.
    e().dontDestroyOnLoad(*child);
    load("Lobby");
    EXPECT_NE(e().find("SplashRoot"), nullptr);
    EXPECT_EQ(e().find("SplashChild"), child);
}

TEST_F(SceneFixture, AdditiveLoadKeepsTheActiveScene) {
    load("Lobby");
    load("Hotel", LoadSceneMode::Additive);
    EXPECT_EQ(e().activeScene()->name(), "Lobby");
    EXPECT_NE(e().find("LobbyRoot"), nullptr);
    EXPECT_NE(e().find("HotelRoot"), nullptr);
    // Lobby, Hotel and the persistent scene, which counts although this test puts nothing in it.
    EXPECT_EQ(e().loadedScenes().size(), 3u);
    EXPECT_TRUE(e().setActiveScene("Hotel"));
    EXPECT_EQ(e().activeScene()->name(), "Hotel");
    // New objects go to whichever scene is active, so this one lands in Hotel and not in Lobby,
    // which was loaded first.
    EXPECT_EQ(e().createObject("new").scene(), e().sceneByName("Hotel"));
    EXPECT_FALSE(e().setActiveScene("Nowhere"));
    EXPECT_EQ(e().activeScene()->name(), "Hotel");
}

TEST_F(SceneFixture, UnloadDestroysTheScenesObjectsAndMovesTheActiveScene) {
    load("Lobby");
    load("Hotel", LoadSceneMode::Additive);
    h.step();
    trace->clear();
    // Lobby is the active scene at this point, so unloading it must also hand that role to Hotel.
    // The work happens in a later step, hence the operation is not done on return.
    auto op = e().unloadSceneAsync("Lobby");
    EXPECT_FALSE(op->isDone);
    ASSERT_TRUE(h.runUntil([&] { return op->isDone; }, 1));
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(e().sceneByName("Lobby"), nullptr);
    EXPECT_EQ(e().find("LobbyRoot"), nullptr);
    EXPECT_EQ(e().activeScene()->name(), "Hotel");
    EXPECT_EQ(*trace, (Trace{"Lobby.onDisable", "LobbyChild.onDisable", "Lobby.onDestroy", "LobbyChild.onDestroy"}));
}

TEST_F(SceneFixture, UnknownSceneFailsWithOneLoggedError) {
    // An unregistered name fails inside the call: the operation comes back already done, with
    // failed and error set, and no step is needed.
    auto op = e().loadSceneAsync("Nowhere");
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_FALSE(op->error.empty());
    // Further frames must not repeat the message. The count is taken before the unload below, so
    // nothing that call may log can enter it.
    h.runFor(0.5);
    EXPECT_EQ(h.log().count("Nowhere"), 1u);
    auto unload = e().unloadSceneAsync("Nowhere");
    EXPECT_TRUE(unload->failed);
    EXPECT_TRUE(unload->isDone);
}

TEST_F(SceneFixture, BuilderExceptionIsLoggedAndTheLoadFails) {
    // The builder throws after it has made an object, so the failure strikes halfway through
    // building. The exception does not escape from the step; its message is logged and the
    // operation ends both done and failed.
    e().registerScene("Broken", [](Scene& s) {
        s.createObject("half");
        throw std::runtime_error("layout missing");
    });
    auto op = e().loadSceneAsync("Broken");
    ASSERT_TRUE(h.runUntil([&] { return op->isDone; }, 1));
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(h.log().contains("layout missing"));
}

TEST_F(SceneFixture, ObjectsWithoutASceneGoToAnUntitledOne) {
    EXPECT_EQ(e().activeScene(), nullptr);
    // With no active scene, creating an object makes one and activates it.
    auto& g = e().createObject("loose");
    ASSERT_NE(e().activeScene(), nullptr);
    EXPECT_EQ(g.scene(), e().activeScene());
}

TEST_F(SceneFixture, ComponentThatLoadsASingleSceneIsDestroyedSafely) {
    load("Splash");
    struct Loader : Component {
        void update() override {
            // Without this flag each further update would request another load for as long as the
            // component lives.
            if (!asked) {
                asked = true;
                Engine::current().loadSceneAsync("Lobby");
            }
        }
        bool asked = false;
    };
    // The loader sits in the very scene its request replaces, so a load started from its own
    // update ends up destroying it.
    e().find("SplashRoot")->addComponent<Loader>();
    h.runFor(1);
    EXPECT_EQ(e().activeScene()->name(), "Lobby");
    EXPECT_EQ(e().findObjectOfType<Loader>(true), nullptr);
}

TEST_F(SceneFixture, SceneLoadedListenersHearEachBuiltSceneAfterItsObjectsWoke) {
    std::vector<std::string> heard;
    engine::Connection first = e().addSceneLoadedListener([&](Scene& s) {
        // The front of the trace is its oldest entry. Finding Splash.awake there proves that the
        // objects woke before the listeners were told.
        heard.push_back(s.name() + (trace->empty() ? "" : " after " + trace->front()));
    });
    engine::Connection second = e().addSceneLoadedListener([&](Scene& s) {
        heard.push_back("second:" + s.name());
        first.disconnect();  // takes effect for the next load
    });
    load("Splash");
    load("Lobby", LoadSceneMode::Additive);
    second.disconnect();
    load("Hotel");
    // Splash reaches both listeners, Lobby just the second because the first was disconnected
    // during the Splash delivery, and Hotel neither.
    EXPECT_EQ(heard, (std::vector<std::string>{"Splash after Splash.awake", "second:Splash", "second:Lobby"}));
}
