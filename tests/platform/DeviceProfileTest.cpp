/*
 * Checks that a JSON device profile sets up the scripted platform services section by section, and
 * that bad profiles are refused with a message naming the trouble. Each test applies a profile to
 * a new engine and then either reads the services' state or makes requests and runs simulated time
 * to see the answers. Sections are not undone when a later one fails, so a refused profile can
 * leave the engine partly changed.
 */
#include "platform/device/DeviceProfile.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/device/Network.h"
#include "platform/appmetrica/AppMetrica.h"
#include "platform/appset/AppSetIdProvider.h"
#include "platform/consent/ConsentPlatform.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/RemoteConfig.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using testing_support::EngineHarness;

TEST(DeviceProfile, TheShippedProfileApplies) {
    EngineHarness h;
    std::string error;
    // Reads the real asset, so an edit that breaks the shipped profile shows up here with its
    // error text.
    ASSERT_TRUE(applyDeviceProfileFile(h.engine(), EngineHarness::defaultAssetsDir() + "/Device/default.json", error))
        << error;
    EXPECT_FALSE(h.engine().service<engine::Device>().info().uniqueId.empty());
    EXPECT_EQ(ConsentPlatform::get().privacyWindowAnswer().kind, PrivacyWindowAnswer::Kind::Accept);
    EXPECT_FALSE(FacebookSdk::get().isLoggedIn());
}

TEST(DeviceProfile, EachSectionScriptsItsStandIn) {
    EngineHarness h;
    std::string error;
    // One value or more for each section, chosen so that the checks below can tell it from a
    // service left alone. A negative delay means never, and "hang" is a fetch that gives no
    // answer.
    ASSERT_TRUE(applyDeviceProfile(h.engine(), R"({
        "device": {"uniqueId": "dev-42", "languageCode": "ar", "screenWidth": 720, "screenHeight": 1600},
        "network": {"reachable": false},
        "appmetrica": {"activationDelay": -1},
        "consent": {"privacyWindow": {"answer": "close", "delay": 1.5}},
        "firebase": {"dependencyStatus": "UnavailableOther", "dependencyDelay": 0.2},
        "remoteConfig": {"fetch": "hang", "values": {"rate_us": "true", "test_ids": {"ids": ["dev-42"]}}},
        "facebook": {"loggedIn": true, "userId": "fb-1"}
    })", error)) << error;
    const auto& info = h.engine().service<engine::Device>().info();
    EXPECT_EQ(info.uniqueId, "dev-42");
    EXPECT_EQ(info.languageCode, "ar");
    EXPECT_EQ(info.screenWidth, 720);
    EXPECT_EQ(info.screenHeight, 1600);
    EXPECT_EQ(h.engine().service<engine::Network>().reachability(), engine::NetworkReachability::NotReachable);
    EXPECT_EQ(ConsentPlatform::get().privacyWindowAnswer().kind, PrivacyWindowAnswer::Kind::Close);
    EXPECT_DOUBLE_EQ(ConsentPlatform::get().privacyWindowAnswer().delay, 1.5);
    EXPECT_EQ(RemoteConfig::get().serverValues().at("rate_us"), "true");
    // Remote values are kept as text: the string "true" stays as it is, while an object is written
    // back as compact JSON without the spaces.
    EXPECT_EQ(RemoteConfig::get().serverValues().at("test_ids"), R"({"ids":["dev-42"]})");
    EXPECT_TRUE(FacebookSdk::get().isLoggedIn());
    EXPECT_EQ(FacebookSdk::get().userId(), "fb-1");

    // Scripted behaviour: AppMetrica never activates, the dependency check answers its status late.
    AppMetrica::get().activate(AppMetricaConfig{});
    // Starts empty so that the first check can tell "not answered yet" from an answer. The delay
    // is 0.2 seconds: nothing has come after 0.1, and the status is there after 0.3.
    std::string status;
    FirebaseApp::get().checkAndFixDependencies([&](const std::string& s) { status = s; });
    h.runFor(0.1);
    EXPECT_TRUE(status.empty());
    h.runFor(0.2);
    EXPECT_EQ(status, "UnavailableOther");
    h.runFor(10);
    // More than ten seconds have passed since activate(), long enough to tell a delay of -1 from a
    // merely slow answer.
    EXPECT_FALSE(AppMetrica::get().isActivated());
    bool fetched = false;
    RemoteConfig::get().fetch(0, [&](bool, const std::string&) { fetched = true; });
    h.runFor(10);
    EXPECT_FALSE(fetched);  // hangs
}

