/*
 * Runs the small view components on an engine harness: camera zoom, skeleton animation, tap to
 * destroy, sprites picked by item level or hotel, decorative movers and the clerk's hand slots. A
 * test sets up the objects, moves time on with step or runFor, and reads the outcome from the
 * components. Set-up order matters, because several components read their fields when they are
 * enabled or started. The clock matters as well: the zoom runs in real time, while the movers and
 * the tap guard follow game time, which tests show by setting the time scale to 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/DataController.h"
#include "data/GameData.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "data/tables/PlayerClassifyController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/Selectable.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SplinePath.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Image.h"
#include "simulation/visuals/BirdController.h"
#include "simulation/visuals/Camera.h"
#include "simulation/visuals/CameraZoomController.h"
#include "simulation/clerk/HandItemSlot.h"
#include "simulation/visuals/IslandFollow.h"
#include "simulation/visuals/MoveObject.h"
#include "simulation/SimulationFixture.h"
#include "simulation/visuals/SpineGraphicAnimationController.h"
#include "simulation/visuals/SpriteHotelController.h"
#include "simulation/visuals/SpriteLevelController.h"
#include "simulation/visuals/TapToDestroy.h"
#include "simulation/visuals/TrackingObject.h"
#include "simulation/visuals/TweenScale.h"
#include "support/EngineHarness.h"

namespace {

using engine::Vec3;
using game::ZubMessageType;

// Compares axis by axis, so a failure shows which axis is off. Callers pass 1e-6 where a value
// must have settled and a wider margin in the middle of a movement.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// ---- camera zoom ----

class CameraZoomTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        auto& o = h.engine().createObject("Main Camera");
        o.setTag(game::Camera::kMainTag);
        o.setPosition({0, 0, -10});
        camera = &o.addComponent<game::Camera>();
        // Starts in the zoomed-out view, so zooming in takes the size from 8 to 5 and the position
        // from (0, 0) to (1, 2).
        camera->orthographicSize = 8;
        zoom = &o.addComponent<game::CameraZoomController>();
        zoom->zoomInSize = 5;
        zoom->zoomOutSize = 8;
        zoom->zoomInPos = {1, 2, -10};
        zoom->zoomOutPos = {0, 0, -10};
        h.step();
    }
    testing_support::EngineHarness h;
    game::Camera* camera = nullptr;
    game::CameraZoomController* zoom = nullptr;
};

TEST_P(CameraZoomTest, ZoomInReachesTheLevelView13SecondsOfRealTimeAfterADelayOfHalfASecond) {
    // With the parameter 0 no game time passes at all, so the zoom can only get through on real
    // time.
    h.engine().setTimeScale(GetParam());
    zoom->ZoomIn(0.5f);
    h.runFor(0.45);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);  // still waiting
    h.runFor(0.45);                                 // 0.9 s: half-way through the 0.8 s, linear
    // Half of the way from 8 to 5 is 6.5, and half of the way to (1, 2) is (0.5, 1). The margins
    // allow for the time of a frame.
    EXPECT_NEAR(camera->orthographicSize, 6.5, 0.05);
    ExpectNear(camera->gameObject().position(), {0.5f, 1, -10}, 0.03f);
    h.runFor(0.4);  // 1.3 s
    EXPECT_NEAR(camera->orthographicSize, 5, 1e-3);
    ExpectNear(camera->gameObject().position(), zoom->zoomInPos);
    // Goes past the end at 0.5 + 0.8 = 1.3 s, after which the view must match exactly and not just
    // nearly.
    h.runFor(0.1);
    EXPECT_FALSE(zoom->IsZooming());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    ExpectNear(camera->gameObject().position(), zoom->zoomInPos, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CameraZoomTest, ::testing::Values(1.0, 0.0),
                         [](const auto& info) { return info.param > 0 ? "Running" : "Paused"; });

// A TEST_F on the parameterised fixture runs once, outside the instantiated suite, and must not
// call GetParam, which has no value here.
TEST_F(CameraZoomTest, ZoomOutWithoutDelayReachesTheLobbyViewIn08Seconds) {
    camera->orthographicSize = 5;
    camera->gameObject().setPosition(zoom->zoomInPos);
    zoom->ZoomOut(0);
    // At 0.7 of 0.8 s a linear zoom stands at 5 + 3 * 0.875, about 7.6: close to the end but not
    // there.
    h.runFor(0.7);
    EXPECT_GT(camera->orthographicSize, 7);
    EXPECT_LT(camera->orthographicSize, 8);
    h.runFor(0.15);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    ExpectNear(camera->gameObject().position(), zoom->zoomOutPos, 1e-6f);
}

TEST_F(CameraZoomTest, TheLatestZoomWinsOverOneStillWaiting) {
    zoom->ZoomIn(0.5f);
    h.runFor(0.2);
    zoom->ZoomOut(0);
    // Long enough for the first zoom's 1.3 s to run out, so if it were still alive it would have
    // moved the camera by now.
    h.runFor(2.0);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    ExpectNear(camera->gameObject().position(), zoom->zoomOutPos, 1e-6f);
}

TEST_F(CameraZoomTest, RegistersAsTheSceneSingletonAndFindsTheMainCamera) {
    EXPECT_EQ(&game::CameraZoomController::Instance(), zoom);
    // SetUp never assigns the camera, so the controller must have found it itself.
    EXPECT_EQ(zoom->camera, camera);
    EXPECT_EQ(game::Camera::Main(), camera);
}

TEST(CameraZoom, WithoutACameraWarnsAndDoesNothing) {
    testing_support::EngineHarness h;
    auto& zoom = h.engine().createObject("Zoom").addComponent<game::CameraZoomController>();
    zoom.ZoomIn(0);
    h.runFor(1.0);
    EXPECT_FALSE(zoom.IsZooming());
    EXPECT_TRUE(h.log().contains("no camera to zoom"));
}

TEST_F(CameraZoomTest, ACameraDestroyedMidZoomEndsTheZoomQuietly) {
    zoom->ZoomIn(0);
    h.runFor(0.3);
    // Camera and zoom controller sit on the same object, so this removes both while the zoom is
    // running. The frames that follow must cope with neither being there.
    h.engine().destroy(camera->gameObject());
    h.runFor(1.0);
    EXPECT_FALSE(game::CameraZoomController::HasInstance());
}

// ---- skeleton drawn in the UI ----

class SpineGraphicTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& o = h.engine().createObject("Skeleton");
        skeleton = &o.addComponent<engine::SkeletonAnimation>();
        engine::SkeletonData data;
        // The lengths in seconds are what the timing checks below count with, above all Walk's
        // 0.5.
        data.animations = {{"Idle", 1.0}, {"Walk", 0.5}, {"Wave", 2.0}};
        data.skins = {"default", "gold"};
        skeleton->setData(data);
        anim = &o.addComponent<game::SpineGraphicAnimationController>();
        h.step();
    }
    // Counts how often an animation was started on track 0. The history is needed because the
    // current name looks the same whether an animation went on or began again.
    size_t Started(const std::string& name) const {
        size_t n = 0;
        for (auto& [track, a] : skeleton->history())
            if (track == 0 && a == name) ++n;
        return n;
    }
    testing_support::EngineHarness h;
    engine::SkeletonAnimation* skeleton = nullptr;
    game::SpineGraphicAnimationController* anim = nullptr;
};

TEST_F(SpineGraphicTest, PlayAnimationDoesNotRestartTheCurrentOneAndDuplicatableDoes) {
    // Found on the controller's own object; the fixture assigns nothing.
    EXPECT_EQ(anim->skeletonGraphic, skeleton);
    anim->PlayAnimation("Idle", true);
    h.runFor(0.5);
    anim->PlayAnimation("Idle", true);
    EXPECT_EQ(Started("Idle"), 1u);
    // The second call came 0.5 s in, and the track went on from there instead of jumping back to
    // 0.
    EXPECT_NEAR(skeleton->trackTime(0), 0.5, 1e-6);
    anim->PlayAnimationDuplicatable("Idle", true);
    EXPECT_EQ(Started("Idle"), 2u);
    EXPECT_DOUBLE_EQ(skeleton->trackTime(0), 0);
    EXPECT_EQ(anim->currentAnim, "Idle");
    anim->PlayAnimation("Walk", false);
    EXPECT_EQ(skeleton->current(0), "Walk");
    EXPECT_FALSE(skeleton->isLooping(0));
    EXPECT_EQ(anim->currentAnim, "Walk");
}

TEST_F(SpineGraphicTest, NonBlendClearsTheTrackAndEveryPlayIsRemembered) {
    anim->PlayAnimation("Idle", true);
    // Puts an entry in the queue, so that the next call has something to clear besides the current
    // animation.
    anim->AddAnimation("Walk", false, 0.25f);
    EXPECT_EQ(skeleton->queued(0), 1u);
    anim->PlayAnimationNonBlend("Wave", true);
    EXPECT_EQ(skeleton->current(0), "Wave");
    EXPECT_EQ(skeleton->queued(0), 0u);
    EXPECT_EQ(anim->currentAnim, "Wave");
    anim->PlayAnimationNonBlend("Wave", true);  // restarts too
    EXPECT_EQ(Started("Wave"), 2u);
}

TEST_F(SpineGraphicTest, TheTimeScaleOverloadScalesOnlyTheNewEntry) {
    anim->PlayAnimation("Wave", true, 0.5f);
    h.runFor(1.0);
    // One second at the entry's own scale of 0.5 gives 0.5 s on the track, while the skeleton's
    // scale stays at 1 for later entries.
    EXPECT_NEAR(skeleton->trackTime(0), 0.5, 1e-6);
    EXPECT_FLOAT_EQ(skeleton->timeScale(), 1);
    EXPECT_EQ(anim->currentAnim, "Wave");
}

TEST_F(SpineGraphicTest, AddAnimationStartsTheQueuedEntryItsDelayAfterTheCurrentEnds) {
    anim->PlayAnimation("Walk", false);  // 0.5 s
    anim->AddAnimation("Idle", true, 0.25f);
    // Walk ends at 0.5 s and the delay adds 0.25, so Idle is due at 0.75 s: not yet at 0.7, but
    // running at 0.8.
    h.runFor(0.7);
    EXPECT_EQ(skeleton->current(0), "Walk");
    h.runFor(0.1);
    EXPECT_EQ(skeleton->current(0), "Idle");
    EXPECT_EQ(anim->currentAnim, "Walk");  // the last animation set, not queued
}

TEST_F(SpineGraphicTest, AnUnknownAnimationLeavesTheCurrentOneInPlace) {
    anim->PlayAnimation("Idle", true);
    // The skeleton data has no "Fly". The name must not end up in currentAnim either, or it would
    // no longer match what plays.
    anim->PlayAnimation("Fly", true);
    EXPECT_EQ(anim->currentAnim, "Idle");
    EXPECT_EQ(skeleton->current(0), "Idle");
}

TEST_F(SpineGraphicTest, SetMachineSkinSwitchesTheSkin) {
    anim->SetMachineSkin("gold");
    EXPECT_EQ(skeleton->skin(), "gold");
}

TEST_F(SpineGraphicTest, PauseThenResumeRestoresTheExactTimeScale) {
    // A scale other than 1 catches a Resume that merely sets 1 instead of what was there before.
    skeleton->setTimeScale(0.7f);
    anim->PlayAnimation("Wave", true);
    anim->Pause();
    EXPECT_FLOAT_EQ(skeleton->timeScale(), 0);
    EXPECT_FLOAT_EQ(anim->originTimeScale, 0.7f);
    h.runFor(0.5);
    EXPECT_DOUBLE_EQ(skeleton->trackTime(0), 0);
    // The scale is 0 by now; saving it again would leave Resume with nothing but 0 to restore.
    anim->Pause();  // a second pause keeps the scale to restore
    anim->Resume();
    EXPECT_FLOAT_EQ(skeleton->timeScale(), 0.7f);
    h.runFor(1.0);
    EXPECT_NEAR(skeleton->trackTime(0), 0.7, 1e-5);
    anim->Resume();  // nothing to restore
    EXPECT_FLOAT_EQ(skeleton->timeScale(), 0.7f);
}

TEST(SpineGraphic, WithoutASkeletonEveryOperationIsHarmless) {
    testing_support::EngineHarness h;
    auto& anim = h.engine().createObject("Empty").addComponent<game::SpineGraphicAnimationController>();
    anim.PlayAnimation("Idle", true);
    anim.PlayAnimationNonBlend("Idle", true);
    anim.AddAnimation("Idle", true, 0);
    anim.SetMachineSkin("gold");
    anim.Pause();
    anim.Resume();
    // Without a skeleton no call leaves a trace: no name is remembered and Pause does not count as
    // paused.
    EXPECT_EQ(anim.currentAnim, "");
    EXPECT_FALSE(anim.IsPaused());
}

// ---- tap to destroy ----

struct TapCase {
    // In rising order, because the test runs forward from one tap to the next.
    std::vector<double> taps;  // game time of each tap after start
    bool destroyed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TapCase. Failure messages then show the taps instead of raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << "taps at";
    for (double t : c.taps) *os << ' ' << t;
    *os << (c.destroyed ? " destroy" : " keep");
}

class TapToDestroyTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapToDestroyTest, IgnoresTapsInTheFirstHalfSecondOfGameTime) {
    testing_support::EngineHarness h;
    h.runFor(3.0);  // start away from zero
    auto& o = h.engine().createObject("Notice");
    auto& tap = o.addComponent<game::TapToDestroy>();
    // Turns false once the object is destroyed, so it can be asked afterwards without touching
    // freed memory.
    engine::Weak<engine::GameObject> object(o);
    // A step of zero length starts the component without moving the clock, so its time stamp
    // equals the time read next.
    h.step(0.0);  // start
    const double started = engine::Time::time();
    // The cast brings the double clock down to the precision of the stamp, or the exact comparison
    // could fail by rounding.
    EXPECT_DOUBLE_EQ(tap.timeStamp, static_cast<float>(started));
    for (double at : GetParam().taps) {
        // Runs only the time still missing: for taps at 0.4 and 0.6 that is 0.4 s and then 0.2 s.
        h.runFor(at - (engine::Time::time() - started));
        // Looked up anew for each tap, since an earlier one may have removed the object.
        if (auto* t = object ? object->getComponent<game::TapToDestroy>() : nullptr) t->PointerDown();
        // Lets a requested destruction take effect while the clock stands still.
        h.step(0.0);
    }
    EXPECT_EQ(!object, GetParam().destroyed);
}

INSTANTIATE_TEST_SUITE_P(Guard, TapToDestroyTest,
                         ::testing::Values(TapCase{{0.4}, false}, TapCase{{0.6}, true}, TapCase{{0.4, 0.6}, true},
                                           TapCase{{0.1, 0.3, 0.45}, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, so times become hundredths: taps at 0.4 and 0.6 give
                             // TapsAt_40_60.
                             std::string name = "TapsAt";
                             for (double t : info.param.taps) name += "_" + std::to_string(static_cast<int>(t * 100));
                             return name;
                         });

TEST(TapToDestroy, TheGuardRunsInGameTimeAndTapsOnItsSelectableCount) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Notice");
    auto& selectable = o.addComponent<engine::Selectable>();
    o.addComponent<game::TapToDestroy>();
    engine::Weak<engine::GameObject> object(o);
    h.step();
    h.engine().setTimeScale(0);
    // Two seconds of real time would be well past the guard if it did not count game time.
    h.runFor(2.0);  // no game time passes
    selectable.tap();
    h.step();
    EXPECT_TRUE(object);
    h.engine().setTimeScale(1);
    h.runFor(0.6);
    // The same tap as before now counts, as 0.6 s of game time have passed since the scale went
    // back to 1.
    selectable.tap();
    h.step();
    h.step();
    EXPECT_FALSE(object);
}

// ---- sprite of an item level ----

game::SaveTables OneItemTables() {
    game::SaveTables t;
    // One item, 101, at level 1, so a fresh save shows the first sprite.
    t.items = {{101, 1}};
    t.boostIds = {1000000, 2000000, 3000000, 4000000, 5000000};
    t.hotelCount = 1;
    t.giftBoxJson = game::GameData::kEmptyGiftBoxes;
    return t;
}

class SpriteLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& o = h.engine().createObject("Services");
        o.addComponent<game::MessageManager>();
        o.addComponent<game::PlayerClassifyController>();
        o.addComponent<game::LevelDataController>();
        data = &o.addComponent<game::DataController>();
        // The tables and the mission set-up are handed over before any frame runs, ready for when
        // the controller loads.
        data->SetTablesProvider(OneItemTables);
        data->SetMissionInitializer([](std::vector<game::MissionProgress>&) {});
        // Loading takes some frames. The sign is made only once the save is there, and a failure
        // here skips the test body.
        ASSERT_TRUE(h.runUntil([&] { return data->IsLoaded(); }, 1.0));

        auto& s = h.engine().createObject("Sign");
        image = &s.addComponent<engine::ui::Image>();
        sprite = &s.addComponent<game::SpriteLevelController>();
        sprite->id = 101;
        sprite->sprites = {"sign_1", "sign_2", "sign_3"};
        sprite->UpdateSprite();  // the id is set after the object was enabled
    }
    void Send(ZubMessageType type) { game::MessageManager::Instance().SendMessage(game::Message(type)); }
    testing_support::EngineHarness h;
    game::DataController* data = nullptr;
    engine::ui::Image* image = nullptr;
    game::SpriteLevelController* sprite = nullptr;
};

TEST_F(SpriteLevelTest, ShowsTheSpriteOfTheSavedLevelAndFollowsDataChanges) {
    EXPECT_EQ(image->sprite(), "sign_1");
    data->SetItemLevel(101, 2);
    // Setting an item level sends no refresh by itself; the picture waits for the next message.
    EXPECT_EQ(image->sprite(), "sign_1");  // nothing said yet
    Send(ZubMessageType::OnDataChange);
    EXPECT_EQ(image->sprite(), "sign_2");
    data->SetItemLevel(101, 3);
    Send(ZubMessageType::OnGameStart);
    EXPECT_EQ(image->sprite(), "sign_3");
    data->SetCoin(10);  // a setter's own OnDataChange refreshes too
    EXPECT_EQ(image->sprite(), "sign_3");
}

TEST_F(SpriteLevelTest, ListensOnlyWhileEnabledAndRefreshesWhenEnabledAgain) {
    auto& bus = game::MessageManager::Instance();
    // Other services may listen too, so the test compares against the counts at the start instead
    // of fixed numbers.
    const size_t dataChange = bus.SubscriberCount(ZubMessageType::OnDataChange);
    const size_t gameStart = bus.SubscriberCount(ZubMessageType::OnGameStart);
    ASSERT_GE(dataChange, 1u);
    ASSERT_GE(gameStart, 1u);
    sprite->gameObject().setActive(false);
    EXPECT_EQ(bus.SubscriberCount(ZubMessageType::OnDataChange), dataChange - 1);
    EXPECT_EQ(bus.SubscriberCount(ZubMessageType::OnGameStart), gameStart - 1);
    // Changed while the sign is disabled, so this message passes it by. The sprite shown after
    // enabling must come from a refresh of its own.
    data->SetItemLevel(101, 2);
    Send(ZubMessageType::OnDataChange);
    EXPECT_EQ(image->sprite(), "sign_1");
    sprite->gameObject().setActive(true);
    EXPECT_EQ(image->sprite(), "sign_2");
}

TEST_F(SpriteLevelTest, ADestroyedControllerHearsTheBusNoMore) {
    auto& bus = game::MessageManager::Instance();
    const size_t dataChange = bus.SubscriberCount(ZubMessageType::OnDataChange);
    const size_t gameStart = bus.SubscriberCount(ZubMessageType::OnGameStart);
    engine::destroy(sprite->gameObject());
    // The destruction takes effect within a frame, so the counts are read after a step.
    h.step();
    EXPECT_EQ(bus.SubscriberCount(ZubMessageType::OnDataChange), dataChange - 1);
    EXPECT_EQ(bus.SubscriberCount(ZubMessageType::OnGameStart), gameStart - 1);
    data->SetItemLevel(101, 2);
    Send(ZubMessageType::OnDataChange);  // reaches no freed handler (the sanitized build checks)
    Send(ZubMessageType::OnGameStart);
}

TEST_F(SpriteLevelTest, ALevelWithoutASpriteKeepsThePictureAndWarns) {
    // Level n shows the nth sprite, so with one sprite left level 2 has none.
    sprite->sprites = {"sign_1"};
    data->SetItemLevel(101, 2);
    Send(ZubMessageType::OnDataChange);
    EXPECT_EQ(image->sprite(), "sign_1");
    EXPECT_TRUE(h.log().contains("SpriteLevelController: no sprite for level 2 of item 101"));
}

TEST_F(SpriteLevelTest, AnItemMissingFromTheSaveKeepsThePictureAndWarns) {
    sprite->id = 999;
    Send(ZubMessageType::OnDataChange);
    EXPECT_EQ(image->sprite(), "sign_1");
    EXPECT_TRUE(h.log().contains("SpriteLevelController: item 999 is not in the save"));
    // The missing item must be met by a check and a plain warning, not by an exception that
    // someone else catches and logs.
    EXPECT_FALSE(h.log().contains("failed"));
    EXPECT_FALSE(h.log().contains("Exception"));
}

// No DataController exists here, so there is no level to ask for and the first sprite stands in.
TEST(SpriteLevel, WithoutASaveTheFirstSpriteShows) {
    testing_support::EngineHarness h;
    auto& s = h.engine().createObject("Sign");
    auto& image = s.addComponent<engine::ui::Image>();
    auto& sprite = s.addComponent<game::SpriteLevelController>();
    sprite.sprites = {"a", "b"};
    sprite.UpdateSprite();
    EXPECT_EQ(image.sprite(), "a");
}

// ---- sprite of the hotel shown ----

TEST(SpriteHotel, ShowsTheHotelOfTheActiveSceneElseTheCurrentLevelsHotel) {
    testing_support::EngineHarness h;
    auto& levels = h.engine().createObject("Levels").addComponent<game::LevelDataController>();
    // Must outlive the scene loads below, because the last two cases fall back on its current
    // level.
    h.engine().dontDestroyOnLoad(levels.gameObject());
    auto level = std::make_shared<game::LevelData>();
    level->chapter = 1;
    levels.currentLevel = level;
    EXPECT_EQ(game::SpriteHotelController::HotelShown(), 1);  // "Untitled" has no number

    struct Case { std::string scene; int world; };
    // The part after the underscore must be a number as a whole: "2b" is not read as 2, so it
    // falls back to chapter 1 just like "x".
    for (const Case& c : {Case{"Hotel_2", 2}, Case{"Hotel_3", 3}, Case{"Hotel_x", 1}, Case{"Hotel_2b", 1}}) {
        SCOPED_TRACE(c.scene);
        h.engine().registerScene(c.scene, [](engine::Scene& scene) {
            auto& o = scene.createObject("Logo");
            // Inactive before the component is added, so that the sprites are in place when
            // activation makes it choose one.
            o.setActive(false);
            o.addComponent<engine::ui::Image>();
            o.addComponent<game::SpriteHotelController>().sprites = {"h1", "h2", "h3"};
        });
        auto op = h.engine().loadSceneAsync(c.scene);
        ASSERT_TRUE(h.runUntil([&] { return op->isDone; }, 5.0));
        EXPECT_EQ(game::SpriteHotelController::HotelShown(), c.world) << c.scene;
        auto* logo = h.engine().activeScene()->findRoot("Logo");
        ASSERT_NE(logo, nullptr);
        logo->setActive(true);
        // Hotels count from 1, so world 2 shows "h2", the second sprite.
        EXPECT_EQ(logo->getComponent<engine::ui::Image>()->sprite(), "h" + std::to_string(c.world)) << c.scene;
    }
}

TEST(SpriteHotel, TakesTheLobbysWorldWhenGivenAndWarnsOutsideItsSprites) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Logo");
    o.setActive(false);
    auto& image = o.addComponent<engine::ui::Image>("none");
    auto& hotel = o.addComponent<game::SpriteHotelController>();
    hotel.sprites = {"h1", "h2"};
    int world = 2;
    // Captured by reference: the component asks again each time it is enabled and so sees the
    // later change to 3.
    hotel.worldIndex = [&world] { return world; };
    o.setActive(true);
    EXPECT_EQ(image.sprite(), "h2");
    o.setActive(false);
    world = 3;
    o.setActive(true);
    // World 3 is outside the two sprites, so the last picture stays and only the log tells.
    EXPECT_EQ(image.sprite(), "h2");
    EXPECT_TRUE(h.log().contains("SpriteHotelController: no sprite for hotel 3"));
}

// ---- decorative movers ----

TEST(MoveObject, SpinsTheNegativeWayByDefaultAndMirroredObjectsThePositiveWayInGameTime) {
    testing_support::EngineHarness h;
    auto& plain = h.engine().createObject("Fan").addComponent<game::MoveObject>();
    plain.speed = 90;
    auto& mirrored = h.engine().createObject("FanMirrored").addComponent<game::MoveObject>();
    mirrored.speed = 90;
    mirrored.mirrored = true;
    // Starts both components without any time passing, so the direction can be checked before they
    // turn.
    h.step(0);
    EXPECT_FLOAT_EQ(plain.isFlip, -1);
    EXPECT_FLOAT_EQ(mirrored.isFlip, 1);
    h.runFor(1.0);
    // 90 degrees a second for one second, times isFlip: -90 for the plain one and 90 for the
    // mirrored one.
    EXPECT_NEAR(plain.transform().rotation, -90, 0.01);
    EXPECT_NEAR(mirrored.transform().rotation, 90, 0.01);
    h.engine().setTimeScale(0);
    h.runFor(1.0);
    EXPECT_NEAR(plain.transform().rotation, -90, 0.01);
}

TEST(TrackingObject, FollowsTheObjectFoundByNameAndKeepsItsDepth) {
    testing_support::EngineHarness h;
    auto& target = h.engine().createObject("Guest");
    target.setPosition({1, 2, 5});
    auto& o = h.engine().createObject("Shadow");
    o.setPosition({0, 0, -1});
    auto& track = o.addComponent<game::TrackingObject>();
    track.objectForTrackingName = "Guest";
    track.offset = {0.5f, -0.25f, -0.5f};
    h.step();
    EXPECT_EQ(track.objectForTracking.get(), &target);
    // x and y are the target's plus the offset: 1 + 0.5 and 2 - 0.25. z is the object's own depth
    // plus the offset, -1 - 0.5, and the target's 5 plays no part.
    ExpectNear(o.position(), {1.5f, 1.75f, -1.5f}, 1e-6f);
    target.setPosition({3, 4, 5});
    // Several frames, because an offset added to its own last position would show up as a drift.
    for (int i = 0; i < 10; ++i) h.step();
    ExpectNear(o.position(), {3.5f, 3.75f, -1.5f}, 1e-6f);  // the z offset does not add up
    // With the target gone the object keeps its last place, and the tracker must not read the
    // destroyed one.
    h.engine().destroy(target);
    h.step();
    h.step();
    ExpectNear(o.position(), {3.5f, 3.75f, -1.5f}, 1e-6f);
}

TEST(TrackingObject, WithoutATargetStaysWhereItIs) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Shadow");
    o.setPosition({1, 1, 0});
    o.addComponent<game::TrackingObject>().objectForTrackingName = "Nobody";
    h.runFor(0.1);
    ExpectNear(o.position(), {1, 1, 0}, 1e-6f);
}

TEST(IslandFollow, MovesByTheRatioOfTheIslandsClampedOffset) {
    testing_support::EngineHarness h;
    auto& island = h.engine().createObject("Island");
    auto& o = h.engine().createObject("Cloud");
    // Starts away from zero on every axis, which shows that x and y are set outright while z is
    // kept.
    o.transform().localPosition = {7, 7, 2};
    auto& follow = o.addComponent<game::IslandFollow>();
    follow.island = &island;
    struct Case { float x; float expected; };
    // The island's offset is clamped to 100 either way and then multiplied by the ratio, 0.5 by
    // default: 300 becomes 100 and then 50, and -40 gives -20.
    for (const Case& c : {Case{50, 25}, Case{100, 50}, Case{300, 50}, Case{-40, -20}, Case{-300, -50}}) {
        island.transform().localPosition.x = c.x;
        follow.OnScrollValueChanged({0.5f, 0});
        ExpectNear(o.transform().localPosition, {c.expected, 0, 2}, 1e-6f);
    }
    follow.followRatio = 0.25f;
    island.transform().localPosition.x = 40;
    follow.OnScrollValueChanged({});
    // 40 * 0.25 = 10. The scroll value passed in was empty this time, so the island's position
    // alone decides.
    EXPECT_FLOAT_EQ(o.transform().localPosition.x, 10);
}

TEST(BirdController, FliesItsPathAfterTheDelayFacingAheadAndLoopsInGameTime) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Bird");
    auto& bird = o.addComponent<game::BirdController>();
    // Evenly spaced points on the x axis, so x tells directly how far along the path the bird is.
    bird.path = engine::SplinePath({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    bird.delay = 1;
    bird.flyTime = 4;
    // Starts the bird at time 0, so the times below count from here: 1 s of delay, then 4 s of
    // flight.
    h.step(0);
    ASSERT_TRUE(bird.Flight());
    EXPECT_EQ(bird.Flight()->easing(), engine::Ease::InOutQuad);
    EXPECT_EQ(bird.Flight()->loops(), -1);
    h.runFor(0.9);
    ExpectNear(o.position(), {0, 0, 0}, 1e-6f);
    h.runFor(1.1);  // 1 s into its 4 s flight
    // A quarter of the time eased by InOutQuad is 2 * 0.25 * 0.25 = 0.125 of the path, about x =
    // 2.5.
    EXPECT_GT(o.position().x, 0);
    EXPECT_LT(o.position().x, 10);
    h.runFor(1.0);  // half-way: the middle of the path
    // InOutQuad is symmetric, so half of the time is also half of the path.
    EXPECT_NEAR(o.position().x, 10, 0.1);
    EXPECT_NEAR(o.transform().rotation, 0, 0.01);  // faces +x
    h.engine().setTimeScale(0);
    const Vec3 frozen = o.position();
    h.runFor(2.0);
    ExpectNear(o.position(), frozen, 1e-6f);
    h.engine().setTimeScale(1);
    h.runFor(2.5);  // 0.5 s into the second flight
    // The first flight ended at 1 + 4 = 5 s and the clock is now at 5.5. An eighth of the flight
    // time eases to about 0.03 of the path, near x = 0.6.
    EXPECT_LT(o.position().x, 2);
    EXPECT_EQ(bird.Flight()->completedLoops(), 1);
}

TEST(TweenScale, ATapBouncesEveryTargetAndReturnsToItsStartScale) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Sofa");
    auto& a = o.createChild("Seat");
    // Differs from Back's scale of 1, so the test shows that each target bounces relative to its
    // own start.
    a.transform().localScale = {2, 2, 1};
    auto& b = o.createChild("Back");
    auto& bounce = o.addComponent<game::TweenScale>();
    bounce.targets = {&a, &b};
    h.step();
    // The test never adds a Selectable; the bounce component has to provide one for itself.
    auto* selectable = o.getComponent<engine::Selectable>();
    ASSERT_NE(selectable, nullptr);
    ASSERT_EQ(bounce.originScales.size(), 2u);
    ExpectNear(bounce.originScales[0], {2, 2, 1}, 1e-6f);

    selectable->tap();
    h.step();  // the tap; the bounce starts next frame
    h.runFor(0.15);
    // The first peak is 1.15 times the start scale on all axes: 2 becomes 2.3 and 1 becomes 1.15.
    ExpectNear(a.transform().localScale, {2.3f, 2.3f, 1.15f}, 0.02f);
    ExpectNear(b.transform().localScale, {1.15f, 1.15f, 1.15f}, 0.02f);
    h.runFor(0.15);
    // The swing back goes below the start, to 0.93 times: 2 * 0.93 = 1.86.
    ExpectNear(a.transform().localScale, {1.86f, 1.86f, 0.93f}, 0.02f);
    h.runFor(0.1);
    h.step();
    ExpectNear(a.transform().localScale, {2, 2, 1}, 1e-6f);
    ExpectNear(b.transform().localScale, {1, 1, 1}, 1e-6f);

    // Two quick taps end at the start scale too.
    selectable->tap();
    h.runFor(0.1);
    // Comes in the middle of the first bounce, while the targets are enlarged. If the second took
    // that size as its start, they would end up larger than before; originScales prevents this.
    selectable->tap();
    h.runFor(0.6);
    ExpectNear(a.transform().localScale, {2, 2, 1}, 1e-6f);

    // Frozen at time scale 0.
    h.engine().setTimeScale(0);
    selectable->tap();
    h.runFor(0.5);
    ExpectNear(a.transform().localScale, {2, 2, 1}, 1e-6f);
}

TEST(TweenScale, StopsListeningWhenDestroyed) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Sofa");
    // Added by the test this time, so that its listener count can still be read once the bounce
    // component is gone.
    auto& selectable = o.addComponent<engine::Selectable>();
    auto& bounce = o.addComponent<game::TweenScale>();
    h.step();
    EXPECT_EQ(selectable.listenerCount(), 1u);
    // Destroys the component alone; the sofa and its Selectable live on, so a listener left behind
    // would point at freed memory.
    h.engine().destroy(bounce);
    h.step();
    EXPECT_EQ(selectable.listenerCount(), 0u);
}

// ---- hand slots ----

class HandItemSlotTest : public simtest::SimulationTest {
protected:
    void SetUp() override {
        // Has to run first, since the clerk, the templates and the factories used below come from
        // it.
        SimulationTest::SetUp();
        AddFoodTemplate(7);
        AddFoodTemplate(8);
        for (int i = 0; i < 2; ++i) {
            // Holds back the awake calls until the end of each pass, so a slot wakes with its
            // index and clerk already set.
            engine::Engine::DeferAwake defer(h.engine());
            auto& o = h.engine().createObject("HandSlot" + std::to_string(i));
            frames[i] = &o.addComponent<engine::ui::Image>("hand_frame");
            frames[i]->setVisible(false);
            slots[i] = &o.addComponent<game::HandItemSlot>();
            slots[i]->itemIndex = i;
            slots[i]->assistant = clerk;
        }
        h.step();
    }
    game::HandItemSlot* slots[2]{};
    engine::ui::Image* frames[2]{};
};

TEST_F(HandItemSlotTest, MirrorsEachHandWithACopyAndHidesItWhenTheHandEmpties) {
    EXPECT_EQ(slots[0]->spriteRenderer, frames[0]);
    GiveClerk(7);
    ASSERT_TRUE(slots[0]->activeFood);
    EXPECT_FALSE(slots[1]->activeFood);
    EXPECT_TRUE(frames[0]->visible());
    EXPECT_FALSE(frames[1]->visible());
    // Kept as a raw pointer to recognise the copy later. It stays readable after the hand empties,
    // because the copy goes back to the pool.
    game::Food* copy = slots[0]->activeFood.get();
    EXPECT_EQ(copy->FoodId(), 7);
    // The slot shows an item of its own, so the one in the clerk's hand keeps its place and
    // parent.
    EXPECT_NE(copy, clerk->handItems[0]);
    EXPECT_EQ(copy->gameObject().parent(), &slots[0]->gameObject());
    ExpectNear(copy->transform().localPosition, {0, 0.05f, -0.1f}, 1e-6f);

    GiveClerk(8);
    ASSERT_TRUE(slots[1]->activeFood);
    EXPECT_EQ(slots[1]->activeFood->FoodId(), 8);
    EXPECT_EQ(slots[0]->activeFood.get(), copy);  // a slot already showing keeps its copy

    // Empties the first hand only; the second slot must go on showing item 8.
    clerk->RemoveItem(7);
    EXPECT_FALSE(slots[0]->activeFood);
    EXPECT_FALSE(frames[0]->visible());
    EXPECT_TRUE(copy->IsInPool());
    EXPECT_TRUE(slots[1]->activeFood);
    clerk->RemoveAllItem();
    EXPECT_FALSE(slots[1]->activeFood);
    EXPECT_FALSE(frames[1]->visible());
}

TEST_F(HandItemSlotTest, TheButtonThrowsAwayOnlyAHeldItem) {
    int thrown = 0;
    clerk->OnThrowFood.add([&thrown](int) { ++thrown; });
    // Nothing is held yet, so the click must not reach the clerk's throw event.
    slots[1]->OnClickThrowItem();  // empty hand
    EXPECT_EQ(thrown, 0);
    GiveClerk(7);
    GiveClerk(8);
    slots[1]->OnClickThrowItem();
    EXPECT_EQ(thrown, 1);
    // The other item does not move up: 7 stays in the first hand and the second reads 0.
    EXPECT_EQ(Hands(), (std::vector<int>{7, 0}));
    EXPECT_FALSE(slots[1]->activeFood);
    EXPECT_TRUE(slots[0]->activeFood);
}

TEST_F(HandItemSlotTest, ASlotDestroyedBeforeTheClerkStopsListening) {
    // Serves as the start count for both events, which works because take and remove have equally
    // many listeners here.
    const size_t before = clerk->OnTakeFood.size();
    h.engine().destroy(slots[0]->gameObject());
    h.step();
    EXPECT_EQ(clerk->OnTakeFood.size(), before - 1);
    EXPECT_EQ(clerk->OnRemoveFood.size(), before - 1);
    // The item goes into the first hand, whose slot is gone. The event must not reach that slot,
    // and the second one has nothing to show.
    GiveClerk(7);
    EXPECT_FALSE(slots[1]->activeFood);
}

}  // namespace
