#include <gtest/gtest.h>

#include <msgpack.hpp>

#include "BackendFixture.h"
#include "backend/net/ErrorMessage.h"
#include "engine/device/Network.h"

using namespace backend;
using namespace backend_test;
using testing_support::MockBackend;
using testing_support::ScriptedAnswer;

namespace {

struct Outcome {
    bool done = false;
    bool succeeded = false;
    std::optional<std::string> value;
    int64_t code = 0;
    std::string text;
};

class RequestLayer : public BackendFixture {
protected:
    void SetUp() override { createClient(); }

    std::shared_ptr<Outcome> send(const std::string& path, bool forceAuthen = false, std::optional<int> timeout = {},
                                  const std::string& method = "GET") {
        auto out = std::make_shared<Outcome>();
        client->SendRequest<std::string>(
            RequestInfo(mock.url(path), method),
            [out](std::optional<std::string> v) { out->done = out->succeeded = true; out->value = v; },
            [out](int64_t code, const std::string& text) { out->done = true; out->code = code; out->text = text; }, forceAuthen,
            timeout);
        return out;
    }
    std::shared_ptr<Outcome> sendAndWait(const std::string& path, double seconds = 10) {
        auto out = send(path);
        EXPECT_TRUE(waitFor([&] { return out->done; }, seconds));
        return out;
    }
};

}  // namespace

TEST_F(RequestLayer, GetCarriesContentTypeAndPackageNameButNoAuthorizationBeforeLogin) {
    mock.answer("GET", "/api/x", MockBackend::json(200, "hello"));
    auto out = sendAndWait("/api/x");
    EXPECT_TRUE(out->succeeded);
    EXPECT_EQ(out->value.value_or(""), "hello");
    auto r = mock.requests("/api/x").at(0);
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("PackageName"), engine::Device::get().info().applicationId);
    EXPECT_EQ(r.header("Authorization"), "");
    EXPECT_EQ(r.body, "");
}

TEST_F(RequestLayer, NoNetworkGives504AndLoginRequiredGives403WithoutTraffic) {
    auto loginFirst = send("/api/x", true);
    EXPECT_TRUE(loginFirst->done);  // answered at once, before any frame
    EXPECT_EQ(loginFirst->code, 403);
    EXPECT_EQ(loginFirst->text, "Tavri is not Init");

    engine::Network::get().setReachability(engine::NetworkReachability::NotReachable);
    auto offline = send("/api/x", true);
    EXPECT_EQ(offline->code, 504);
    EXPECT_EQ(offline->text, "Network is not available");
    h.runFor(0.5);
    EXPECT_EQ(mock.count(), 0u);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].code, 403);
    EXPECT_EQ(errors[0].url, mock.url("/api/x"));
    EXPECT_EQ(errors[1].code, 504);
}

TEST_F(RequestLayer, FailedAnswersBecomeCodesAndTexts) {
    h.expectError("boom");
    h.expectError("Failed to TavriSerializer Deserialize N7backend12ErrorMessageE error: [json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '<'");
    h.expectError("HTTP/1.1 404");
    h.expectError("HTTP/1.1 503");
    h.expectError("tea");
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        int64_t code;
        std::string text;  // empty: only the code is checked
    };
    std::vector<Case> cases{
        {"server message", MockBackend::json(500, R"({"Message":"boom"})"), 500, "boom"},
        {"html body", MockBackend::text(404, "<html>missing</html>"), 404, ""},
        {"no body", MockBackend::json(503, ""), 503, ""},
        {"teapot with message", MockBackend::json(418, R"({"Message":"tea"})"), 418, "tea"},
    };
    for (auto& c : cases) {
        mock.answer("GET", "/api/fail", c.answer);
        auto out = sendAndWait("/api/fail");
        EXPECT_FALSE(out->succeeded) << c.name;
        EXPECT_EQ(out->code, c.code) << c.name;
        if (!c.text.empty()) EXPECT_EQ(out->text, c.text) << c.name;
        else EXPECT_FALSE(out->text.empty()) << c.name;
        EXPECT_EQ(errors.back().code, c.code) << c.name;
    }
}

