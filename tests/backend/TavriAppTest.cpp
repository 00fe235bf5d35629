/*
 * Runs the app, tester, user and game service calls against a scripted backend and checks which
 * callback fires, with which code and text. Three states are covered: a logged-in client, a client
 * that has not logged in, and no client at all. A table row scripts the answer for a path, makes
 * the call and waits for a callback, then settles where a surplus or later one matters. Reports
 * handed to the client have no callback, so those tests watch the requests that reach the server.
 */
#include <gtest/gtest.h>

#include <set>

#include "ServiceFixture.h"
#include "backend/config/TavriApp.h"
#include "backend/game/TavriEventProgress.h"
#include "backend/game/TavriLeaderboard.h"
#include "backend/game/TavriNotificationData.h"
#include "backend/user/TavriStorage.h"
#include "backend/config/TavriTester.h"
#include "backend/user/TavriUser.h"

using namespace backend;
using namespace backend_test;
using testing_support::MockBackend;
using testing_support::ScriptedAnswer;

namespace {
// Adds nothing to ServiceFixture; it only gives these tests a suite name of their own.
class AppServices : public ServiceFixture {};
}  // namespace

TEST_F(AppServices, SdkReportSucceedsOnlyOnTheAnswerOne) {
    h.expectError("boom");
    // A code of 0 with empty text stands for an error callback that did not run, because f then
    // keeps its defaults. A body other than "1" is a failure even with status 200, and that status
    // is the code passed on.
    struct Case { const char* name; ScriptedAnswer answer; bool success; int64_t code; std::string text; };
    std::vector<Case> cases = {{"one", MockBackend::text(200, "1"), true, 0, ""},
                               {"zero", MockBackend::text(200, "0"), false, 200, ""},
                               {"empty", MockBackend::text(200, ""), false, 200, ""},
                               {"server error", MockBackend::json(500, R"({"Message":"boom"})"), false, 500, "boom"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        mock.answer("POST", kSdkInfoPath, c.answer);
        bool success = false;
        Failure f;
        TavriApp::SetSdkInfo({SdkInfo("x", "1", {})}, [&] { success = true; }, [&](int64_t code, const std::string& text) { f = {code, text, true}; });
        // Waiting for either callback lets a row with the wrong outcome fail on the comparisons
        // below instead of running into the time limit.
        ASSERT_TRUE(waitFor([&] { return success || f.called; }));
        EXPECT_EQ(success, c.success);
        EXPECT_EQ(f.code, c.code);
        EXPECT_EQ(f.text, c.text);
    }
}

TEST_F(AppServices, ThrowingSuccessCallbackIsReportedWithCode200) {
    h.expectError("Exception: bad listener");
    Failure f;
    // The request itself went well, so the exception from the success handler reaches the error
    // callback with the HTTP status 200 and the text of the exception.
    TavriApp::SetSdkInfo({SdkInfo("x", "1", {})}, [] { throw std::runtime_error("bad listener"); },
                         [&](int64_t code, const std::string& text) { f = {code, text, true}; });
    ASSERT_TRUE(waitFor([&] { return f.called; }));
    EXPECT_EQ(f.code, 200);
    EXPECT_EQ(f.text, "bad listener");
}

TEST_F(AppServices, UpdateCheckAnswers) {
    h.expectError("Exception: UpdateInfo: not a JSON object");
    h.expectError("Exception: [json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '<'");
    struct Case { const char* name; ScriptedAnswer answer; const char* outcome; int force; std::string message; };
    // An object means an update, and a key it lacks keeps its default, as forceUpdate does with 0.
    // An empty body means there is no update. An array or text that is not JSON is an error
    // although the status is 200.
    std::vector<Case> cases = {
        {"update", MockBackend::json(200, R"({"forceUpdate":1,"version":"2.0","message":"new","link":"l"})"), "update", 1, "new"},
        {"optional, missing keys", MockBackend::json(200, R"({"message":"m"})"), "update", 0, "m"},
        {"nothing", MockBackend::json(200, ""), "nothing", 0, ""},
        {"unreadable", MockBackend::json(200, "[1,2]"), "error", 0, ""},
        {"not json", MockBackend::text(200, "<html>"), "error", 0, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        mock.answer("POST", "/api/app/getUpdate", c.answer);
        // The callbacks append their names instead of assigning them. Should two of them run, the
        // result would read like "updateerror" and match no row; settling gives the second one
        // time to come.
        std::string outcome;
        UpdateInfo got;
        Failure f;
        TavriApp::GetUpdate(
            "en", [&](const UpdateInfo& u) { outcome += "update"; got = u; }, [&] { outcome += "nothing"; },
            [&](int64_t code, const std::string& text) { outcome += "error"; f = {code, text, true}; });
        ASSERT_TRUE(waitFor([&] { return !outcome.empty(); }));
        settle();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(got.forceUpdate, c.force);
        EXPECT_EQ(got.message, c.message);
        if (f.called) {
            // Both unreadable answers keep the HTTP status as their code. Their texts differ, so
            // only the presence of a text is checked.
            EXPECT_EQ(f.code, 200);
            EXPECT_FALSE(f.text.empty());
        }
    }
}

TEST_F(AppServices, MaxAdUnitIdsAnswers) {
    h.expectError("down");
    using Ids = TavriApp::MaxAdUnitIds;
    using F = MAXInfo::MAXAdFormat;
    struct Case { const char* name; ScriptedAnswer answer; Ids ids; int64_t errorCode; bool logged; };
    // A key may be a format name or its number, so "1" is read as Banner. An answer of the wrong
    // shape or with an unknown format gives an empty map and a log entry, but no error callback;
    // in this table only the status 500 leads to one.
    std::vector<Case> cases = {
        {"names", MockBackend::json(200, R"({"Rewarded":["r1"],"Interstitial":["i1","i2"]})"), {{F::Rewarded, {"r1"}}, {F::Interstitial, {"i1", "i2"}}}, 0, false},
        {"numbers", MockBackend::json(200, R"({"1":["b1"]})"), {{F::Banner, {"b1"}}}, 0, false},
        {"array", MockBackend::json(200, "[]"), {}, 0, true},
        {"unknown format", MockBackend::json(200, R"({"Video":["v"]})"), {}, 0, true},
        {"empty", MockBackend::json(200, ""), {}, 0, false},
        {"server error", MockBackend::json(500, R"({"Message":"down"})"), {}, 500, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        mock.answer("GET", "/api/app/get-max-adunit-ids", c.answer);
        // The log is searched at the end of each row. Without clearing it, the entry from the
        // unknown format would make the empty answer look logged as well.
        h.log().clear();
        std::vector<std::string> order;
        Ids got;
        int64_t code = 0;
        TavriApp::GetMaxAdUnitIds([&](const Ids& ids) { order.push_back("response"); got = ids; },
                                  [&](int64_t cd, const std::string&) { order.push_back("error"); code = cd; });
        ASSERT_TRUE(waitFor([&] { return !order.empty(); }));
        // The wait ends with the first callback. Settling lets an error that follows the response
        // arrive before the order is compared.
        settle();
        EXPECT_EQ(got, c.ids);
        EXPECT_EQ(code, c.errorCode);
        std::vector<std::string> expected{"response"};
        // On a server error the response callback still runs first, with an empty map, and the
        // error callback comes second. An empty map alone therefore does not tell a caller what
        // went wrong.
        if (c.errorCode) expected.push_back("error");
        EXPECT_EQ(order, expected);
        EXPECT_EQ(h.log().contains("Exception: "), c.logged);
    }
}

TEST_F(AppServices, TesterCheckAnswersTheSuccessCallbackWithTheText) {
    mock.answer("POST", "/api/tester/check/facebook", MockBackend::text(200, "ok"));
    std::string answer;
    TavriTester::SendFacebookInfo(FacebookInfo("a", "b"), [&](const std::string& text) { answer = text; });
    // A non-empty text is the sign that the callback ran, so the scripted body must not be empty.
    ASSERT_TRUE(waitFor([&] { return !answer.empty(); }));
    EXPECT_EQ(answer, "ok");
}

TEST_F(AppServices, ClientReportsRunTheTesterCheckThenTheSdkReport) {
    client->SetMAXInfo(MAXInfo("k", "12.0", {}));
    client->SetAdmobInfo(AdmobInfo("ca", {}), "9.1", AnyMap{{"x", true}});
    // The two reports travel on their own transfers, so they may reach the server in either order.
    ASSERT_TRUE(waitFor([&] {
        return mock.count(kSdkInfoPath) >= 2 && mock.count("/api/tester/check/max") >= 1 &&
               mock.count("/api/tester/check/admob") >= 1;
    }));
    // A multiset ignores the order of arrival but still notices a body that was sent twice.
    std::multiset<std::string> bodies;
    for (auto& r : mock.requests(kSdkInfoPath)) bodies.insert(r.body);
    EXPECT_EQ(bodies, (std::multiset<std::string>{R"([{"name":"maxSdk","version":"12.0","otherData":{}}])",
                                                  R"([{"name":"admobSdk","version":"9.1","otherData":{"x":true}}])"}));
    // The wait is content with one or more checks, so the exact number is tested separately here.
    EXPECT_EQ(mock.count("/api/tester/check/max"), 1u);
    EXPECT_EQ(mock.count("/api/tester/check/admob"), 1u);
}

// Creates the client and stops there, so the calls below meet a client that exists but has no
// login.
class AppServicesLoggedOut : public BackendFixture {
protected:
    void SetUp() override {
        createClient();
    }
};

TEST_F(AppServicesLoggedOut, TesterCheckBeforeLoginIsSeenOnlyByApiErrorListeners) {
    bool called = false;
    TavriTester::SendMaxInfo(MAXInfo("k", "1", {}), [&](const std::string&) { called = true; });
    // One engine step is enough because no server is involved: the client raises the 403 itself,
    // as the request count of zero confirms.
    h.step();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, 403);
    EXPECT_EQ(errors[0].text, "Tavri is not Init");
    EXPECT_FALSE(called);
    EXPECT_EQ(mock.count("/api/tester/check/max"), 0u);
}

TEST_F(AppServicesLoggedOut, ReportsWithoutLoginAreDroppedAfter180Seconds) {
    client->SendSdkInfo("x", "1");
    client->SetAdjustInfo(AdjustInfo("k", "sandbox", "1"));
    // Runs just past the limit while there is still no login. The login is scripted only
    // afterwards, so the two reports made above must already be given up when it succeeds.
    h.runFor(181);
    mock.answer("POST", "/api/auth/sdk/login", MockBackend::login({}));
    knownCountry();
    client->Init();
    ASSERT_TRUE(waitFor([&] { return client->IsLoggedIn(); }));
    // Waiting for two SDK reports and then settling gives a report that had survived time to go
    // out. Checking right after the login could pass too early.
    ASSERT_TRUE(waitFor([&] { return mock.count("/api/app/setSDKInfo") >= 2; }));
    ASSERT_TRUE(h.settle());
    // The search text includes the quotes, so it finds the name as a complete JSON string and not
    // a letter x inside another word.
    for (auto& r : mock.requests("/api/app/setSDKInfo")) EXPECT_EQ(r.body.find("\"x\""), std::string::npos) << r.body;
    EXPECT_EQ(mock.count("/api/tester/check/adjust"), 0u);
}

TEST(ServicesWithoutClient, DoNothingOrReportTheMissingClient) {
    testing_support::EngineHarness h;
    testing_support::MockBackend mock;
    // The test makes sense only without a client, so it stops here if an earlier one is still
    // registered.
    ASSERT_EQ(TavriClient::GetInstance(), nullptr);
    int callbacks = 0;
    // A generic variadic lambda fits the differing callback signatures, so a single counter covers
    // them all.
    auto any = [&](auto&&...) { ++callbacks; };
    TavriApp::SendSdkInfo("x", "1");
    TavriApp::SetSdkInfo({}, any, any);
    TavriApp::GetUpdate("en", any, any, any);
    TavriApp::GetMaxAdUnitIds(any, any);
    TavriTester::SendMaxInfo(MAXInfo(), any);
    TavriUser::SetUserProperties(AnyMap{{"lang", std::string("en")}});
    TavriUser::GetProperties(std::nullopt, any, any);
    TavriUser::UpdateInstallChannel("c", "u", any);
    TavriUser::UpdateUATracking("c", "k", "u", any);
    TavriStorage::SetData("{}");
    TavriStorage::GetDataAll(any, any);
    TavriEventProgress::GetEventData("t", any, any);
    TavriEventProgress::UpdateScore("e", 1);
    TavriEventTimeline::UpdateScoreAndGetLeaderBoard("e", 1, any, any);
    TavriLeaderboard::GetLeaderBoardGlobal(any, any);
    TavriLeaderboard::UpdateScore(1, any, any);
    // Lets simulated time pass so that a callback put off until a later step would be counted too.
    h.runFor(1);
    EXPECT_EQ(callbacks, 0);

    std::vector<std::pair<int64_t, std::string>> reported;
    auto record = [&](int64_t code, const std::string& text) { reported.emplace_back(code, text); };
    // Unlike the calls above, these three do report the missing client. They use code 200, not the
    // 403 of a client without a login, and the engine is not run again before the comparison, so
    // the report has to come during the call itself.
    TavriNotificationData::ClaimNotificationData("a", {}, record);
    TavriNotificationData::ClaimNotificationDatas({"a"}, {}, record);
    TavriUser::SetFcmToken("tok", {}, record);
    using P = std::pair<int64_t, std::string>;
    EXPECT_EQ(reported, (std::vector<P>{{200, "Tavri is not Init"}, {200, "Tavri is not Init"}, {200, "Tavri is null"}}));
    EXPECT_EQ(mock.count(), 0u);
}