TEST(DeviceProfile, AppSetAnswersComeInOrderAndTheLastRepeats) {
    EngineHarness h;
    std::string error;
    ASSERT_TRUE(applyDeviceProfile(
        h.engine(), R"({"appset": {"answers": [{"error": "busy", "delay": 0.1}, {"id": "id-2", "delay": 0.1}]}})", error))
        << error;
    std::vector<std::string> seen;
    // Three requests meet two scripted answers. Each pass runs 0.2 seconds against a delay of 0.1,
    // so one answer is in before the next request, and the third gets the last answer again.
    for (int i = 0; i < 3; ++i) {
        AppSetIdProvider::get().getAppId([&](const std::string& id) { seen.push_back("id " + id); },
                                         [&](const std::string& m) { seen.push_back("error " + m); });
        h.runFor(0.2);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"error busy", "id id-2", "id id-2"}));
    // The request that ended in an error is counted too.
    EXPECT_EQ(AppSetIdProvider::get().requests(), 3);
}

TEST(DeviceProfile, MalformedInputIsReportedByItsSection) {
    // errorHas is only a part of the expected message, so the rest of the wording may change
    // freely.
    struct Case { const char* title; const char* json; const char* errorHas; };
    // The first two fail before any section is read and so can name none. The others fail inside a
    // section: a width of 0 lies below the lower limit of 1, and a height of 100000 above the
    // upper one.
    const Case cases[] = {
        {"not JSON", "{device", "not a JSON object"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"section not an object", R"({"consent": "yes"})", "\"consent\""},
        {"wrong value type", R"({"appmetrica": {"activationDelay": "soon"}})", "\"appmetrica\""},
        {"unknown fetch outcome", R"({"remoteConfig": {"fetch": "maybe"}})", "unknown fetch outcome"},
        {"signed in without an id", R"({"facebook": {"loggedIn": true}})", "\"facebook\""},
        {"no screen", R"({"device": {"screenWidth": 0}})", "screenWidth must lie between 1 and"},
        {"a screen too tall", R"({"device": {"screenHeight": 100000}})", "screenHeight must lie between 1 and"},
        {"a screen of words", R"({"device": {"screenWidth": "wide"}})", "\"device\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A new engine for each case, so that nothing applied by one profile can affect the next.
        EngineHarness h;
        std::string error;
        EXPECT_FALSE(applyDeviceProfile(h.engine(), c.json, error));
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
}

TEST(DeviceProfile, SectionsBeforeABadOneStayApplied) {
    EngineHarness h;
    std::string error;
    // The device section is applied before the firebase section is refused. The call returns
    // false, yet the new id remains.
    EXPECT_FALSE(applyDeviceProfile(h.engine(), R"({"device": {"uniqueId": "kept"}, "firebase": {"dependencyHang": 3}})",
                                    error));
    EXPECT_EQ(h.engine().service<engine::Device>().info().uniqueId, "kept");
}

TEST(DeviceProfile, AMissingFileIsAnError) {
    EngineHarness h;
    std::string error;
    // The path lies in the harness's own data directory, where no such file has been made.
    EXPECT_FALSE(applyDeviceProfileFile(h.engine(), h.dataDir().str() + "/none.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace platform
