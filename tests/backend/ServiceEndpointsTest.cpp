#include <gtest/gtest.h>

#include <functional>

#include "ServiceFixture.h"
#include "backend/config/TavriApp.h"
#include "backend/game/TavriEventProgress.h"
#include "backend/game/TavriLeaderboard.h"
#include "backend/game/TavriNotificationData.h"
#include "backend/user/TavriStorage.h"
#include "backend/config/TavriTester.h"
#include "backend/user/TavriUser.h"
#include "backend/Utils.h"

using namespace backend;
using namespace backend_test;
using testing_support::MockBackend;

namespace {

struct EndpointCase {
    const char* name;
    std::function<void()> call;
    std::string method;
    std::string path;    // as the server decodes it
    std::string target;  // path and query as sent
    std::string body;
};

class ServiceEndpoints : public ServiceFixture {};

}  // namespace

TEST_F(ServiceEndpoints, EachCallSendsItsMethodPathQueryAndBody) {
    const LoginInfo& info = client->GetLoginInfo();
    const std::string adUnitQuery = "?&appId=app1&deviceId=" + Utils::UrlEncode(info.deviceId) + "&os=1&version=" + Utils::UrlEncode(info.version);
    const std::string updateBody = R"({"appId":"app1","os":1,"version":")" + info.version + R"(","lang":"en","sdkVersion":"1.2.4.9"})";
    MAXInfo max(" key ", " 12.1 ", {{"banner1", "u1", 1}});
    AdmobInfo admob(" ca-app ", {{"reward", "r1", 5}});
    std::vector<EndpointCase> cases = {
        {"sdk info", [] { TavriApp::SendSdkInfo("x", "1"); }, "POST", "/api/app/setSDKInfo", "/api/app/setSDKInfo",
         R"([{"name":"x","version":"1","otherData":{}}])"},
        {"sdk info with data", [] { TavriApp::SendSdkInfo("x", "1", AnyMap{{"n", int64_t{2}}, {"s", std::string("t")}}); }, "POST",
         "/api/app/setSDKInfo", "/api/app/setSDKInfo", R"([{"name":"x","version":"1","otherData":{"n":2,"s":"t"}}])"},
        {"update check", [] { TavriApp::GetUpdate("en", {}); }, "POST", "/api/app/getUpdate", "/api/app/getUpdate", updateBody},
        {"max unit ids", [] { TavriApp::GetMaxAdUnitIds({}); }, "GET", "/api/app/get-max-adunit-ids",
         "/api/app/get-max-adunit-ids" + adUnitQuery, ""},
        {"tester max", [max] { TavriTester::SendMaxInfo(max); }, "POST", "/api/tester/check/max", "/api/tester/check/max",
         R"({"sdkKey":"key","sdkVersion":"12.1","adUnits":[{"adName":"banner1","adUnitId":"u1","adFormat":1}]})"},
        {"tester admob", [admob] { TavriTester::SendAdmobInfo(admob); }, "POST", "/api/tester/check/admob", "/api/tester/check/admob",
         R"({"admobAppId":"ca-app","adUnits":[{"adName":"reward","adUnitId":"r1","adFormat":5}]})"},
        {"tester adjust", [] { TavriTester::SendAdjustInfo(AdjustInfo(" adjust key ", "production", " 4.3 ")); }, "POST",
         "/api/tester/check/adjust", "/api/tester/check/adjust", R"({"appTokenKey":"adjust key","environment":"production","sdkVersion":"4.3"})"},
        {"tester facebook", [] { TavriTester::SendFacebookInfo(FacebookInfo("fb1", "ct")); }, "POST", "/api/tester/check/facebook",
         "/api/tester/check/facebook", R"({"appId":"fb1","clientToken":"ct"})"},
        {"tester ironsource", [] { TavriTester::SendIronsourceInfo(IronSourceInfo("7.2")); }, "POST", "/api/tester/check/ironsource",
         "/api/tester/check/ironsource", R"({"sdkVersion":"7.2"})"},
        {"user properties", [] { TavriUser::SetUserProperties(AnyMap{{"lang", std::string("en")}, {"scene", int64_t{3}}}); }, "POST",
         "/api/user/set", "/api/user/set", R"({"lang":"en","scene":3})"},
        {"property presets", [] { TavriUser::SetUserProperties(std::vector<Property>{{PropertyPreset::userType, true}, {PropertyPreset::lang, std::string("vi")}}); },
         "POST", "/api/user/set", "/api/user/set", R"({"lang":"vi","userType":true})"},
        {"fcm token", [] { TavriUser::SetFcmToken("tok 1"); }, "POST", "/api/user/set/fcmtoken", "/api/user/set/fcmtoken", R"({"fcmToken":"tok 1"})"},
        {"properties read", [] { TavriUser::GetProperties(std::vector<PropertyPreset>{PropertyPreset::name, PropertyPreset::lang}, {}); }, "GET",
         "/api/user/properties", "/api/user/properties?fields=name,lang", ""},
        {"properties read, no fields", [] { TavriUser::GetProperties(std::nullopt, {}); }, "GET", "/api/user/properties",
         "/api/user/properties?fields=", ""},
        {"install channel", [] { TavriUser::UpdateInstallChannel("organic ch", "user&A"); }, "GET", "/api/user/update/install-channel",
         "/api/user/update/install-channel?installChannel=organic%20ch&userClassify=user%26A", ""},
        {"ua tracking", [] { TavriUser::UpdateUATracking("organic ch", "camp/1", "userA"); }, "GET", "/api/user/update/ua-tracking",
         "/api/user/update/ua-tracking?installChannel=organic%20ch&campaign=camp%2F1&userClassify=userA", ""},
        {"storage write", [] { TavriStorage::SetData(R"({"a":1})"); }, "POST", "/api/storage/set/data", "/api/storage/set/data", R"({"a":1})"},
        {"storage read", [] { TavriStorage::GetData(std::vector<std::string>{"k 1", "k,2", "é"}, {}); }, "GET", "/api/storage/get/data",
         "/api/storage/get/data?keys=k%201,k%2C2,%C3%A9", ""},
        {"storage read all", [] { TavriStorage::GetDataAll({}); }, "GET", "/api/storage/get/data", "/api/storage/get/data?keys=", ""},
        {"claim one", [] { TavriNotificationData::ClaimNotificationData("65a1/b c", {}); }, "GET", "/api/user/notification/claim/65a1/b c",
         "/api/user/notification/claim/65a1%2Fb%20c", ""},
        {"claim many", [] { TavriNotificationData::ClaimNotificationDatas({"a1", "b2"}, {}); }, "POST", "/api/user/notification/claims",
         "/api/user/notification/claims", R"(["a1","b2"])"},
        {"progress event", [] { TavriEventProgress::GetEventData("level 7", {}); }, "GET", "/api/sdk/ranking/events",
         "/api/sdk/ranking/events?rankingType=2&triggerPoint=level%207", ""},
        {"progress finishes", [] { TavriEventProgress::GetFinishEvents({}); }, "GET", "/api/sdk/ranking/finishes",
         "/api/sdk/ranking/finishes?rankingType=2", ""},
        {"progress claim", [] { TavriEventProgress::ClaimReward("e 1", {}); }, "GET", "/api/sdk/ranking/claim/e 1",
         "/api/sdk/ranking/claim/e%201?rankingType=2", ""},
        {"timeline events", [] { TavriEventTimeline::GetActiveEventsData(20, {}); }, "GET", "/api/sdk/ranking/events",
         "/api/sdk/ranking/events?rankingType=1&ratingPoint=20", ""},
        {"timeline events, fraction", [] { TavriEventTimeline::GetActiveEventsData(20.5, {}); }, "GET", "/api/sdk/ranking/events",
         "/api/sdk/ranking/events?rankingType=1&ratingPoint=20.5", ""},
        {"timeline finishes", [] { TavriEventTimeline::GetFinishEvents({}); }, "GET", "/api/sdk/ranking/finishes",
         "/api/sdk/ranking/finishes?rankingType=1", ""},
        {"timeline score", [] { TavriEventTimeline::UpdateScoreAndGetLeaderBoard("e1", 250, {}); }, "POST", "/api/sdk/ranking/leaderboard/e1",
         "/api/sdk/ranking/leaderboard/e1?score=250&rankingType=1", ""},
        {"timeline claim", [] { TavriEventTimeline::ClaimReward("e1", {}); }, "GET", "/api/sdk/ranking/claim/e1",
         "/api/sdk/ranking/claim/e1?rankingType=1", ""},
        {"global leaderboard", [] { TavriLeaderboard::GetLeaderBoardGlobal({}); }, "GET", "/api/leaderboard/global", "/api/leaderboard/global", ""},
        {"global score", [] { TavriLeaderboard::UpdateScore(300, {}); }, "POST", "/api/leaderboard/update", "/api/leaderboard/update",
         R"({"score":300})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mock.server().clearRequests();
        c.call();
        auto r = first(c.path);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->method, c.method);
        EXPECT_EQ(r->target, c.target);
        EXPECT_EQ(r->body, c.body);
        EXPECT_EQ(r->header("Content-Type"), "application/json");
        EXPECT_EQ(r->header("Authorization"), "Bearer token-1");
        settle();
        EXPECT_EQ(mock.count(c.path), 1u);
    }
    // No body, key or token reaches the log, even with runtime logging on.
    for (const char* secret : {"adjust key", "clientToken", "tok 1", "\"a\":1", "token-1"}) EXPECT_FALSE(h.log().contains(secret)) << secret;
}

