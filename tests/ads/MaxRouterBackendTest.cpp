/*
 * Runs the router against a mock backend, once with a good answer to the unit-id request and once
 * with a failed one. Both tests script that answer first, add the router to an object, raise
 * OnGetConfig on the client and pump until Controller() is no longer null. Only then do they
 * compare ids, cached tuning and log, because the controller appears some frames after the config
 * event.
 */
#include <gtest/gtest.h>

#include "ads/max/MultipleAdUnitIdMaxAdsController.h"
#include "ads/max/TavriMaxAdsRouter.h"
#include "backend/config/ConfigResponse.h"
#include "backend/ServiceFixture.h"
#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"

namespace {

using testing_support::MockBackend;

class MaxRouterWithBackend : public backend_test::ServiceFixture {};

// The backend's configuration and unit lists reach the router: the last rewarded id becomes the
// default, several ids make a multiple-unit controller, and the tuning record is cached.
TEST_F(MaxRouterWithBackend, TakesTheServersUnitsAndTuningAndCachesTheTuning) {
    h.expectError("Not found MaxAdUnit with name: 'RewardDefault'");
    h.expectError("Not found MaxAdUnit with name: 'InterstitialDefault'");
    mock.answer("GET", "/api/app/get-max-adunit-ids",
                MockBackend::json(200, R"({"Rewarded":["U2","U3"],"Interstitial":["I1"]})"));
    auto& router = h.engine().createObject("Router").addComponent<game::TavriMaxAdsRouter>();
    backend::ConfigResponse config;
    // The data field is itself JSON text. Its maxConfig member is what the router unwraps, so the
    // value cached below has the inner object without that wrapper.
    config.data = R"({"maxConfig":{"retryDelay":9,"selectIdMode":1}})";
    client->OnGetConfig.invoke(config);
    ASSERT_TRUE(h.pumpUntil([&] { return router.Controller() != nullptr; }, 20));
    // The cast gives null for any other controller type, so the assertion after it has to come
    // before the first use of the pointer.
    auto* multiple = dynamic_cast<game::MultipleAdUnitIdMaxAdsController*>(router.Controller());
    ASSERT_NE(multiple, nullptr);
    EXPECT_EQ(multiple->GetRewardAdUnitId(), "U3");
    EXPECT_EQ(multiple->UnitIds(game::MaxAdFormat::Rewarded()), (std::vector<std::string>{"U2", "U3"}));
    EXPECT_EQ(multiple->GetInterstitialAdUnitId(), "I1");
    EXPECT_EQ(multiple->maxConfig().retryDelay, 9);
    EXPECT_EQ(multiple->maxConfig().selectIdMode, game::MaxAdSelectionMode::RoundRobin);
    EXPECT_EQ(engine::Prefs::get().getString(game::MaxAdsRouter::PREF_KEY_MAX_CONFIG),
              R"({"retryDelay":9,"selectIdMode":1})");
    EXPECT_FALSE(h.log().contains("Timeout/Fail waiting server"));
}

TEST_F(MaxRouterWithBackend, AFailedUnitRequestEndsTheWaitAndLeavesTheSettingsUnits) {
    h.expectError("Not found MaxAdUnit with name: 'RewardDefault'");
    h.expectError("Not found MaxAdUnit with name: 'InterstitialDefault'");
    h.expectError("down");
    h.expectError("MaxAdsRouter - RewardAdUnitId is empty!");
    h.expectError("MaxAdsRouter - InterstitialAdUnitId is empty!");
    mock.answer("GET", "/api/app/get-max-adunit-ids", MockBackend::json(500, R"({"Message":"down"})"));
    auto& router = h.engine().createObject("Router").addComponent<game::TavriMaxAdsRouter>();
    client->OnGetConfig.invoke(backend::ConfigResponse{});
    ASSERT_TRUE(h.pumpUntil([&] { return router.Controller() != nullptr; }, 20));
    // The expected id is read from the router itself, so the test holds whatever default the
    // settings contain.
    EXPECT_EQ(router.Controller()->GetRewardAdUnitId(), router.GetDefaultRewardVideoAdUnitId());
    EXPECT_TRUE(router.RewardAdUnitIds().empty());
    EXPECT_TRUE(h.log().contains("MaxAdsRouter - GetMaxAdUnitIds error: "));
    // These two absent messages tell the endings apart: the wait was ended by the request's own
    // error, neither by running out of time nor by an answer that listed no ids.
    EXPECT_FALSE(h.log().contains("Timeout/Fail waiting server"));
    EXPECT_FALSE(h.log().contains("GetMaxAdUnitIds returned no unit ids"));
}

}  // namespace
