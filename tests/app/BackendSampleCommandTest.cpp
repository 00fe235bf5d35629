#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramRunner.h"
#include "support/MockBackend.h"
#include "support/TempDir.h"

namespace {

using testing_support::MockBackend;

class BackendSampleCommand : public ::testing::Test {
protected:
    testing_support::TempDir work;
    MockBackend mock;

    void SetUp() override {
        testing_support::MockLoginAnswer login;
        login.accessToken = "secret-token-77";
        mock.answer("GET", MockBackend::kConfigPath, MockBackend::json(200, R"({"environment":0})"));
        mock.answer("GET", MockBackend::kGeoPath, MockBackend::json(200, R"({"country":"VN"})"));
        mock.answer("POST", MockBackend::kLoginPath, MockBackend::login(login));
        mock.answer("POST", "/api/app/getUpdate", MockBackend::json(200, R"({"forceUpdate":0,"message":"v2 is out"})"));
        mock.answer("POST", "/api/app/setSDKInfo", MockBackend::text(200, "1"));
        mock.answer("GET", "/api/user/properties", MockBackend::json(200, R"({"data":{"lang":"en"},"iapRevenue":2.5})"));
        mock.answer("GET", "/api/sdk/ranking/events", MockBackend::json(200, R"([{"id":"t1","eventType":1}])"));
        mock.answer("POST", "/api/sdk/ranking/leaderboard/t1", MockBackend::json(200, R"(["u1|Ann|a.png|250|1"])"));
        mock.answer("GET", "/api/sdk/ranking/finishes", MockBackend::json(200, R"([{"id":"f1","top":1}])"));
        mock.answer("GET", "/api/sdk/ranking/claim/f1", MockBackend::text(200, "1"));
        mock.answer("GET", "/api/leaderboard/global", MockBackend::json(200, R"({"leaderboard":["VN|Viet|u1|Ann|a|300|0"]})"));
        mock.answer("POST", "/api/leaderboard/update", MockBackend::text(200, "1"));
        mock.answer("POST", "/api/analytic/log/event/batch", MockBackend::text(200, "1"));
        mock.serveInhouseAds("0", 60, true, 3);
        std::ofstream(work / "settings.json") << mock.settingsJson("sample-app", 2);
    }

    testing_support::ProgramOutcome run() {
        return testing_support::runProgram(work.path(), {"backend-sample", "--backend-settings", (work / "settings.json").string(), "--data",
                                                         (work / "data").string(), "--assets", HOTEL_ASSETS_DIR});
    }
};

}  // namespace

TEST_F(BackendSampleCommand, RunsTheSampleFlowsAndPrintsEachTransfer) {
    auto r = run();
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* line : {"Not Force: v2 is out", "Tavri Logged", "Properties: {\"lang\":\"en\"}", "-> POST " , "/api/auth/sdk/login",
                             "/api/storage/set/data", "/api/user/notification/claims", "/api/sdk/ranking/updatescore?rankingType=2",
                             "\"userName\":\"Ann\"", "Claim reward succeeded", "Ann - 300", "/api/analytic/log/event/batch", "Duration: "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // Two presses within the gate send one score report.
    EXPECT_EQ(mock.count("/api/sdk/ranking/updatescore"), 1u);
    EXPECT_EQ(mock.count("/api/sdk/ranking/claim/f1"), 4u);  // progress and timeline, twice each
    EXPECT_EQ(mock.count("/api/leaderboard/global"), 2u);
    auto storage = mock.requests("/api/storage/set/data");
    ASSERT_EQ(storage.size(), 1u);
    EXPECT_EQ(storage[0].body, R"({"house":1,"leaf":2,"stone":10})");
    for (const char* line : {"Inhouse Icon: camp-1 promo-1.png", "Inhouse VideoAdPortrait: camp-6 promo-6.mp4", "User nhan thuong",
                             "Video: Video promo-6.mp4, 3 s", "Opened: market://details?id=com.example.promoted", "Video Ad closed"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    std::vector<std::string> interactions;
    for (const auto& req : mock.requests(MockBackend::kAdsInteractPath)) interactions.push_back(req.body);
    EXPECT_EQ(interactions, (std::vector<std::string>{R"({"campId":"camp-6","act":1,"type":6})", R"({"campId":"camp-6","act":2,"type":6})"}));
    EXPECT_EQ(mock.requests(MockBackend::kAdsSourcePath).at(0).target, "/api/ads/getAdSource?type=6");
    // Neither the token nor a request body is printed.
    for (const std::string& text : {r.out, r.err}) {
        EXPECT_EQ(text.find("secret-token-77"), std::string::npos);
        EXPECT_EQ(text.find("\"house\":1"), std::string::npos);
    }
}

TEST_F(BackendSampleCommand, FailsWhenTheBackendRefusesTheLogin) {
    mock.answer("POST", MockBackend::kLoginPath, MockBackend::json(500, R"({"Message":"no"})"));
    auto r = run();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Login failed"), std::string::npos) << r.out;
}

TEST_F(BackendSampleCommand, FailsWithoutUsableSettings) {
    std::ofstream(work / "settings.json") << R"({"appId":""})";
    auto r = run();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Tavri AppId is null or empty"), std::string::npos) << r.err;
}
