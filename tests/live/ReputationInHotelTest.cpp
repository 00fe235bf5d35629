/*
 * Plays real levels in a built hotel scene to see when the reputation event starts, gives notice
 * of itself and ends. Each test first calls open() with a trigger table, which fills the data,
 * registers the event and loads the scene, and then winCurrentLevel(), which goes from the lobby
 * through one level and back. Results are read from the save record, the events registry, the
 * analytics log and the panel layer. An ASSERT inside a helper leaves only that helper, so the
 * tests check HasFatalFailure() after each call to these two before they go on.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/GameBoot.h"
#include "screens/LevelSceneBoot.h"
#include "data/OneTimeIds.h"
#include "data/PassHelperController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/world/Selectable.h"
#include "engine/ui/Button.h"
#include "live/EventsController.h"
#include "live/ReputationEndEvent.h"
#include "live/ReputationEvent.h"
#include "platform/firebase/Analytics.h"
#include "screens/HotelScreens.h"
#include "screens/lobby/LobbyState.h"
#include "screens/PanelLayer.h"
#include "screens/ScreenMachines.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/GameController.h"
#include "simulation/LevelSceneBuilder.h"
#include "simulation/stations/RestRoom.h"
#include "simulation/SceneLayout.h"
#include "support/game/LevelFixture.h"

namespace {

namespace st = game::screens;
using game::ReputationEvent;

constexpr const char* kScene = "Hotel_Test";
// With levels 1 to 21 completed, the next one played is kPassed + 1 = 22, and the tests count
// their trigger levels from there.
constexpr int kPassed = 21;     // past the first levels' tutorials
constexpr int kLevels = 40;
constexpr int kEvent = 300001;  // hotel 1's
constexpr const char* kRewards = R"({"packs":[{"id":"r1","gem":10},{"id":"r2","gem":20},{"id":"r3","gem":30}]})";

// Builds a table with one trigger for hotel 1. trigger(22, 1) gives
// {"unlockLevels":[{"hotelId":1,"level":22,"lifeTime":1}]}, the lifetime being in hours.
std::string trigger(int level, int hours) {
    return R"({"unlockLevels":[{"hotelId":1,"level":)" + std::to_string(level) + R"(,"lifeTime":)" +
           std::to_string(hours) + "}]}";
}

// A hotel scene as the program builds it, its reputation event on the events registry; the levels
// are played through the game loop and the lobby that follows runs its popups.
class HotelWithEvent : public ::testing::Test {
protected:
    screens_test::GameBoot boot;
    // Null until open() has run; the child object made there owns the component.
    ReputationEvent* event = nullptr;

    // Order matters here: the level data comes before the current level is chosen, the event's
    // tables before the events controller is initialised, and all of it before the scene loads.
    void open(const std::string& triggers) {
        auto& e = boot.h.engine();
        // Marked to outlive the scene load further down, because the components on this object are
        // still needed once the hotel is up.
        e.dontDestroyOnLoad(*boot.services);
        boot.services->addComponent<game::PassHelperController>().Parse(
            R"({"passHelpers":[{"id":0},{"id":1},{"id":2},{"id":3},{"id":4}]})");
        game::HotelDataController::Instance().LoadHotelTexts({{"hotel_test", fixtures::LevelFixture::DefaultHotel()}});
        // The play-through depends on two of these ids: room() looks for 10101, and 10201 is what
        // the guest orders and the clerk fetches from the fridge.
        for (int id : {10101, 10201, 10202, 10205, 11001, 11101, 11501}) boot.record().items.emplace_back(id, 1);
        auto& levels = game::LevelDataController::Instance();
        // Every level has a single guest, which is why winCurrentLevel() can win by serving just
        // the first waiting customer.
        for (int id = 1; id <= kLevels; ++id)
            levels.levelDatas[game::LevelData::Key(1, id)] = game::LevelData::Parse(screens_test::OneGuestLevel(id, 1, 1));
        levels.maxLevels = {kLevels};
        // The completed levels have to be in place before InitCurrentLevel() picks the level to
        // play.
        for (int id = 1; id <= kPassed; ++id) boot.data->CompleteLevel(1, id);
        levels.InitCurrentLevel();

        auto& child = game::EventsController::Instance().gameObject().createChild("ReputationEvent");
        // Switched off before the component is added, so that it does not start up with other
        // tables before LoadTables() hands it the test's own.
        child.setActive(false);
        event = &child.addComponent<ReputationEvent>();
        ASSERT_TRUE(event->LoadTables(triggers, kRewards));
        // The tests read this same list in the record later to see whether an event was started.
        game::EventsController::Instance().InitializeEventController(boot.record().eventProgresses);

        // The builder runs when the scene is loaded, not here. The level's objects are built first
        // and the screens are then put on top of them.
        e.registerScene(kScene, [](engine::Scene& scene) {
            game::LevelSceneBuilder::Build(scene, game::SceneLayout::Parse(fixtures::LevelFixture::DefaultLayout()));
            game::HotelScreens::Build(scene);
        });
        auto op = e.loadSceneAsync(kScene);
        // runUntil() gives false when its time is up. A load that is done can still have failed,
        // so that is asserted separately with the load's own message.
        ASSERT_TRUE(boot.h.runUntil([&] { return op->isDone; }, 2));
        ASSERT_FALSE(op->failed) << op->error;
        boot.h.runFor(2);  // the lobby takes taps
    }

    // Dereferences the lookup unchecked, so it may be called only after open() has loaded the
    // scene.
    game::ScreenMachines& machines() { return *boot.h.engine().findObjectOfType<game::ScreenMachines>(true); }
    bool inMain(const char* state) { return machines().Main().isInState(state); }
    // The shown panel of that name on the panel layer, or null.
    engine::GameObject* panel(const std::string& name) {
        // Only direct children of the layer count, and inactive ones are passed over, so a hidden
        // panel gives null just like one that was never opened.
        auto& layer = game::PanelLayer::Find().gameObject();
        for (size_t i = 0; i < layer.childCount(); ++i)
            if (layer.child(i).name() == name && layer.child(i).activeSelf()) return &layer.child(i);
        return nullptr;
    }
    // Finds the button at any depth below the given root, since both the lobby and the play panel
    // have a "PlayButton" and a search of the whole scene could not tell them apart. The step
    // afterwards lets the click take effect.
    void click(engine::GameObject& root, const std::string& button) {
        auto* o = root.findDeep(button);
        ASSERT_NE(o, nullptr) << button;
        o->getComponent<engine::ui::Button>()->click();
        boot.h.step();
    }
    // The counterpart of click() for objects in the hotel itself, which are looked up by name in
    // the whole scene.
    void tap(const std::string& name) {
        auto* o = boot.h.engine().find(name);
        ASSERT_NE(o, nullptr) << name;
        o->getComponent<engine::Selectable>()->tap();
        boot.h.step();
    }
    // Returns a reference and so has no null to give back; it throws instead, which gtest reports
    // as a failure of the test.
    game::RestRoom& room() {
        for (auto* r : boot.h.engine().findObjectsOfType<game::RestRoom>())
            if (r->id == 10101) return *r;
        throw std::runtime_error("no room");
    }

    // From the lobby's Play through the play panel, the one guest served green, the win screen's
    // Continue, back to the lobby and its popups.
    void winCurrentLevel() {
        auto& m = machines();
        click(*m.Main().current(), "PlayButton");
        ASSERT_TRUE(boot.h.runUntil([&] { return m.Sub().isInState(st::PlayPanelState); }, 2));
        boot.h.runFor(0.5);
        click(*m.Sub().current(), "PlayButton");
        ASSERT_TRUE(boot.h.runUntil([&] { return inMain(st::PlayState); }, 8));
        auto& factory = game::CustomerFactory::Instance();
        ASSERT_TRUE(boot.h.runUntil([&] { return !factory.waitingCustomers.empty(); }, 10));
        // Held weakly because the guest can be destroyed while the level runs; the check-out wait
        // below tests the handle before using it.
        engine::Weak<game::CustomerController> guest(factory.waitingCustomers.front());
        tap("CheckInDesk");
        // The room can be chosen for the guest only while the rooms are highlighted, so the tap on
        // it waits for that.
        ASSERT_TRUE(boot.h.runUntil([&] { return factory.IsShowingRoomFocusEffect(); }, 4));
        tap("Room");
        // The fridge is visited only after the order is up, and the room is tapped again only once
        // the clerk holds the item. A tap that came too early would have nothing to deliver.
        ASSERT_TRUE(boot.h.runUntil([&] { return room().currentActiveOrder == 10201; }, 10));
        tap("Fridge");
        auto* clerk = boot.h.engine().findObjectOfType<game::AssistantCharacter>();
        ASSERT_TRUE(boot.h.runUntil([&] { return clerk->HaveItem(10201); }, 10));
        tap("Room");
        ASSERT_TRUE(boot.h.runUntil(
            [&] { return guest && guest->state == game::CustomerState::PreCheckOut && guest->IsWaiting(); }, 20));
        tap("CheckOutDesk");
        ASSERT_TRUE(boot.h.runUntil([&] { return inMain(st::WinState); }, 30));
        boot.h.runFor(5);  // the coin count-up
        click(*m.Main().current(), "ContinueButton");
        ASSERT_TRUE(boot.h.runUntil([&] { return inMain(st::LobbyState); }, 5));
        boot.h.runFor(2);  // the popup sequence, the events' pass 50 ms after their start
    }
    // Counts from the start of the test and is not reset between levels, so an unchanged count
    // after a second win shows that nothing more was logged.
    size_t logged(const std::string& name) { return platform::Analytics::get().eventsNamed(name).size(); }
};

// The trigger is level 22, the very one that winCurrentLevel() plays first.
TEST_F(HotelWithEvent, WinningTheTriggerLevelWithCoinsStartsTheEventInTheLobbyThatFollows) {
    open(trigger(kPassed + 1, 1));
    if (HasFatalFailure()) return;
    winCurrentLevel();
    if (HasFatalFailure()) return;
    EXPECT_GT(game::LevelDataController::Instance().totalCoinGain, 0);
    const auto* progress = game::EventsController::Instance().GetEventProgressById(kEvent);
    ASSERT_NE(progress, nullptr);
    // The table's lifetime of 1 hour is held in seconds by the progress entry.
    EXPECT_EQ(progress->lifeTime, 3600);
    EXPECT_FALSE(progress->isDone);
    EXPECT_EQ(logged("ere_start"), 1u);
    EXPECT_NE(panel("Notice_ReputationFirstStart"), nullptr);
    auto* lobby = machines().Main().current()->getComponent<game::LobbyState>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->reputationBtn.get()->activeSelf());

    // The next win counts in the streak and starts no second event.
    winCurrentLevel();
    if (HasFatalFailure()) return;
    EXPECT_EQ(boot.record().eventProgresses.size(), 1u);
    // The streak is 1 after two wins: the win that started the event is not counted in it.
    EXPECT_EQ(game::EventsController::Instance().GetEventProgressById(kEvent)->progress, 1);
    EXPECT_EQ(logged("ere_start"), 1u);
}

TEST_F(HotelWithEvent, TheLevelTenBeforeTheTriggerShowsTheAdvanceNoticeInTheLobby) {
    // Puts the trigger kNoticeAhead levels after level 22, so that the first win lands exactly on
    // the notice distance.
    open(trigger(kPassed + 1 + ReputationEvent::kNoticeAhead, 72));
    if (HasFatalFailure()) return;
    winCurrentLevel();
    if (HasFatalFailure()) return;
    EXPECT_NE(panel("Notice_ReputationFirstNotice"), nullptr);
    // Showing the first notice is remembered in the record, but no event progress exists yet.
    EXPECT_TRUE(game::OneTimeIds::Has(boot.record(), game::OneTimeKind::EventNotice, ReputationEvent::kFirstNoticeTutorial));
    EXPECT_TRUE(boot.record().eventProgresses.empty());
    // The next level is nine before: no notice.
    click(*panel("Notice_ReputationFirstNotice"), "OkButton");
    boot.h.runFor(0.5);
    winCurrentLevel();
    if (HasFatalFailure()) return;
    EXPECT_EQ(panel("Notice_ReputationNotice"), nullptr);
    EXPECT_EQ(panel("Notice_ReputationFirstNotice"), nullptr);
}

TEST_F(HotelWithEvent, TheLobbysCountdownAtZeroEndsTheEventWithItsResultScreen) {
    open(trigger(kPassed + 1, 1));
    if (HasFatalFailure()) return;
    winCurrentLevel();
    if (HasFatalFailure()) return;
    ASSERT_NE(game::EventsController::Instance().GetEventProgressById(kEvent), nullptr);
    // Leaves at most five seconds of the hour, and the eight single seconds then make 3603 in all,
    // so the countdown crosses zero while the lobby is running.
    boot.h.advanceWallClock(3600 - 5);
    for (int i = 0; i < 8; ++i) boot.h.advanceWallClock(1);  // the lobby stays shown while the time runs out
    boot.h.runFor(1);
    const auto* progress = game::EventsController::Instance().GetEventProgressById(kEvent);
    // An ended event keeps its entry in the record and is only marked as done.
    EXPECT_TRUE(progress->isDone);
    EXPECT_NE(boot.h.engine().findObjectOfType<game::ReputationEndEvent>(), nullptr);
    // The number at the end of the name is the milestone reached, here 0 because no streak was
    // built up.
    EXPECT_EQ(logged("ere_win0"), 1u);
    auto* lobby = machines().Main().current()->getComponent<game::LobbyState>();
    EXPECT_FALSE(lobby->reputationBtn.get()->activeSelf());
}

}  // namespace
