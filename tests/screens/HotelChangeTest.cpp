/*
 * Plays the move from one hotel to the next: finishing the last level of hotel 1 queues a popup in
 * the lobby, and the game then loads hotel 2 at its first level. SetUp builds both hotels from the
 * default test level and keeps the services alive across scene loads. The screens belong to a
 * scene, so they are looked up again after the move.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameBoot.h"
#include "data/PassHelperController.h"
#include "data/scenes/SceneController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/Scene.h"
#include "screens/HotelScreens.h"
#include "screens/lobby/QueuePopupController.h"
#include "screens/ScreenMachines.h"
#include "simulation/LevelSceneBuilder.h"
#include "simulation/SceneLayout.h"
#include "support/game/LevelFixture.h"

namespace {

namespace screens = game::screens;

// Two hotel scenes of two levels each; hotel 1 opens hotel 2 at its level 2.
class HotelChange : public ::testing::Test {
protected:
    screens_test::GameBoot boot;

    // Rewrites the head of the default hotel text. The 32 is the exact length of the searched
    // string and must change with it; if the default text stops matching, find returns npos and
    // replace throws. For id 2 the head becomes "id":2,"requirement":2,"hotelName":"Hotel
    // 2","sceneName":"Hotel_2".
    static std::string hotel(int id) {
        std::string text = fixtures::LevelFixture::DefaultHotel();
        text.replace(text.find(R"("id":1,"sceneName":"Hotel_Test",)"), 32,
                     R"("id":)" + std::to_string(id) + R"(,"requirement":2,"hotelName":"Hotel )" + std::to_string(id) +
                         R"(","sceneName":"Hotel_)" + std::to_string(id) + R"(",)");
        return text;
    }

    void SetUp() override {
        auto& e = boot.h.engine();
        // The boot created the services in the first scene. Without this, loading Hotel_1 would
        // destroy them and leave boot.data dangling.
        e.dontDestroyOnLoad(*boot.services);
        boot.services->addComponent<game::PassHelperController>().Parse(
            R"({"passHelpers":[{"id":0},{"id":1},{"id":2},{"id":3},{"id":4}]})");
        boot.services->addComponent<game::SceneController>();
        game::SceneController::RegisterScenes(e);
        game::HotelDataController::Instance().LoadHotelTexts({{"hotel_1", hotel(1)}, {"hotel_2", hotel(2)}});
        auto& levels = game::LevelDataController::Instance();
        for (int h = 1; h <= 2; ++h)
            for (int id = 1; id <= 2; ++id) {
                auto level = game::LevelData::Parse(fixtures::LevelFixture::Level(
                    id, R"({"appearDelay":0.5,"roomId":10101,"follow":0,"totalOrder":1})", R"({"orderIds":[10201]})"));
                // The level text takes only an id, so the chapter is set by hand to match the key
                // the level is stored under.
                level->chapter = h;
                levels.levelDatas[game::LevelData::Key(h, id)] = level;
            }
        levels.maxLevels = {2, 2};
        for (const char* name : {"Hotel_1", "Hotel_2"})
            e.registerScene(name, [](engine::Scene& scene) {
                game::LevelSceneBuilder::Build(scene, game::SceneLayout::Parse(fixtures::LevelFixture::DefaultLayout()));
                game::HotelScreens::Build(scene);
            });
        auto op = e.loadSceneAsync("Hotel_1");
        ASSERT_TRUE(boot.h.runUntil([&] { return op->isDone; }, 2));
        boot.h.runFor(1.5);
    }
    // Looked up on each call because a scene change replaces the object; a reference kept from the
    // old hotel would dangle.
    game::ScreenMachines& machines() { return *boot.h.engine().findObjectOfType<game::ScreenMachines>(true); }
    // Gives an empty name when no scene is active, so a wait can keep polling through a scene
    // change.
    std::string activeScene() {
        auto* scene = boot.h.engine().activeScene();
        return scene ? scene->name() : "";
    }
};

TEST_F(HotelChange, WinningTheLevelThatOpensTheNextHotelQueuesItsScreenAndMovesThere) {
    auto& levels = game::LevelDataController::Instance();
    // Two finished levels meet the requirement of 2, which opens hotel 2.
    boot.data->CompleteLevel(1, 1);
    boot.data->CompleteLevel(1, 2);
    levels.currentLevel = levels.GetLevelData(1, 2);
    levels.latestPassLevel = levels.currentLevel;
    levels.totalCoinGain = 40;
    auto& main = machines().Main();
    main.switchState(screens::WinState);  // the win screen hands back to the lobby
    boot.h.step();
    main.switchState(screens::LobbyState);
    // The short wait catches the popup while it is still queued, before the longer wait below
    // follows the move itself.
    ASSERT_TRUE(boot.h.runUntil([&] { return game::QueuePopupController::Instance().Count() > 0; }, 0.3));
    ASSERT_TRUE(boot.h.runUntil([&] { return activeScene() == "Hotel_2"; }, 10)) << activeScene();
    EXPECT_EQ(levels.currentLevel, levels.GetLevelData(2, 1));
    EXPECT_EQ(levels.latestPassLevel, nullptr);
    ASSERT_TRUE(boot.h.runUntil([&] { return machines().Main().isInState(screens::LobbyState); }, 5));
    // Gives a leftover popup two seconds to appear in the new hotel before its absence is checked.
    boot.h.runFor(2);
    EXPECT_NE(machines().Sub().currentName(), screens::NewHotelState) << "the old hotel's popups stay behind";
    EXPECT_FALSE(boot.h.log().contains("popup step"));
}

}  // namespace