TEST_F(RequestLayer, SuccessWithBadOrEmptyBodyGivesNothing) {
    mock.answer("GET", "/api/cfg", MockBackend::json(200, "<html/>"));
    auto out = std::make_shared<Outcome>();
    client->SendRequest<ErrorMessage>(RequestInfo(mock.url("/api/cfg"), "GET"), [out](std::optional<ErrorMessage> v) {
        out->done = out->succeeded = true;
        out->value = v ? std::optional<std::string>(v->Message) : std::nullopt;
    });
    ASSERT_TRUE(waitFor([&] { return out->done; }));
    EXPECT_TRUE(out->succeeded);
    EXPECT_FALSE(out->value);
    EXPECT_TRUE(h.log().contains("Failed to TavriSerializer Deserialize"));

    mock.answer("GET", "/api/empty", MockBackend::json(204, ""));
    auto empty = sendAndWait("/api/empty");
    EXPECT_TRUE(empty->succeeded);
    EXPECT_FALSE(empty->value);
}

TEST_F(RequestLayer, ClosedPortGivesConnectionError) {
    h.expectError("/api/x failed");
    auto out = std::make_shared<Outcome>();
    client->SendRequest<std::string>(RequestInfo(MockBackend::closedBase() + "/api/x", "GET"), {},
                                     [out](int64_t code, const std::string& text) { out->done = true; out->code = code; out->text = text; });
    ASSERT_TRUE(waitFor([&] { return out->done; }));
    EXPECT_EQ(out->code, 502);
    EXPECT_EQ(out->text, "Connection Error");
}

TEST_F(RequestLayer, AServerThatNeverAnswersTimesOutAsAConnectionError) {
    h.expectError("/api/slow failed");
    mock.answer("GET", "/api/slow", MockBackend::delayed(MockBackend::json(200, "late"), 30));
    auto out = send("/api/slow", false, 1);
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] { return out->done; }, 10));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(out->succeeded);
    EXPECT_EQ(out->code, 502);
    EXPECT_EQ(out->text, "Connection Error");
}

TEST_F(RequestLayer, MaintenanceRaisesOnMaintainAndDropsTheToken) {
    login();
    std::vector<std::string> maintained;
    client->OnMaintain.add([&](const std::string& m) { maintained.push_back(m); });
    mock.script("GET", "/api/m", {MockBackend::json(600, R"({"Message":"down"})"), MockBackend::json(600, ""),
                                  MockBackend::json(200, "ok")});
    auto first = sendAndWait("/api/m");
    EXPECT_EQ(first->code, 600);
    EXPECT_EQ(first->text, "down");
    EXPECT_FALSE(client->IsLoggedIn());
    auto second = sendAndWait("/api/m");
    EXPECT_EQ(second->code, 600);
    EXPECT_EQ(second->text, "");
    EXPECT_EQ(maintained, (std::vector<std::string>{"down", ""}));
    auto third = sendAndWait("/api/m");
    EXPECT_TRUE(third->succeeded);
    EXPECT_EQ(mock.requests("/api/m").at(2).header("Authorization"), "");
    EXPECT_EQ(mock.requests("/api/m").at(0).header("Authorization"), "Bearer token-1");
}

TEST_F(RequestLayer, UnauthorizedClearsTheTokenAndLogsInAgain) {
    login();
    mock.answer("GET", "/api/u", MockBackend::json(401, ""));
    testing_support::MockLoginAnswer second;
    second.accessToken = "token-2";
    mock.answer("POST", MockBackend::kLoginPath, MockBackend::login(second));
    auto out = send("/api/u");
    bool tokenGoneAtCallback = false;
    client->OnApiError.add([&](const std::string&, int64_t code, const std::string&) {
        if (code == 401) tokenGoneAtCallback = !client->IsLoggedIn();
    });
    ASSERT_TRUE(waitFor([&] { return out->done; }));
    EXPECT_EQ(out->code, 401);
    EXPECT_EQ(out->text, "Unauthorized");
    EXPECT_FALSE(tokenGoneAtCallback);  // the callback runs before the token goes
    EXPECT_FALSE(client->IsLoggedIn());
    ASSERT_TRUE(waitFor([&] { return client->GetAccessToken() == "token-2"; }));
    EXPECT_EQ(mock.count(MockBackend::kLoginPath), 2u);
}

TEST_F(RequestLayer, TimeoutArgumentOverridesOnlyFromOneSecond) {
    h.expectError("/api/slow failed");
    mock.answer("GET", "/api/slow", MockBackend::delayed(MockBackend::json(200, "late"), 1.6));
    client->SetRequestTimeOut(1);
    auto withZero = send("/api/slow", false, 0);   // client's 1 s
    auto withThree = send("/api/slow", false, 3);  // 3 s
    ASSERT_TRUE(waitFor([&] { return withZero->done && withThree->done; }, 10));
    EXPECT_EQ(withZero->code, 502);
    EXPECT_TRUE(withThree->succeeded);
    EXPECT_EQ(withThree->value.value_or(""), "late");
}

