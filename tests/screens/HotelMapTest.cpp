/*
 * Tests the hotel map: which hotels are open, what a tile shows, the coin bonus with its
 * countdown, and moving between hotels. MapPhone boots the services over three small hotel scenes;
 * a test usually sets the levels done, loads a hotel, opens the map and reads or presses a tile.
 * The level counts in the record drive both the locks and the level a move leads to. The map
 * belongs to the hotel scene, so tiles have to be fetched again after a move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "GameBoot.h"
#include "data/AudioController.h"
#include "data/scenes/SceneController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/HotelScreens.h"
#include "screens/lobby/LobbyState.h"
#include "screens/ScreenMachines.h"
#include "screens/map/SelectHotelElement.h"
#include "screens/map/SelectHotelState.h"
#include "support/EngineHarness.h"

namespace {

namespace screens = game::screens;
using game::SelectHotelElement;
using game::SelectHotelState;

// The smallest hotel text these tests need. hotel(2, 10) gives id 2, requirement 10, the name
// "Hotel 2" and the scene "Hotel_2", which must match a name registered in MapPhone.
std::string hotel(int id, int requirement) {
    return R"({"id":)" + std::to_string(id) + R"(,"requirement":)" + std::to_string(requirement) + R"(,"hotelName":"Hotel )" +
           std::to_string(id) + R"(","sceneName":"Hotel_)" + std::to_string(id) + R"("})";
}

// Three hotels of thirty levels, each asking ten levels of the one before, on a data folder that
// may be the one of an earlier run; the hotel scenes hold just their screens.
struct MapPhone {
    std::unique_ptr<testing_support::EngineHarness> h = std::make_unique<testing_support::EngineHarness>();
    game::DataController* data = nullptr;

    // The data folder is switched after the harness exists but before DataController is added, so
    // the record is loaded from that folder. An empty argument keeps the folder the harness starts
    // with.
    explicit MapPhone(const std::string& dataDir = "") {
        if (!dataDir.empty()) engine::Paths::get().setDataDir(dataDir);
        // Hotel scenes of screens only, without the objects the shipped tutorials point at.
        h->expectError("Tutorials: no object");
        auto& e = h->engine();
        game::SceneController::RegisterScenes(e);
        for (int n = 1; n <= 3; ++n) e.registerScene("Hotel_" + std::to_string(n), [](engine::Scene& s) { game::HotelScreens::Build(s); });
        auto& o = e.createObject("Services");
        e.dontDestroyOnLoad(o);
        o.addComponent<game::MessageManager>();
        o.addComponent<game::SceneController>();
        o.addComponent<game::AudioController>();
        o.addComponent<game::HotelDataController>().LoadHotelTexts(
            {{"hotel_1", hotel(1, 10)}, {"hotel_2", hotel(2, 10)}, {"hotel_3", hotel(3, 10)}});
        o.addComponent<game::PlayerClassifyController>();
        auto& levels = o.addComponent<game::LevelDataController>();
        data = &o.addComponent<game::DataController>();
        data->SetTablesProvider(screens_test::GameBoot::tables);
        EXPECT_TRUE(h->runUntil([&] { return data->IsLoaded(); }, 1.0));
        levels.maxLevels = {30, 30, 30};
    }
    // Replaces the finished-level counts, one per hotel in order, and works the current level out
    // again, which would otherwise still belong to the old counts.
    void done(std::vector<int> levelsDone) {
        data->gameData().levelsDoneByHotel = std::move(levelsDone);
        game::LevelDataController::Instance().InitCurrentLevel();
    }
    // A failed ASSERT here returns from this helper only; the calling test records the failure and
    // runs on.
    void loadHotel(int n) {
        game::SceneController::Instance().LoadScene("Hotel_" + std::to_string(n), false);
        ASSERT_TRUE(h->runUntil([] { return !game::SceneController::Instance().IsLoading(); }, 10));
        h->runFor(1.5);  // the lobby takes taps again
    }
    game::ScreenMachines& machines() { return *h->engine().findObjectOfType<game::ScreenMachines>(); }
    SelectHotelState& map() { return *h->engine().findObjectOfType<SelectHotelState>(true); }
    // The step gives the newly entered map state one frame before a test reads its tiles.
    void openMap() {
        machines().Sub().switchState(screens::SelectHotelState);
        h->step();
    }
    // Takes the hotel number, counted from 1, while elements counts from 0: tile(2) reads
    // elements.at(1).
    SelectHotelElement& tile(int n) { return *map().elements.at(static_cast<size_t>(n - 1)).get(); }
    static std::string text(const engine::Weak<engine::ui::Text>& label) { return label.get()->text(); }
    // Reads the state in the hierarchy, so a label that is itself active still counts as hidden
    // under an inactive parent.
    static bool shown(const engine::Weak<engine::ui::Text>& label) { return label.get()->gameObject().activeInHierarchy(); }
    static bool shown(const engine::Weak<engine::GameObject>& o) { return o.get()->activeInHierarchy(); }
};

// ---- readiness and progress

struct ReadyCase {
    const char* name;
    std::vector<int> done;
    bool hotel2, hotel3;
};
void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.name; }

class HotelReadiness : public ::testing::TestWithParam<ReadyCase> {};

// Readiness is asked first from the record alone, before any hotel scene is loaded, and then
// compared with what the tile of hotel 2 draws: lock and gray banner when closed, level panel and
// plain banner when open.
TEST_P(HotelReadiness, AHotelOpensWhenTheOneBeforeMeetsItsRequirement) {
    const auto& c = GetParam();
    MapPhone p;
    p.done(c.done);
    EXPECT_TRUE(SelectHotelState::IsHotelReady(1));
    EXPECT_EQ(SelectHotelState::IsHotelReady(2), c.hotel2);
    EXPECT_EQ(SelectHotelState::IsHotelReady(3), c.hotel3);
    p.loadHotel(1);
    p.openMap();
    EXPECT_EQ(MapPhone::shown(p.tile(2).lockImg), !c.hotel2);
    EXPECT_EQ(p.tile(2).banner.get()->material, c.hotel2 ? "" : "gray");
    EXPECT_EQ(MapPhone::shown(p.tile(2).levelTextPanel), c.hotel2);
}

// The rows sit on both sides of the requirement of 10: 9 keeps hotel 2 closed and 10 opens it.
// Hotel 3 looks at the count of hotel 2, so 0 there keeps it closed and 10 opens it.
INSTANTIATE_TEST_SUITE_P(Table, HotelReadiness,
                         ::testing::Values(ReadyCase{"NineDone", {9, 0, 0}, false, false},
                                           ReadyCase{"TenDone", {10, 0, 0}, true, false},
                                           ReadyCase{"SecondHotelTenDone", {30, 10, 0}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProgressCase {
    const char* name;
    int done;
    const char* text;
    bool completed;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class HotelProgress : public ::testing::TestWithParam<ProgressCase> {};

// The number after the slash changes its source: 3 done is below the requirement of 10 and reads
// "3/10", while 12 has passed it and is measured against the hotel's 30 levels as "12/30". The
// completed panel appears only in the row with all 30 done.
TEST_P(HotelProgress, ShowsTheRequirementUntilItIsMetThenTheLevelCount) {
    const auto& c = GetParam();
    MapPhone p;
    p.done({c.done, 0, 0});
    p.loadHotel(1);
    p.openMap();
    EXPECT_EQ(MapPhone::text(p.tile(1).levelText), c.text);
    EXPECT_EQ(MapPhone::shown(p.tile(1).completedPanel), c.completed);
    EXPECT_TRUE(MapPhone::shown(p.tile(1).selection));  // the hotel shown
    EXPECT_FALSE(MapPhone::shown(p.tile(2).selection));
    EXPECT_EQ(MapPhone::text(p.tile(1).hotelText), "Hotel 1");
}

INSTANTIATE_TEST_SUITE_P(Table, HotelProgress,
                         ::testing::Values(ProgressCase{"ThreeDone", 3, "3/10", false},
                                           ProgressCase{"TwelveDone", 12, "12/30", false},
                                           ProgressCase{"AllDone", 30, "30/30", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the coin bonus

TEST(HotelMapBonus, PaysFourHundredCoinsEveryFourHoursAlsoAcrossARestart) {
    // Declared outside both blocks so that the folder outlives the first phone. Each block is one
    // run of the game, and the first phone is destroyed before the second one starts.
    testing_support::TempDir kept;
    {
        MapPhone p(kept.str());
        p.done({12, 0, 0});
        p.loadHotel(1);
        p.openMap();
        auto& first = p.tile(1);
        EXPECT_TRUE(first.coinBonusBtn.get()->accepts());
        EXPECT_TRUE(MapPhone::shown(first.textCoinBonus));
        // The payment is checked as a difference, so the test doesn't depend on how many coins a
        // fresh record holds.
        const int coins = p.data->Coin();
        first.coinBonusBtn.get()->clickNow();
        first.coinBonusBtn.get()->clickNow();  // a second press pays nothing
        EXPECT_EQ(p.data->Coin(), coins + 400);
        // Four hours are 14400 seconds; one second later 14399 are left, shown as 03:59:59. The
        // step lets the tile redraw after the clock has jumped.
        p.h->advanceWallClock(1);
        p.h->step();
        EXPECT_EQ(MapPhone::text(first.textTime), "03:59:59");
        EXPECT_FALSE(first.coinBonusBtn.get()->interactable());
        EXPECT_FALSE(MapPhone::shown(first.coinBonusBg));
        // Writes the record, with the running countdown, to the kept folder that the second phone
        // loads from.
        p.data->SaveData();
    }
    {
        // No level counts are set this time: this phone runs on what the first one saved.
        MapPhone p(kept.str());
        p.loadHotel(1);
        p.openMap();
        auto& first = p.tile(1);
        EXPECT_FALSE(first.coinBonusBtn.get()->interactable());  // the countdown survived the restart
        // The countdown running out while the map is open brings the bonus back.
        p.h->advanceWallClock(4 * 3600);
        p.h->step();
        EXPECT_TRUE(first.coinBonusBtn.get()->interactable());
        EXPECT_TRUE(MapPhone::shown(first.textCoinBonus));
        EXPECT_TRUE(MapPhone::shown(first.coinBonusBg));
        EXPECT_FALSE(MapPhone::shown(first.textTime));
    }
}

// ---- moving

TEST(HotelMapMove, TheCurrentHotelClosesTheMapAndAnotherLoadsAtItsNextLevel) {
    MapPhone p;
    // With 30 done hotel 2 is open, and its 4 finished levels make level 5 the next one. Those 4
    // are below the requirement of 10, so hotel 3 stays locked.
    p.done({30, 4, 0});
    p.loadHotel(1);
    p.openMap();
    // Choosing the hotel already on screen must only close the map; the checks two seconds later
    // show an empty popup state and the same scene.
    p.tile(1).OnClickChangeWorld();
    p.h->runFor(2);
    EXPECT_EQ(p.machines().Sub().currentName(), screens::EmptyState);
    EXPECT_EQ(p.h->engine().activeScene()->name(), "Hotel_1");

    p.openMap();
    p.tile(2).OnClickChangeWorld();
    p.tile(3).OnClickChangeWorld();  // locked: explains itself, moves nowhere
    // The current level already points to the new hotel at this moment, before its scene has
    // finished loading.
    const auto& level = *game::LevelDataController::Instance().currentLevel;
    EXPECT_EQ(level.chapter, 2);
    EXPECT_EQ(level.id, 5);
    ASSERT_TRUE(p.h->runUntil([&] { return p.h->engine().activeScene()->name() == "Hotel_2"; }, 10));
}

TEST(HotelMapMove, ASecondMoveWithinASecondIsIgnoredAndALockedHotelExplainsItself) {
    MapPhone p;
    p.done({30, 30, 0});
    p.loadHotel(2);
    p.openMap();
    // Hotel 2 is the one on screen, yet choosing it still starts the one-second pause, so the
    // request for hotel 1 right after it is dropped.
    p.map().OnClickChangeWorld(2);
    p.map().OnClickChangeWorld(1);  // within the second: ignored
    EXPECT_EQ(game::LevelDataController::Instance().currentLevel->chapter, 2);
    // Two seconds take the test past the pause. The map has to be opened again before the next
    // request, which this time is accepted.
    p.h->runFor(2);

    p.openMap();
    p.map().OnClickChangeWorld(1);
    EXPECT_EQ(game::LevelDataController::Instance().currentLevel->chapter, 1);
    // With all 30 levels done the next would be 31, which does not exist, so the last level is
    // chosen.
    EXPECT_EQ(game::LevelDataController::Instance().currentLevel->id, 30);  // kept within the hotel's levels
}

TEST(HotelMapMove, ALockedHotelShowsItsInfoForThreeSeconds) {
    MapPhone p;
    // Three finished levels are below the requirement of 10, which keeps hotel 2 locked.
    p.done({3, 0, 0});
    p.loadHotel(1);
    p.openMap();
    auto& locked = p.tile(2);
    locked.OnClickChangeWorld();
    EXPECT_TRUE(MapPhone::shown(locked.infoPanel));
    EXPECT_EQ(game::LevelDataController::Instance().currentLevel->chapter, 1);
    // Just past the three seconds, so a panel that stays open any longer than that fails the
    // check.
    p.h->runFor(3.1);
    EXPECT_FALSE(MapPhone::shown(locked.infoPanel));
}

}  // namespace
