#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameBoot.h"
#include "data/tables/LevelData.h"
#include "engine/Fsm.h"
#include "engine/ui/Button.h"
#include "screens/panels/CurrencyState.h"
#include "screens/LevelScreens.h"
#include "screens/lobby/LobbyState.h"
#include "screens/PanelLayer.h"
#include "screens/ScreenMachines.h"
#include "screens/upgrade/UpgradeElement.h"
#include "screens/upgrade/UpgradePanelState.h"
#include "engine/ui/Text.h"
#include "simulation/GameController.h"

namespace screens_test {

// A hotel whose items have prices, gems and waits: a room (wait 5 min to level 2, 30 min to 3), a
// kitchen (work time falling 10, 8, 6, 4, 3), an ingredient from level 3 on, and the tips.
inline constexpr const char* kPricedHotel = R"({"id":1,"sceneName":"Hotel_1","upgradeRecommends":"5_11201_2",
  "rooms":[{"id":10101,"name":"Blue Room","upgradePrices":[0,100,200,400,800],"upgradeGem":[0,0,5,7,9],
            "upgradeDuration":[0,5,30,60,60],"ordersWaitTime":[20,22,24,26,28]}],
  "ingredients":[{"id":10201,"name":"Water","unlock":3,"upgradePrices":[0,50,100,200,400],"upgradeGem":[0,0,0,0,0],
                  "upgradeDuration":[0,5,15,30,60],"golds":[4,5,6,7,8]}],
  "machines":[{"id":11201,"name":"Grill Kitchen","upgradePrices":[0,200,400,800,1600],"upgradeGem":[0,0,0,0,0],
               "upgradeDuration":[0,30,30,60,60],"workTimes":[10,8,6,4,3],"count":[2,2,3,3,4]}],
  "tipData":{"id":2001999,"name":"Tips","upgradePrices":[0,250,500,1000,2000],"upgradeGem":[0,0,0,0,0],
             "upgradeDuration":[0,5,15,30,60],"greenTips":[4,5,6,7,8],"yellowTips":[1,2,3,4,5]}})";

// The services, the screen machines with the level screens, the lobby and the upgrade panel, the
// currency bar and the panel layer, and a game loop without level objects; hotel 1 has ten
// one-guest levels and the record owns the priced hotel's items at level 1.
struct LobbyBoot : GameBoot {
    game::ScreenMachines* machines = nullptr;
    game::LobbyState* lobby = nullptr;
    game::UpgradePanelState* upgrade = nullptr;
    game::GameController* controller = nullptr;

    LobbyBoot() {
        game::HotelDataController::Instance().LoadHotelTexts({{"hotel_1", kPricedHotel}});
        for (int id : {10101, 10201, 11201, 2001999}) record().items.emplace_back(id, 1);
        auto& levels = game::LevelDataController::Instance();
        for (int id = 1; id <= 10; ++id) {
            auto level = game::LevelData::Parse(R"({"objectiveId":1,"chapter":1,"id":)" + std::to_string(id) +
                                                R"(,"limitTime":300,"objective":1,"maxQueueCount":4,"customers":[],"orders":[]})");
            levels.levelDatas[game::LevelData::Key(1, id)] = level;
        }
        levels.maxLevels = {10};
        levels.InitCurrentLevel();
        controller = &h.engine().createObject("Game").addComponent<game::GameController>();
        auto& canvas = h.engine().createObject("Canvas");
        machines = &game::ScreenMachines::Build(canvas);
        game::LevelScreens::Build(*machines);
        upgrade = &game::UpgradePanelState::Build(game::ScreenMachines::State(machines->Sub(), game::screens::UpgradePanelState));
        game::CurrencyState::Build(canvas.createChild("CurrencyBar"));
        canvas.createChild(game::PanelLayer::kName).addComponent<game::PanelLayer>();
        lobby = &game::LobbyState::Build(game::ScreenMachines::State(machines->Main(), game::screens::LobbyState));
        h.step();
    }

    // Marks the first n levels of hotel 1 passed and makes the next one current.
    void pass(int n) {
        for (int id = 1; id <= n; ++id) data->CompleteLevel(1, id);
        game::LevelDataController::Instance().InitCurrentLevel();
    }
    // Shows the lobby again (as after a level) and waits until it takes taps.
    void enterLobby() {
        lobby->gameObject().setActive(false);
        h.step();
        lobby->gameObject().setActive(true);
        h.runFor(1.3);
    }
    bool press(engine::GameObject& root, const std::string& button) {
        auto* o = root.findDeep(button);
        if (!o) throw std::runtime_error("no button " + button);
        bool accepted = o->getComponent<engine::ui::Button>()->clickNow();
        h.step();
        return accepted;
    }
    engine::GameObject& lobbyObject() { return lobby->gameObject(); }
    engine::GameObject& upgradeObject() { return upgrade->gameObject(); }
    std::string sub() const { return machines->Sub().currentName(); }
};

}  // namespace screens_test
