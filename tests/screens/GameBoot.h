#pragma once
#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "support/game/ScriptedAdsRouter.h"
#include "boot/StartupChain.h"
#include "data/DataController.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/missions/MissionController.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/Utils.h"
#include "engine/GameObject.h"
#include "live/EventsController.h"
#include "live/PushNotificationController.h"
#include "support/EngineHarness.h"

namespace screens_test {

// The services of a hotel scene on a loaded fresh record: the bus, the tables, the data
// service (and the daily missions, in the load chain).
struct GameBoot {
    testing_support::EngineHarness h;
    game::DataController* data = nullptr;
    game::MissionController* missions = nullptr;
    engine::GameObject* services = nullptr;
    game::ScriptedAdsRouter* adsRouter = nullptr;

    static game::SaveTables tables() {
        game::SaveTables t;
        t.boostIds = {1000000, 2000000, 3000000, 4000000, 5000000};
        t.hotelCount = 3;
        t.giftBoxJson = game::GameData::kEmptyGiftBoxes;
        return t;
    }

    explicit GameBoot(bool withMissions = true) {
        // Its hotel scenes are stand-ins without the objects the shipped tutorials point at.
        h.expectError("Tutorials: no object");
        auto& o = h.engine().createObject("Services");
        services = &o;
        o.addComponent<game::MessageManager>();
        o.addComponent<game::HotelDataController>();
        o.addComponent<game::PlayerClassifyController>();
        adsRouter = &o.createChild("AdsRouter").addComponent<game::ScriptedAdsRouter>();
        o.addComponent<game::AdsController>();
        o.addComponent<game::PushNotificationController>();
        o.addComponent<game::LevelDataController>();
        o.addComponent<game::EventsController>();
        if (withMissions) missions = &o.addComponent<game::MissionController>();
        data = &o.addComponent<game::DataController>();
        data->SetTablesProvider(tables);
        data->SetAfterLoad(game::StartupChain::AfterLoadInitialisers());
        EXPECT_TRUE(h.runUntil([&] { return data->IsLoaded(); }, 1.0));
    }

    game::GameData& record() { return data->gameData(); }

    // The placements the ads service showed, in order ("Show interstitial: ..." or "Show rewarded: ...").
    std::vector<std::string> shownAds(const std::string& kind) {
        std::string prefix = "[AdsController] Show " + kind + ": ";
        std::vector<std::string> out;
        for (const auto& line : h.log().lines())
            if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text.substr(prefix.size()));
        return out;
    }
    std::vector<std::string> interstitials() { return shownAds("interstitial"); }

    // Every interstitial request is shown, so the shown list is the list of requests.
    static void showEveryInterstitial() {
        game::AdsFullCondition every;
        every.chapter = 1;
        every.level = 1;
        every.pauseThreshold = every.failThreshold = every.winThreshold = every.giveUpThreshold = 0;
        every.adsCooldown = 0;
        game::AdsController::Instance().adsFullCondition = every;
    }
    game::MessageManager& bus() { return game::MessageManager::Instance(); }
};

}  // namespace screens_test
