/*
 * Holds the two ordered service lists of GameServices to the orders that start-up relies on, and
 * checks that making them registers every entry and that shutting down undoes it backwards. The
 * first test reads the lists without making anything, which is why it can also expect that no
 * entry is registered yet. The other two go through Booted, which makes the first-scene list
 * before the game list on one object and runs a frame. The shutdown test computes its expected
 * order from the lists, so a new entry needs no edit there.
 */
#include "boot/GameServices.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/StartupChain.h"
#include "data/DataController.h"
#include "data/tables/VipMemberData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

using testing_support::EngineHarness;

std::vector<std::string> names(const std::vector<ServiceEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& s : entries) out.emplace_back(s.name);
    return out;
}

// Both lists made on one object, as the first scene and the hand-over make them.
struct Booted {
    EngineHarness h;
    Booted() {
        auto& o = h.engine().createObject("Services");
        GameServices::Make(o, GameServices::FirstScene());
        GameServices::Make(o, GameServices::Game());
        h.step();
    }
};

TEST(GameServices, EveryServiceHasOnePlaceAndAReason) {
    // One set spans both lists, so a name listed in the first scene and again for the game fails
    // as well.
    std::set<std::string> seen;
    for (const auto* list : {&GameServices::FirstScene(), &GameServices::Game()})
        for (const auto& entry : *list) {
            SCOPED_TRACE(entry.name);
            EXPECT_TRUE(seen.insert(entry.name).second) << "listed twice";
            EXPECT_GT(std::string(entry.why).size(), 10u);
            EXPECT_EQ(entry.find(), nullptr);  // nothing registered before boot
        }
    // The orders the reasons rely on.
    auto first = names(GameServices::FirstScene());
    EXPECT_EQ(first.front(), "MessageManager");
    auto atFirst = [&](const char* n) { return std::find(first.begin(), first.end(), n) - first.begin(); };
    for (const char* before : {"SceneController", "AudioController", "FirebaseServiceController",
                               "AccountTransactionController"})
        EXPECT_LT(atFirst(before), atFirst("APIController")) << before;
    // The sign-in controllers' start reports technical events through APIController.
    EXPECT_LT(atFirst("APIController"), atFirst("FacebookController"));
    EXPECT_LT(atFirst("APIController"), atFirst("AppleSignInController"));
    auto game = names(GameServices::Game());
    // A name that is not in the list yields the list's size. A dropped table therefore fails the
    // comparison below, and a dropped DataController fails the MissionController check, since no
    // index can exceed the size.
    auto at = [&](const char* n) { return std::find(game.begin(), game.end(), n) - game.begin(); };
    for (const char* table : {"HotelDataController", "BoostDataController", "GiftBoxData", "LevelDataController",
                              "SkinDataController", "IAPPackController"})
        EXPECT_LT(at(table), at("DataController")) << table;
    EXPECT_EQ(at("MissionController"), at("DataController") + 1);
}

TEST(GameServices, MadeServicesAreAllRegisteredAndAMissingOneIsNamed) {
    Booted b;
    EXPECT_TRUE(GameServices::Missing().empty());
    std::string error;
    EXPECT_TRUE(StartupChain::CheckServices(error)) << error;

    b.h.engine().destroy(VipMemberData::Instance());
    // The removal is given a frame to take effect before the missing services are asked for.
    b.h.step();
    EXPECT_EQ(GameServices::Missing(), std::vector<std::string>{"VipMemberData"});
    EXPECT_FALSE(StartupChain::CheckServices(error));
    EXPECT_EQ(error, "services missing after boot: VipMemberData");
    EXPECT_TRUE(b.h.log().contains("services missing after boot: VipMemberData"));
}

TEST(GameServices, ShutDownGoesInReverseOfTheMakingAndLeavesNoneRegistered) {
    Booted b;
    auto order = GameServices::ShutDown(b.h.engine());
    auto expected = names(GameServices::Game());
    std::reverse(expected.begin(), expected.end());
    auto first = names(GameServices::FirstScene());
    // With A, B in the first list and C, D in the second, the expected order is D, C, B, A.
    expected.insert(expected.end(), first.rbegin(), first.rend());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(GameServices::Missing().size(), expected.size());
    EXPECT_FALSE(DataController::HasInstance());
    EXPECT_TRUE(GameServices::ShutDown(b.h.engine()).empty());  // a second time finds none
}

}  // namespace
}  // namespace game