TEST_F(RequestLayer, AsyncPathAnswersFlagsAndStatuses) {
    h.expectError("/x failed");
    h.expectError("Request failed: Failed to connect to");
    h.expectError("HTTP/1.1 500");
    mock.answer("POST", "/api/a", MockBackend::json(200, "body-text"));
    std::string seen;
    RequestInfo ok(mock.url("/api/a"), "POST", [&](const std::string& text) { seen = text; });
    ok.SetBodyRaw("{\"k\":1}");
    auto t = client->SendRequestAsync(ok);
    ASSERT_TRUE(waitFor([&] { return t.done(); }));
    auto r = t.result();
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(seen, "body-text");
    EXPECT_EQ(mock.requests("/api/a").at(0).header("Content-Type"), "application/json");
    EXPECT_EQ(mock.requests("/api/a").at(0).body, "{\"k\":1}");

    int errorCalls = 0;
    auto needsLogin = client->SendRequestAsync(RequestInfo(mock.url("/api/a"), "POST"), [&] { ++errorCalls; }, true);
    ASSERT_TRUE(needsLogin.done());
    EXPECT_EQ(needsLogin.result().status, 401);

    auto closed = client->SendRequestAsync(RequestInfo(MockBackend::closedBase() + "/x", "GET"), [&] { ++errorCalls; });
    ASSERT_TRUE(waitFor([&] { return closed.done(); }));
    auto c = closed.result();
    EXPECT_FALSE(c.success);
    EXPECT_TRUE(c.transportFailure());  // never taken for a server's 500

    mock.answer("GET", "/api/e", MockBackend::json(500, ""));
    auto server = client->SendRequestAsync(RequestInfo(mock.url("/api/e"), "GET"), [&] { ++errorCalls; });
    ASSERT_TRUE(waitFor([&] { return server.done(); }));
    EXPECT_EQ(server.result().status, 500);
    EXPECT_FALSE(server.result().transportFailure());

    engine::Network::get().setReachability(engine::NetworkReachability::NotReachable);
    auto offline = client->SendRequestAsync(RequestInfo(mock.url("/api/a"), "GET"), [&] { ++errorCalls; });
    ASSERT_TRUE(offline.done());
    EXPECT_EQ(offline.result().status, 502);
    EXPECT_EQ(errorCalls, 4);
}

TEST_F(RequestLayer, AsyncUnauthorizedRequestsOneReloginPerFiveSeconds) {
    mock.answer("GET", "/api/u", MockBackend::json(401, ""));
    auto a = client->SendRequestAsync(RequestInfo(mock.url("/api/u"), "GET"));
    ASSERT_TRUE(waitFor([&] { return a.done(); }));
    EXPECT_TRUE(client->ShouldRelogin());
    // A login response clears the flag; a second 401 within 5 s does not set it again.
    login();
    EXPECT_FALSE(client->ShouldRelogin());
    h.runFor(1);
    auto b = client->SendRequestAsync(RequestInfo(mock.url("/api/u"), "GET"));
    ASSERT_TRUE(waitFor([&] { return b.done(); }));
    EXPECT_FALSE(client->ShouldRelogin());
    h.runFor(5);
    auto c = client->SendRequestAsync(RequestInfo(mock.url("/api/u"), "GET"));
    ASSERT_TRUE(waitFor([&] { return c.done(); }));
    EXPECT_TRUE(client->ShouldRelogin());
}

TEST_F(RequestLayer, RequestLogLinesNeverShowBodies) {
    mock.answer("POST", "/api/p", MockBackend::json(200, "1"));
    RequestInfo request(mock.url("/api/p"), "POST");
    request.SetBodyRaw(R"({"fcmToken":"secret-fcm"})");
    auto out = std::make_shared<Outcome>();
    client->SendRequest<std::string>(request, [out](std::optional<std::string>) { out->done = true; });
    ASSERT_TRUE(waitFor([&] { return out->done; }));
    EXPECT_TRUE(h.log().contains(mock.url("/api/p") + ": 200 send 25 bytes"));
    EXPECT_FALSE(h.log().contains("secret-fcm"));
}