TEST_F(ServiceEndpoints, ProgressScoreReportGoesToTheGameDomainOnceTheGateOpens) {
    h.runFor(21);
    mock.server().clearRequests();
    TavriEventProgress::UpdateScore("e1", 700);
    auto r = first("/api/sdk/ranking/updatescore");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->method, "POST");
    EXPECT_EQ(r->target, "/api/sdk/ranking/updatescore?rankingType=2");
    EXPECT_EQ(r->body, R"({"eventId":"e1","score":700})");
}

TEST_F(ServiceEndpoints, EachServiceReadsItsOwnDomain) {
    DomainConfig d;
    d.sso = "http://sso";
    d.tavriProd = "http://main";
    d.game = "http://game";
    d.storage = "http://storage";
    d.tavriAnalytic = "http://events";
    d.tavriSessionTime = "http://session";
    d.ads = "http://ads";
    d.tavriDev = "http://dev";
    client->domains().SetDomain(d);
    client->SetEnvironment(Environment::Production);
    EXPECT_EQ(TavriApp::GetUpdateUrl(*client), "http://main/api/app/getUpdate");
    EXPECT_EQ(TavriTester::CheckMaxInfoUrl(*client), "http://main/api/tester/check/max");
    EXPECT_EQ(TavriUser::PropertyUrl(*client), "http://main/api/user/set");
    EXPECT_EQ(TavriStorage::SetDataUrl(*client), "http://storage/api/storage/set/data");
    EXPECT_EQ(TavriNotificationData::ClaimManyNotificationDataUrl(*client), "http://main/api/user/notification/claims");
    EXPECT_EQ(TavriRanking::Url(*client, "/api/leaderboard/global"), "http://game/api/leaderboard/global");
    client->SetEnvironment(Environment::Development);
    EXPECT_EQ(TavriStorage::SetDataUrl(*client), "http://dev/api/storage/set/data");
    EXPECT_EQ(TavriRanking::Url(*client, "/x"), "http://dev/x");
}
