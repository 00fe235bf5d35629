#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "GameBoot.h"
#include "data/tables/BoostDataController.h"
#include "data/tables/LevelData.h"
#include "data/PassHelperController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/world/Selectable.h"
#include "engine/ui/Button.h"
#include "screens/LevelScreens.h"
#include "screens/ScreenMachines.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/GameController.h"
#include "simulation/LevelSceneBuilder.h"
#include "simulation/LevelScore.h"
#include "simulation/SceneLayout.h"
#include "support/game/LevelFixture.h"

namespace screens_test {

// Every booster unlocked from the first level of hotel 1.
inline constexpr const char* kAllBoostsUnlocked = R"({"boosts":[
  {"id":1000000,"unlock":"1_1"},{"id":2000000,"unlock":"1_1"},{"id":3000000,"unlock":"1_1"},
  {"id":4000000,"unlock":"1_1"},{"id":5000000,"unlock":"1_1"}]})";

// The services of a hotel scene, its screen machines with the level screens and, when a layout is
// given, the level objects (guests, clerk, stations, rooms and the game loop) built from it.
// Without a layout the game loop stands alone on its own object and no guest ever comes.
struct LevelSceneBoot : GameBoot {
    game::ScreenMachines* machines = nullptr;
    game::GameController* controller = nullptr;
    game::BoostDataController* boosts = nullptr;
    std::shared_ptr<game::LevelData> level;
    fixtures::BusLog busLog;
    game::BusSubscriptions busTokens;

    explicit LevelSceneBoot(bool withLayout = true, const std::string& layout = fixtures::LevelFixture::DefaultLayout()) {
        auto& o = *services;
        o.addComponent<game::PassHelperController>().Parse(
            R"({"passHelpers":[{"id":0},{"id":1},{"id":2},{"id":3},{"id":4}]})");
        game::HotelDataController::Instance().LoadHotelTexts({{"hotel_test", fixtures::LevelFixture::DefaultHotel()}});
        // The test hotel's rooms, items and stations at level 1 in the record.
        for (int id : {10101, 10201, 10202, 10205, 11001, 11101, 11501}) record().items.emplace_back(id, 1);
        boosts = &o.addComponent<game::BoostDataController>();
        boosts->Parse(kAllBoostsUnlocked);
        for (int t = 0; t < game::kZubMessageTypeCount; ++t)
            busTokens.Add(bus(), static_cast<game::ZubMessageType>(t), busLog);
        if (withLayout) game::LevelSceneBuilder::Build(*h.engine().activeScene(), game::SceneLayout::Parse(layout));
        else h.engine().createObject("Game").addComponent<game::GameController>();
        controller = &game::GameController::Instance();
        machines = &game::ScreenMachines::Build(h.engine().createObject("Canvas"));
        game::LevelScreens::Build(*machines);
        h.step();
    }

    ~LevelSceneBoot() { busTokens.Clear(); }

    // Makes the level the current one (and the latest, so its boosters count as unlocked).
    game::LevelData& setLevel(const std::string& json) {
        level = game::LevelData::Parse(json);
        auto& levels = game::LevelDataController::Instance();
        levels.levelDatas[game::LevelData::Key(level->chapter, level->id)] = level;
        levels.currentLevel = level;
        controller->currentLevel = level;
        return *level;
    }

    engine::Fsm& main() { return machines->Main(); }
    engine::Fsm& sub() { return machines->Sub(); }
    template <class T>
    T& screen(engine::Fsm& machine, const char* state) {
        return *game::ScreenMachines::State(machine, state).getComponent<T>();
    }
    bool inMain(const char* state) { return main().isInState(state); }
    bool inSub(const char* state) { return sub().isInState(state); }

    // Presses a button of a screen, as a player's tap does.
    bool press(engine::Fsm& machine, const char* state, const std::string& button) {
        auto* o = game::ScreenMachines::State(machine, state).find(button);
        if (!o) throw std::runtime_error("no button " + button + " on " + state);
        bool accepted = o->getComponent<engine::ui::Button>()->clickNow();
        h.step();
        return accepted;
    }
    // Taps a scene object (desk, station, room).
    void tap(const std::string& objectName) {
        auto* o = h.engine().find(objectName);
        if (!o) throw std::runtime_error("no object " + objectName + " to tap");
        o->getComponent<engine::Selectable>()->tap();
        h.step();
    }

    game::LevelScore& score() { return controller->Score(); }
    game::CustomerFactory& factory() { return game::CustomerFactory::Instance(); }
    size_t count(game::ZubMessageType type) const { return busLog.count(type); }
};

// A level of hotel 1 with one guest of one order (item 10201 from the fridge) in a 300 s limit.
inline std::string OneGuestLevel(int levelId, int objectiveId, int objective, const std::string& conditions = "[]") {
    return R"({"objectiveId":)" + std::to_string(objectiveId) + R"(,"chapter":1,"id":)" + std::to_string(levelId) +
           R"(,"limitTime":300,"objective":)" + std::to_string(objective) + R"(,"conditions":)" + conditions +
           R"(,"maxQueueCount":4,"customers":[{"appearDelay":0.5,"roomId":10101,"totalOrder":1}],)"
           R"("orderInterval":0,"orders":[{"orderIds":[10201]}]})";
}

}  // namespace screens_test
