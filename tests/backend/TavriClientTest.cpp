#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include <msgpack.hpp>

#include "BackendFixture.h"
#include "backend/analytics/EventQueue.h"
#include "backend/Utils.h"
#include "engine/device/Network.h"

using namespace backend;
using namespace backend_test;
using testing_support::MockBackend;
using testing_support::MockLoginAnswer;

namespace {

class ClientFlow : public BackendFixture {
protected:
    std::vector<ConfigResponse> configs;
    int onSuccessCalls = 0;

    void SetUp() override { createClient(); }
    void fetchConfig(const std::string& deviceId = "") {
        client->OnGetConfig.add([this](const ConfigResponse& c) { configs.push_back(c); });
        client->GetConfig([this](const ConfigResponse&) { ++onSuccessCalls; }, deviceId);
        ASSERT_TRUE(waitFor([&] { return onSuccessCalls > 0; }));
    }
    size_t logins() const { return mock.count(MockBackend::kLoginPath); }
};

}  // namespace

TEST_F(ClientFlow, ConfigurationRequestHasTheExactPathQueryAndHeaders) {
    mock.answer("GET", MockBackend::kConfigPath, MockBackend::json(200, R"({"environment":0,"data":"{}"})"));
    fetchConfig("dev 1&x=2");
    auto r = mock.requests(MockBackend::kConfigPath).at(0);
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.params.size(), 4u);
    EXPECT_EQ(r.param("appId"), "app1");
    EXPECT_EQ(r.param("deviceId"), "dev 1&x=2");  // percent-encoded on the way
    EXPECT_EQ(r.param("platform"), "1");
    EXPECT_EQ(r.param("keyhash"), "kh1");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("PackageName"), engine::Device::get().info().applicationId);
    EXPECT_EQ(r.header("Authorization"), "");
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].data.value_or("-"), "{}");
    EXPECT_EQ(onSuccessCalls, 1);
    ASSERT_TRUE(client->GetCurrentConfig());
}

