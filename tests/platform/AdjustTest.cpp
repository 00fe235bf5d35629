/*
 * Checks the scripted Adjust and AppsFlyer services and the settings of the Adjust component. A
 * device profile in JSON sets Adjust's answers and their delays, and the callbacks arrive only
 * while the harness runs simulated time. AppsFlyer simply records its calls, so its test needs no
 * time to pass.
 */
#include "platform/adjust/Adjust.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "platform/adjust/AdjustComponent.h"
#include "platform/appsflyer/AppsFlyer.h"
#include "platform/device/DeviceProfile.h"
#include "support/EngineHarness.h"

namespace platform {
namespace {

using testing_support::EngineHarness;

TEST(Adjust, TheProfileScriptsItsAnswersWhichComeLaterOnTheMainThread) {
    EngineHarness h;
    std::string error;
    // The delays are in seconds, and a negative one means that the answer never comes.
    // LoadTables-like partial use is not needed here: every value is set before the first request.
    ASSERT_TRUE(applyDeviceProfile(h.engine(), R"({"adjust": {
        "sdkVersion": "5.2.0", "versionDelay": 0.5, "adid": "ad-9", "adidDelay": -1,
        "attribution": {"network": "Organic", "campaign": "c1", "costAmount": 1.5}, "attributionDelay": 1
    }})", error)) << error;
    auto& adjust = Adjust::get();
    std::string version = "-", adid = "-";
    adjust.getSdkVersion([&](const std::string& v) { version = v; });
    adjust.getAdid([&](const std::string& v) { adid = v; });
    EXPECT_EQ(version, "-");  // never inside the call
    // Just past the version's delay of 0.5 seconds.
    h.runFor(0.6);
    EXPECT_EQ(version, "5.2.0");
    EXPECT_EQ(adid, "-");  // a negative delay never answers

    std::vector<AdjustAttribution> seen;
    AdjustConfig config;
    config.appToken = "tok";
    // Captures `seen` by reference, so the list has to live for as long as time is run below.
    config.attributionChanged = [&](const AdjustAttribution& a) { seen.push_back(a); };
    adjust.initSdk(config);
    adjust.initSdk(config);  // the SDK starts once
    // starts() counts both calls, yet a single attribution arrives below, so the second call
    // brought no second answer.
    EXPECT_EQ(adjust.starts(), 2);
    h.runFor(1.1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].network, "Organic");
    EXPECT_EQ(seen[0].campaign, "c1");
    EXPECT_EQ(seen[0].costAmount, 1.5);
}

TEST(Adjust, ABadScriptIsRefusedWithTheSectionNamed) {
    EngineHarness h;
    std::string error;
    EXPECT_FALSE(applyDeviceProfile(h.engine(), R"({"adjust": {"attribution": 3}})", error));
    // The section's name is looked for with its quotation marks, as the message writes it.
    EXPECT_NE(error.find("\"adjust\""), std::string::npos);
}

TEST(AdjustComponent, ReadsItsSettingsAndKeepsThemWhenTheTextIsBad) {
    EngineHarness h;
    auto& c = h.engine().createObject("Adjust").addComponent<AdjustComponent>();
    EXPECT_FALSE(c.appToken.empty());  // the shipped settings asset
    struct Case { const char* json; bool ok; const char* token; bool manual; AdjustEnvironment env; };
    // The texts go to one component in turn, so each row expects what is left after all rows
    // before it. The refused ones leave "t1" in place. The last gives only a token and must keep
    // the manual flag and environment set by the first.
    const Case cases[] = {
        {R"({"appToken": "t1", "startManually": false, "environment": "Sandbox"})", true, "t1", false,
         AdjustEnvironment::Sandbox},
        {R"({"appToken": 5})", false, "t1", false, AdjustEnvironment::Sandbox},
        {R"({"environment": "Staging"})", false, "t1", false, AdjustEnvironment::Sandbox},
        {"[]", false, "t1", false, AdjustEnvironment::Sandbox},
        {R"({"appToken": "t2"})", true, "t2", false, AdjustEnvironment::Sandbox},
    };
    for (const auto& k : cases) {
        // Adds the text being tried to any failure message from this pass.
        SCOPED_TRACE(k.json);
        EXPECT_EQ(c.ApplySettings(k.json), k.ok);
        EXPECT_EQ(c.appToken, k.token);
        EXPECT_EQ(c.startManually, k.manual);
        EXPECT_EQ(c.environment, k.env);
    }
}

TEST(AppsFlyer, RecordsTheCustomerTheStartAndAdRevenue) {
    EngineHarness h;
    auto& af = AppsFlyer::get();
    EXPECT_FALSE(af.isStarted());
    af.setCustomerUserId("app-set-1");
    af.startSDK();
    // The extra values are an ordered list of pairs, so index 1 below is "ad_type".
    af.logAdRevenue({"AppLovin", AppsFlyer::kMediationAppLovinMax, "USD", 0.25, {{"ad_unit", "u1"}, {"ad_type", "REWARDED"}}});
    EXPECT_TRUE(af.isStarted());
    EXPECT_EQ(af.customerUserId(), "app-set-1");
    ASSERT_EQ(af.adRevenues().size(), 1u);
    EXPECT_EQ(af.adRevenues()[0].extra.at(1).second, "REWARDED");
}

}  // namespace
}  // namespace platform