TEST_F(ClientFlow, ConfigurationAppliesEnvironmentDomainsAndIntervals) {
    auto dev = mock.base();
    mock.answer("GET", MockBackend::kConfigPath,
                MockBackend::json(200, R"({"environment":1,"domains":{"tavriDev":")" + dev + R"(","game":"http://g"},"backgroundInterval":700,"backgroundIntervalMax":900})"));
    fetchConfig();
    EXPECT_EQ(client->GetEnvironment(), Environment::Development);
    EXPECT_EQ(client->GetBackgroundInterval(), 700);
    EXPECT_EQ(client->GetBackgroundIntervalMax(), 900);
    EXPECT_EQ(client->domains().stored().game, "http://g");
    EXPECT_EQ(client->domains().domainStorage(), dev);
    EXPECT_EQ(client->domains().domainSSO(), dev);
}

TEST_F(ClientFlow, ConfigurationWithoutDomainsKeepsTheBuiltInOnes) {
    mock.answer("GET", MockBackend::kConfigPath, MockBackend::json(200, "{}"));
    fetchConfig();
    EXPECT_EQ(client->GetEnvironment(), Environment::Production);
    EXPECT_EQ(client->GetBackgroundInterval(), 2000);
    EXPECT_EQ(client->GetBackgroundIntervalMax(), 5000);
    client->SetEnvironment(Environment::Production);
    EXPECT_EQ(client->domains().domainSSO(), mock.base());
    EXPECT_EQ(client->domains().domainStorage(), mock.base());
}

TEST_F(ClientFlow, FailedFetchesApplyTheDefaultConfigurationOnce) {
    h.expectError("x");
    h.expectError("Failed to TavriSerializer Deserialize N7backend14ConfigResponseE error: [json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '<'");
    struct Case { const char* name; testing_support::ScriptedAnswer answer; };
    for (auto& c : std::vector<Case>{{"server error", MockBackend::json(500, R"({"Message":"x"})")},
                                     {"empty", MockBackend::json(200, "")},
                                     {"not json", MockBackend::json(200, "<html>")}}) {
        configs.clear();
        onSuccessCalls = 0;
        client->OnGetConfig.clear();
        client->SetEnvironment(Environment::Development);
        mock.answer("GET", MockBackend::kConfigPath, c.answer);
        fetchConfig();
        ASSERT_EQ(configs.size(), 1u) << c.name;
        EXPECT_EQ(onSuccessCalls, 1) << c.name;
        EXPECT_FALSE(configs[0].data) << c.name;
        EXPECT_EQ(client->GetEnvironment(), Environment::Production) << c.name;
        EXPECT_EQ(client->GetBackgroundInterval(), 5000) << c.name;  // copied only from a good answer
    }
    EXPECT_TRUE(h.log().contains("GetConfig Error2: Response result is null or empty"));
    EXPECT_TRUE(h.log().contains("GetConfig Error2: Failed to deserialize ConfigResponse"));
}

TEST_F(ClientFlow, NoNetworkGivesTheDefaultConfigurationAtOnce) {
    engine::Network::get().setReachability(engine::NetworkReachability::NotReachable);
    client->OnGetConfig.add([this](const ConfigResponse& c) { configs.push_back(c); });
    client->GetConfig([this](const ConfigResponse&) { ++onSuccessCalls; });
    EXPECT_EQ(onSuccessCalls, 1);
    EXPECT_EQ(configs.size(), 1u);
    EXPECT_EQ(mock.count(), 0u);
}

TEST_F(ClientFlow, AThrowingListenerKeepsTheGoodConfiguration) {
    mock.answer("GET", MockBackend::kConfigPath, MockBackend::json(200, R"({"environment":1,"data":"good"})"));
    client->OnGetConfig.add([](const ConfigResponse&) { throw std::runtime_error("listener failed"); });
    fetchConfig();
    EXPECT_EQ(onSuccessCalls, 1);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(client->GetCurrentConfig()->data.value_or(""), "good");
    EXPECT_EQ(client->GetEnvironment(), Environment::Development);
    EXPECT_TRUE(h.log().contains("listener failed"));
}

TEST_F(ClientFlow, LoginBodyIsTheMessagePackRecord) {
    knownCountry("VN");
    client->SetUserClassify("c3");
    client->SetInstallChannel("store");
    mock.answer("POST", MockBackend::kLoginPath, MockBackend::login({}));
    client->Init();
    ASSERT_TRUE(waitFor([&] { return client->IsLoggedIn(); }));
    auto r = mock.requests(MockBackend::kLoginPath).at(0);
    EXPECT_EQ(r.header("Content-Type"), "application/x-msgpack");
    EXPECT_EQ(r.header("Authorization"), "");
    auto handle = msgpack::unpack(r.body.data(), r.body.size());
    const auto& o = handle.get();
    ASSERT_EQ(o.type, msgpack::type::ARRAY);
    ASSERT_EQ(o.via.array.size, 18u);
    auto s = [&](int i) { return o.via.array.ptr[i].as<std::string>(); };
    const auto& dev = engine::Device::get().info();
    EXPECT_EQ(s(0), "app1");
    EXPECT_EQ(s(1), dev.uniqueId);
    EXPECT_EQ(s(2), dev.version);
    EXPECT_EQ(o.via.array.ptr[3].as<int>(), 1);
    EXPECT_EQ(s(4), dev.applicationId);
    EXPECT_EQ(s(5), "1.2.4.9");
    EXPECT_EQ(s(13), "c3");
    EXPECT_EQ(o.via.array.ptr[14].as<int64_t>(), Utils::ToTicks(h.wall().utcNow()));
    EXPECT_EQ(s(15), "VN");
    EXPECT_EQ(s(16), "store");
    EXPECT_EQ(s(17), "0");
    EXPECT_EQ(mock.count(MockBackend::kGeoPath), 0u);  // a stored country skips the lookup
}

TEST_F(ClientFlow, LoginResponseIsApplied) {
    h.expectError("Exception in a listener of OnLoginSuccess: bad listener");
    h.log().clear();
    MockLoginAnswer a;
    a.accessToken = "se cr et";
    a.utcTime = Utils::ToTicks(h.wall().utcNow()) + 120 * 10000000LL;
    a.userId = "u9";
    a.logBatchSize = 25;
    a.delaySendTimePlay = 0;
    a.isNew = true;
    a.allowTracking = true;
    a.createdAt = 640290528000000000LL;
    int successes = 0;
    client->OnLoginSuccess.add([&] { ++successes; });
    client->OnLoginSuccess.add([] { throw std::runtime_error("bad listener"); });
    client->OnLoginSuccess.add([&] { ++successes; });
    login(a);
    EXPECT_EQ(client->GetAccessToken(), "secret");
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(client->UserId, "u9");
    EXPECT_TRUE(client->IsNewUser);
    EXPECT_TRUE(client->IsAllowTracking);
    EXPECT_EQ(client->constants().LogBatchSize(), 25);
    EXPECT_EQ(client->constants().DelaySendTimePlay(), 0);
    EXPECT_EQ(client->constants().DelayTimeSendScore(), 20);
    EXPECT_NEAR(client->GetDiffSecondWithServer(), 120, 1e-6);
    EXPECT_EQ(client->GetInstallDate().value(), Utils::FromTicks(640290528000000000LL));
    EXPECT_TRUE(h.log().contains("Tavri Environment: Production"));
}

// An install date the clock cannot hold (ticks of a hostile answer) is held at the clock's end and a
// server time a century away is not taken; ticks inside the clock's range convert as before.
TEST_F(ClientFlow, AnInstallDateAndAServerTimeBeyondTheClocksRange) {
    h.expectError("Tavri: the server's time lies ");
    MockLoginAnswer a;
    a.createdAt = std::numeric_limits<int64_t>::max();
    a.utcTime = std::numeric_limits<int64_t>::max();
    login(a);
    const auto latest = engine::SystemTime(
        std::chrono::duration_cast<engine::SystemTime::duration>(
            std::chrono::duration_cast<std::chrono::microseconds>(engine::SystemTime::duration::max())));
    EXPECT_EQ(client->GetInstallDate().value(), latest);
    EXPECT_EQ(client->GetDiffSecondWithServer(), 0);  // no server time the clock could hold: the local one stays
    EXPECT_EQ(client->GetServerUtcTime(), h.wall().utcNow());
    EXPECT_EQ(Utils::FromTicks(std::numeric_limits<int64_t>::min()),
              engine::SystemTime(std::chrono::duration_cast<engine::SystemTime::duration>(
                  std::chrono::duration_cast<std::chrono::microseconds>(engine::SystemTime::duration::min()))));
    for (int64_t ticks : {640290528000000000LL, 621355968000000000LL, 639000000000000000LL})
        EXPECT_EQ(Utils::ToTicks(Utils::FromTicks(ticks)) / 10, ticks / 10) << ticks;
}

TEST_F(ClientFlow, TokenIsSentAsBearerAndNeverLogged) {
    h.log().clear();
    MockLoginAnswer a;
    a.accessToken = "tok-very-secret";
    login(a);
    mock.answer("GET", "/api/user", MockBackend::json(200, "{}"));
    bool done = false;
    client->SendRequest<std::string>(RequestInfo(mock.url("/api/user"), "GET"), [&](std::optional<std::string>) { done = true; }, {}, true);
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(mock.requests("/api/user").at(0).header("Authorization"), "Bearer tok-very-secret");
    ASSERT_FALSE(h.log().lines().empty());
    for (const auto& line : h.log().lines()) EXPECT_EQ(line.text.find("tok-very-secret"), std::string::npos) << line.text;
}

TEST_F(ClientFlow, ServerUnavailableGivesExactlyTenAttemptsTenSecondsApart) {
    h.expectError("HTTP/1.1 503");
    knownCountry();
    mock.answer("POST", MockBackend::kLoginPath, MockBackend::json(503, ""));
    int saved = 0;
    client->hooks().saveFailedLogin = [&](const std::string&, const LoginInfo&) { ++saved; };
    client->Init();
    for (int attempt = 1; attempt <= 10; ++attempt) {
        ASSERT_TRUE(waitFor([&] { return errors.size() == static_cast<size_t>(attempt); })) << attempt;
        EXPECT_EQ(errors.back().code, 503);
        EXPECT_EQ(client->RetryCount(), 10 - attempt);
        if (attempt == 10) break;
        // Ten seconds from the failure being heard, however late in a frame its answer came.
        const double failedAt = errors.back().gameTime;
        auto runTo = [&](double t) { ASSERT_TRUE(h.runUntil([&] { return engine::Time::time() >= t; }, 20)); };
        runTo(failedAt + 9.9);
        EXPECT_EQ(client->RetryCount(), 10 - attempt) << "too early at " << attempt;
        runTo(failedAt + 10.1);
        EXPECT_EQ(client->RetryCount(), 9 - attempt) << "late at " << attempt;
    }
    h.runFor(60);
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(logins(), 10u);
    EXPECT_EQ(saved, 10);
    EXPECT_FALSE(client->IsLoggedIn());
}

TEST_F(ClientFlow, AServerErrorOnLoginStopsTheAttempts) {
    h.expectError("HTTP/1.1 500");
    knownCountry();
    mock.answer("POST", MockBackend::kLoginPath, MockBackend::json(500, ""));
    client->Init();
    ASSERT_TRUE(waitFor([&] { return errors.size() == 1; }));
    EXPECT_EQ(client->RetryCount(), 0);
    h.runFor(35);
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(logins(), 1u);
    // A new Init starts again.
    mock.answer("POST", MockBackend::kLoginPath, MockBackend::login({}));
    client->Init();
    ASSERT_TRUE(waitFor([&] { return client->IsLoggedIn(); }));
    EXPECT_EQ(logins(), 2u);
}

TEST_F(ClientFlow, NoNetworkLoginGives504AndRetries) {
    knownCountry();
    engine::Network::get().setReachability(engine::NetworkReachability::NotReachable);
    client->Init();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, 504);
    h.runFor(10.1);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(mock.count(), 0u);
}

TEST_F(ClientFlow, EmptyOrUndecodableLoginAnswersRetryAfterTenSeconds) {
    knownCountry();
    MockLoginAnswer empty;
    empty.accessToken = "";
    mock.script("POST", MockBackend::kLoginPath,
                {MockBackend::login(empty), MockBackend::json(200, R"({"accessToken":"x"})"), MockBackend::login({})});
    client->Init();
    ASSERT_TRUE(waitFor([&] { return logins() == 1 && !client->IsLoggedIn() && client->isInvoking("Login"); }));
    h.runFor(10.1);
    ASSERT_TRUE(waitFor([&] { return logins() == 2 && client->isInvoking("Login"); }));
    EXPECT_TRUE(h.log().contains("Failed to TavriSerializer Deserialize backend::LoginResponse"));
    h.runFor(10.1);
    ASSERT_TRUE(waitFor([&] { return client->IsLoggedIn(); }));
    EXPECT_EQ(logins(), 3u);
}

TEST_F(ClientFlow, CountryLookupFillsAndStoresTheCode) {
    mock.answer("GET", MockBackend::kGeoPath, MockBackend::json(200, R"({"country":"JP"})"));
    mock.answer("POST", MockBackend::kLoginPath, MockBackend::login({}));
    client->Init();
    ASSERT_TRUE(waitFor([&] { return client->IsLoggedIn(); }));
    EXPECT_EQ(engine::Prefs::get().getString("CountryCode"), "JP");
    auto body = mock.requests(MockBackend::kLoginPath).at(0).body;
    auto handle = msgpack::unpack(body.data(), body.size());
    EXPECT_EQ(handle.get().via.array.ptr[15].as<std::string>(), "JP");
}

TEST_F(ClientFlow, FailedCountryLookupSendsAnEmptyCodeAndLooksAgainNextTime) {
    h.expectError("HTTP/1.1 500");
    mock.answer("GET", MockBackend::kGeoPath, MockBackend::json(500, ""));
    mock.script("POST", MockBackend::kLoginPath, {MockBackend::json(500, ""), MockBackend::login({})});
    client->Init();
    ASSERT_TRUE(waitFor([&] { return errors.size() == 1; }));
    EXPECT_TRUE(h.log().contains("GetCountryCode Error: "));
    EXPECT_EQ(engine::Prefs::get().getString("CountryCode", "none"), "");
    EXPECT_TRUE(h.log().contains("Fail to login: 500"));
    EXPECT_GT(client->RetryCount(), 0);  // a 500 after a lookup does not end the attempts
    h.runFor(10.1);
    ASSERT_TRUE(waitFor([&] { return client->IsLoggedIn(); }));
    EXPECT_EQ(mock.count(MockBackend::kGeoPath), 2u);
}

TEST_F(ClientFlow, ReloginAfterAsyncUnauthorizedBacksOff) {
    h.expectError("HTTP/1.1 503");
    login();
    mock.answer("GET", "/api/u", MockBackend::json(401, ""));
    mock.answer("POST", MockBackend::kLoginPath, MockBackend::json(503, ""));
    auto t = client->SendRequestAsync(RequestInfo(mock.url("/api/u"), "GET"));
    ASSERT_TRUE(waitFor([&] { return t.done(); }));
    ASSERT_TRUE(client->ShouldRelogin());
    // Each refused relogin waits longer: over 20 s of real time only a handful are sent.
    for (int i = 0; i < 200; ++i) {
        h.runFor(0.1);
        size_t before = logins();
        h.waitFor([&] { return logins() > before || errors.empty(); }, 0.01);
    }
    ASSERT_TRUE(h.settle());
    size_t relogins = logins() - 1;
    EXPECT_GE(relogins, 3u);
    EXPECT_LE(relogins, 6u);
    mock.answer("POST", MockBackend::kLoginPath, MockBackend::login({}));
    h.runFor(40);
    ASSERT_TRUE(waitFor([&] { return client->IsLoggedIn() && !client->ShouldRelogin(); }));
}

TEST_F(ClientFlow, UserClassifyIsSetOnlyOnce) {
    client->SetUserClassify("a");
    client->SetUserClassify("b");
    EXPECT_TRUE(h.log().contains("UserClassify is set only once"));
    EXPECT_EQ(client->GetLoginInfo().userClassify, "a");
}

TEST_F(ClientFlow, InstallChannelAndCampaignComeFromPreferences) {
    EXPECT_EQ(client->GetInstallChannel(), "");
    engine::Prefs::get().setString("tavri_ua_campaign", "camp");
    EXPECT_EQ(client->GetUACampaign(), "camp");
    std::vector<std::string> reported;
    client->hooks().updateUATracking = [&](const std::string& ch, const std::string& camp, const std::string&) {
        reported.push_back(ch + "/" + camp);
    };
    client->SetUATracking("ch1", "");
    EXPECT_TRUE(reported.empty());  // not logged in
    EXPECT_EQ(engine::Prefs::get().getString("tavri_install_channel"), "ch1");
    login();
    client->SetUATracking("ch2", "c2");
    EXPECT_EQ(reported, (std::vector<std::string>{"ch2/c2"}));
    EXPECT_EQ(client->GetInstallChannel(), "ch2");
    client->SetInstallChannel("");
    EXPECT_EQ(client->GetInstallChannel(), "ch2");
}

TEST_F(ClientFlow, AttributionIdTries) {
    std::vector<std::string> props;
    client->hooks().setUserProperty = [&](const std::string& k, const std::string& v) { props.push_back(k + "=" + v); };
    // Known before login: the try ends without the property and without a retry.
    client->SetFunctionGetAdjustId(std::function<std::string()>([] { return std::string("adj1"); }));
    h.runFor(30.1);
    EXPECT_TRUE(props.empty());
    EXPECT_FALSE(client->isInvoking("InvokeGetAdjustId"));
    EXPECT_EQ(client->GetTavriId(), "adj1");

    // An empty id is retried every 30 s, at most five more times.
    int calls = 0;
    client->SetFunctionGetAdjustId(std::function<std::string()>([&] { ++calls; return std::string(); }));
    h.runFor(30 * 8);
    EXPECT_EQ(calls, 6);
}

TEST_F(ClientFlow, AsyncAttributionIdSetsThePropertyWhenLoggedIn) {
    login();
    std::vector<std::string> props;
    client->hooks().setUserProperty = [&](const std::string& k, const std::string& v) { props.push_back(k + "=" + v); };
    std::function<void(const std::string&)> pending;
    client->SetFunctionGetAdjustId(std::function<void(std::function<void(const std::string&)>)>(
        [&](std::function<void(const std::string&)> cb) { pending = std::move(cb); }));
    h.runFor(30.1);
    ASSERT_TRUE(pending);
    pending("adid-7");
    EXPECT_EQ(props, (std::vector<std::string>{"tavriid=adid-7"}));
    EXPECT_EQ(client->GetTavriId(), "adid-7");
}

TEST_F(ClientFlow, WaitForLoginSucceedsOrTimesOutInGameTime) {
    int ok = 0, late = 0;
    client->WaitForLogin([&] { ++ok; }, 5, [&] { ++late; });
    engine::Time::setTimeScale(0);
    h.runFor(20);
    EXPECT_EQ(late, 0);  // paused game time never times out
    engine::Time::setTimeScale(1);
    h.runFor(5.1);
    EXPECT_EQ(late, 1);
    client->WaitForLogin([&] { ++ok; }, 180, [&] { ++late; });
    login();
    h.step();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(late, 1);
}

// Waits end in the order they began; each counts game time from the frame after its own, a callback
// may begin another wait, and one that throws stops none of the others.
TEST_F(ClientFlow, LoginWaitsEndInTheOrderTheyBeganEachOnItsOwnTime) {
    std::vector<std::string> ended;
    auto note = [&](std::string what) { return [&ended, what] { ended.push_back(what); }; };
    client->WaitForLogin(note("a in"), 2 * h.kFrame - 1e-9, note("a late"));
    h.step();
    client->WaitForLogin(note("b in"), h.kFrame / 2, note("b late"));
    client->WaitForLogin(note("c in"), 0, note("c late"));  // no time at all: ends at once
    EXPECT_EQ(ended, (std::vector<std::string>{"c late"}));
    h.step();  // a has waited two frames, b one
    EXPECT_EQ(ended, (std::vector<std::string>{"c late", "a late", "b late"}));

    ended.clear();
    client->WaitForLogin([] { throw std::runtime_error("boom"); }, 60);
    client->WaitForLogin(
        [&] {
            ended.push_back("d in");
            client->WaitForLogin(note("e in"), 60);  // already logged in: at once
        },
        60);
    client->WaitForLogin(note("f in"), 60, note("f late"));
    h.step();
    EXPECT_TRUE(ended.empty());
    login();
    h.step();
    EXPECT_EQ(ended, (std::vector<std::string>{"d in", "e in", "f in"}));
    EXPECT_TRUE(h.log().contains("boom"));
    client->WaitForLogin(note("g in"), 60);
    EXPECT_EQ(ended.back(), "g in");
}

TEST_F(ClientFlow, TimeCountFollowsRealTime) {
    engine::Time::setTimeScale(0);
    h.runFor(3.05);
    EXPECT_EQ(client->TimeCount, 3);
}

TEST_F(ClientFlow, PlayTimeReportsFollowTheFixedStep) {
    std::vector<double> reports;
    client->hooks().reportTimePlay = [&](double s) { reports.push_back(s); };
    h.runFor(40);
    EXPECT_TRUE(reports.empty());  // off while the delay is 0
    EXPECT_NEAR(client->TimeSendScore(), 40, 0.05);
    client->constants().SetDelaySendTimePlay(30);
    h.runFor(61);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(reports[0], 30, 0.05);
}

TEST_F(ClientFlow, EverySceneLoadIsCountedOnce) {
    h.expectError("Scene 'Broken' failed to build: no layout");
    EventQueue::Shared().Clear();
    h.engine().registerScene("Splash", [](engine::Scene& s) { s.createObject("Canvas"); });
    h.engine().registerScene("Broken", [](engine::Scene&) { throw std::runtime_error("no layout"); });
    for (const char* name : {"Splash", "Broken", "Splash"}) {
        SCOPED_TRACE(name);
        auto op = h.engine().loadSceneAsync(name, engine::LoadSceneMode::Additive);
        ASSERT_TRUE(h.runUntil([&] { return op->isDone; }, 1.0));
    }
    std::vector<std::string> counted;
    while (auto e = EventQueue::Shared().TryDequeue()) {
        if (*e->eventName != "counter_log") continue;
        std::string type, scene;
        for (auto& p : *e->parameters) {
            if (*p.name == "counterType") type = *p.value;
            if (*p.name == "Splash" || *p.name == "Broken") scene = *p.name + "=" + *p.value;
        }
        EXPECT_EQ(type, "scene_active");
        counted.push_back(scene);
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"Splash=1", "Splash=1"}));  // a scene that failed to build is not counted
}
