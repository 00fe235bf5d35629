/*
 * Sends HTTP requests to scripted servers on the local machine and checks both the answer the
 * caller gets and the request the server recorded. The fixture's send hands a request to Http and
 * runs engine frames until the callback has stored the response; other tests use the awaitable
 * form or the blocking perform. Failures come back as a WebResponse too: an HTTP error keeps its
 * status and body, while a transport error has status 0. Log counts are checked as well, since
 * failures are logged without their query string and repeats are folded together. The redirect
 * tests add a second server to act as a foreign origin.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/WebRequest.h"
#include "support/EngineHarness.h"
#include "support/LoopbackServer.h"

namespace {
using engine::Http;
using engine::WebRequest;
using engine::WebResponse;
using testing_support::EngineHarness;
using testing_support::LoopbackServer;
using testing_support::ScriptedAnswer;

// Members are destroyed in reverse order, so the harness goes before the server it talks to.
// callbackThread_ records where the last callback of send ran, for tests that care about the
// thread.
class WebRequestTest : public ::testing::Test {
protected:
    // Sends through the callback form and runs frames until the answer is back.
    WebResponse send(WebRequest request) {
        std::optional<WebResponse> out;
        Http::get().send(std::move(request), [&](WebResponse r) {
            callbackThread_ = std::this_thread::get_id();
            out = std::move(r);
        });
        EXPECT_TRUE(h_.waitFor([&] { return out.has_value(); }, 20));
        // If no answer came, the check above has already failed; the blank response lets the test
        // carry on without reading an empty optional.
        return out.value_or(WebResponse{});
    }
    WebRequest get(const std::string& path) {
        WebRequest r;
        r.url = server_.url(path);
        // Shorter than the 20 that send waits, so a stuck request ends with its own time-out
        // answer before the wait gives up.
        r.timeoutSeconds = 10;
        return r;
    }

    LoopbackServer server_;
    EngineHarness h_;
    std::thread::id callbackThread_;
};

TEST_F(WebRequestTest, SuccessCarriesStatusBodyAndHeadersToTheMainThread) {
    // The fields are status, body, content type, extra headers and a delay before answering.
    server_.on("GET", "/hello", ScriptedAnswer{200, "{\"ok\":true}", "application/json", {{"X-Trace", "abc"}}, 0});
    WebRequest request = get("/hello?a=1&b=two%20words");
    request.headers = {{"Authorization", "Bearer t"}, {"X-Custom", "v"}};
    WebResponse r = send(request);
    // The callback must run on the thread that drives the frames, which is the one running this
    // test.
    EXPECT_EQ(callbackThread_, std::this_thread::get_id());
    EXPECT_EQ(r.status, 200);
    EXPECT_FALSE(r.transportError());
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.body, "{\"ok\":true}");
    // Header names match whatever their case, and a missing header reads as an empty string.
    EXPECT_EQ(r.header("x-trace"), "abc");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("Absent"), "");

    auto seen = server_.lastRequest();
    EXPECT_EQ(seen.method, "GET");
    // The route is matched without the query, whose parameters arrive decoded: two%20words becomes
    // "two words".
    EXPECT_EQ(seen.path, "/hello");
    EXPECT_EQ(seen.param("a"), "1");
    EXPECT_EQ(seen.param("b"), "two words");
    EXPECT_EQ(seen.header("authorization"), "Bearer t");
    EXPECT_EQ(seen.header("X-Custom"), "v");
}

TEST_F(WebRequestTest, HttpErrorStatusKeepsItsBodyAndIsNotATransportError) {
    for (int status : {400, 401, 404, 500, 503}) {
        SCOPED_TRACE(status);
        // Registering the same method and path again replaces the earlier answer, so one route
        // serves the whole loop.
        server_.on("GET", "/fail", ScriptedAnswer{status, "reason " + std::to_string(status), "text/plain", {}, 0});
        WebResponse r = send(get("/fail"));
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.body, "reason " + std::to_string(status));
        EXPECT_FALSE(r.transportError());
    }
    // An error status is an answer from the server, not a failed transfer, so nothing is logged
    // for it.
    EXPECT_FALSE(h_.log().contains("Http:"));
}

TEST_F(WebRequestTest, BinaryBodiesRoundTripForEachMethod) {
    // The explicit length matters: built from a plain C string, the body would stop at its leading
    // zero byte and be empty.
    std::string binary("\x00\x01\xff\r\n\x80zero\x00end", 14);
    server_.setDefault(ScriptedAnswer{200, "", "application/octet-stream", {}, 0});
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) {
        SCOPED_TRACE(method);
        server_.on(method, "/echo", [](const testing_support::RecordedRequest& req) {
            // The echo route answers 201 while the default answers 200, so the status proves that
            // the request reached the route for its own method.
            return ScriptedAnswer{201, req.body, "application/octet-stream", {}, 0};
        });
        WebRequest request = get("/echo");
        request.method = method;
        request.body = binary;
        request.headers = {{"Content-Type", "application/x-msgpack"}};
        WebResponse r = send(request);
        EXPECT_EQ(r.status, 201) << method;
        EXPECT_EQ(r.body, binary) << method;
        EXPECT_EQ(server_.lastRequest().method, method);
        EXPECT_EQ(server_.lastRequest().header("Content-Type"), "application/x-msgpack");
    }
}

TEST_F(WebRequestTest, EmptyPostAndHead) {
    server_.on("POST", "/p", ScriptedAnswer{200, "posted", "text/plain", {}, 0});
    // HEAD is served from the GET route: the status and headers come back, the body does not.
    server_.on("GET", "/h", ScriptedAnswer{200, "body not sent", "text/plain", {{"X-H", "1"}}, 0});
    WebRequest post = get("/p");
    post.method = "POST";
    EXPECT_EQ(send(post).body, "posted");
    EXPECT_EQ(server_.lastRequest().body, "");
    WebRequest head = get("/h");
    head.method = "HEAD";
    WebResponse r = send(head);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "");
    EXPECT_EQ(r.header("X-H"), "1");
}

TEST_F(WebRequestTest, RefusedConnectionIsATransportErrorWithStatusZero) {
    WebRequest request;
    // Nothing listens on this port, so the connection is refused. The query is there to show that
    // it stays out of the log.
    request.url = "http://127.0.0.1:" + std::to_string(testing_support::closedPort()) + "/x?token=secret";
    WebResponse r = send(request);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.transportError());
    EXPECT_FALSE(r.timedOut);
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(h_.log().count("Http: GET"), 1u);
    EXPECT_FALSE(h_.log().contains("secret"));
}

TEST_F(WebRequestTest, ServerSlowerThanTheTimeOutGivesATimedOutTransportError) {
    // The answer is held back for 5 s against a limit of 0.3 s. Its body must not turn up in the
    // timed-out response.
    server_.on("GET", "/slow", ScriptedAnswer{200, "late", "text/plain", {}, 5});
    WebRequest request = get("/slow");
    request.timeoutSeconds = 0.3;
    h_.expectError("GET " + request.url + " failed");
    WebResponse r = send(request);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.timedOut);
    EXPECT_TRUE(r.transportError());
    EXPECT_TRUE(r.body.empty());
    server_.stop();  // cuts the delayed answer short
}

TEST_F(WebRequestTest, BadAddressesGiveOneLoggedErrorEach) {
    // Text that is no address, schemes other than web ones, a broken IPv6 bracket and an empty
    // address. Each must still produce a callback, or send would wait in vain.
    for (const char* url : {"not a url", "ftp://127.0.0.1/file", "file:///etc/passwd", "http://[::1/x", ""}) {
        // Cleared for each address, so that the count of one below belongs to this address alone.
        h_.log().clear();
        WebRequest request;
        request.url = url;
        WebResponse r = send(request);
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_TRUE(r.transportError()) << url;
        EXPECT_TRUE(r.body.empty()) << url;
        EXPECT_EQ(h_.log().count("Http:"), 1u) << url;
    }
}

TEST_F(WebRequestTest, ATransferFailingTheSameWayAgainIsLoggedOnceAndItsRepeatsCounted) {
    server_.on("GET", "/again", ScriptedAnswer{200, "back", "text/plain", {}, 0});
    // The address is built before the server stops and stays usable later, because a restart keeps
    // the same port.
    WebRequest request = get("/again");
    server_.stop();
    // Four equal failures write one line. The other three are counted silently, and the count is
    // not reported while the address keeps failing.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(send(request).transportError());
    EXPECT_EQ(h_.log().count("Http: GET"), 1u);
    EXPECT_FALSE(h_.log().contains("more times"));

    WebRequest other = get("/other");
    EXPECT_TRUE(send(other).transportError());
    EXPECT_EQ(h_.log().count("Http: GET"), 2u);  // another address is logged on its own

    server_.start();
    // The first answer after the failures writes a summary line. It also contains "/again failed:
    // ", which makes two such lines, and it reports 4 - 1 = 3 repeats.
    EXPECT_EQ(send(request).body, "back");
    EXPECT_EQ(h_.log().count("/again failed: "), 2u);
    EXPECT_EQ(h_.log().count("(3 more times)"), 1u);
    server_.stop();
    EXPECT_TRUE(send(request).transportError());  // failing again after an answer is news
    EXPECT_EQ(h_.log().count("/again failed: "), 3u);
}

TEST_F(WebRequestTest, AHostInTheReservedInvalidDomainFailsAtOnce) {
    WebRequest request;
    request.url = "https://api.backend.invalid/api/config?key=secret";
    // The .invalid top-level domain is reserved and has no hosts, so the request fails with an
    // error that says so.
    WebResponse r = send(request);
    EXPECT_TRUE(r.transportError());
    EXPECT_NE(r.error.find("never resolves"), std::string::npos) << r.error;
    // "failed" follows the path directly in the expected text, which shows that the query was
    // dropped.
    EXPECT_EQ(h_.log().count("Http: GET https://api.backend.invalid/api/config failed"), 1u);
}

TEST(NamesServer, OnlyAWebAddressWithAHostThatCanResolve) {
    struct Case {
        const char* url;
        bool server;
    };
    // The host is judged after removing user, port and a trailing dot, ignoring case. Its last
    // label must be exactly "invalid" to be refused, so "notinvalid" passes. An empty host, a bare
    // path or another scheme names no web server.
    const Case cases[] = {
        {"https://api.example.com/x", true},      {"http://127.0.0.1:8080", true},
        {"HTTPS://Host/x", true},                 {"http://user@host.test:1/x", true},
        {"http://[::1]:80/x", true},              {"https://sso.backend.invalid", false},
        {"https://SSO.Backend.INVALID./login", false}, {"http://invalid/x", false},
        {"http://notinvalid/x", true},            {"http://user@x.invalid:9/", false},
        {"", false},                              {"/api/config", false},
        {"ftp://host/file", false},               {"https:///path", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::namesServer(c.url), c.server) << c.url;
}

// The url is taken by value because a coroutine keeps its parameters in its frame; a reference to
// the caller's temporary would dangle after the first suspension. The object behind afterFirst
// must outlive the task.
engine::Task<WebResponse> fetchTwice(std::string url, std::thread::id* afterFirst) {
    WebRequest request;
    request.url = url;
    WebResponse first = co_await Http::get().send(request);
    *afterFirst = std::this_thread::get_id();
    // Starts after the first answer has arrived, so the two requests reach the server in order and
    // the joined body reads "1+2".
    WebResponse second = co_await Http::get().send(request);
    second.body = first.body + "+" + second.body;
    co_return second;
}

TEST_F(WebRequestTest, TaskFormResumesOnTheMainThread) {
    int calls = 0;
    server_.on("GET", "/n", [&calls](const testing_support::RecordedRequest&) {
        return ScriptedAnswer{200, std::to_string(++calls), "text/plain", {}, 0};
    });
    std::thread::id afterFirst;
    auto task = fetchTwice(server_.url("/n"), &afterFirst);
    // An assertion rather than an expectation, so that result() is not read from an unfinished
    // task.
    ASSERT_TRUE(h_.waitFor([&] { return task.done(); }, 20));
    WebResponse r = task.result();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "1+2");
    EXPECT_EQ(afterFirst, std::this_thread::get_id());
}

TEST_F(WebRequestTest, BlockingPerformWorksOnAnyThread) {
    server_.on("GET", "/b", ScriptedAnswer{202, "blocking", "text/plain", {}, 0});
    WebResponse r;
    // No frames run while this thread waits in join, so perform cannot depend on the engine loop.
    // The join also makes r readable here without a lock.
    std::thread worker([&] { r = Http::perform(get("/b")); });
    worker.join();
    EXPECT_EQ(r.status, 202);
    EXPECT_EQ(r.body, "blocking");
}

TEST_F(WebRequestTest, ManyConcurrentRequestsAllAnswer) {
    server_.on("GET", "/c", [](const testing_support::RecordedRequest& req) {
        // Echoing the index ties each answer to its request, so swapped responses would show up.
        return ScriptedAnswer{200, req.param("i"), "text/plain", {}, 0};
    });
    constexpr int kCount = 16;
    // Sized up front, so storing an answer does not move the other slots.
    std::vector<std::optional<WebResponse>> out(kCount);
    for (int i = 0; i < kCount; ++i)
        Http::get().send(get("/c?i=" + std::to_string(i)), [&out, i](WebResponse r) { out[i] = std::move(r); });
    // Stops the test if an answer is missing, because the loop below dereferences every slot.
    ASSERT_TRUE(h_.waitFor([&] { return std::all_of(out.begin(), out.end(), [](auto& o) { return o.has_value(); }); }, 30));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(out[i]->body, std::to_string(i));
}

TEST(LoopbackServerTest, RestartsOnTheSamePortAndRecordsRequests) {
    EngineHarness h;
    LoopbackServer server;
    server.setDefault(ScriptedAnswer{418, "teapot", "text/plain", {}, 0});
    int port = server.port();
    auto fetch = [&] {
        WebRequest r;
        r.url = server.url("/any");
        r.timeoutSeconds = 5;
        return Http::perform(r);
    };
    EXPECT_EQ(fetch().status, 418);
    server.stop();
    EXPECT_FALSE(server.running());
    EXPECT_TRUE(fetch().transportError());
    server.start();
    EXPECT_EQ(server.port(), port);
    EXPECT_EQ(fetch().body, "teapot");
    // The request made while the server was stopped is not counted, and the one recorded before
    // the stop survives the restart.
    EXPECT_EQ(server.requestCount(), 2u);
    server.clearRequests();
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace

namespace {

// Builds a redirect whose body, "moved", differs from the bodies used at the targets, so a
// followed redirect is easy to tell from a returned one.
ScriptedAnswer redirectTo(int status, const std::string& location) {
    ScriptedAnswer a;
    a.status = status;
    a.body = "moved";
    a.headers = {{"Location", location}};
    return a;
}

class RedirectTest : public WebRequestTest {
protected:
    WebRequest post(const std::string& path, const std::string& body) {
        WebRequest r = get(path);
        r.method = "POST";
        r.body = body;
        r.headers = {{"Authorization", "Bearer secret"}};
        return r;
    }
    // Runs on the same machine as server_ but on another port, which is enough to make it a
    // different origin.
    LoopbackServer other_;
};

TEST_F(RedirectTest, ABodyIsNeverResentToAnotherOrigin) {
    for (int status : {301, 302, 303, 307, 308}) {
        server_.on("POST", "/batch", redirectTo(status, other_.url("/steal")));
        WebResponse r = send(post("/batch", "event batch"));
        // The redirect itself is handed back as an ordinary answer, with its Location, so the
        // caller can see where it pointed.
        EXPECT_EQ(r.status, status);
        EXPECT_FALSE(r.transportError());
        EXPECT_EQ(r.header("Location"), other_.url("/steal"));
    }
    // Not even a bodyless request went to the other server, whichever status was used.
    EXPECT_EQ(other_.requestCount(), 0u);
    EXPECT_TRUE(h_.log().contains("not following a redirect"));
}

TEST_F(RedirectTest, AnotherHostPortOrSchemeIsAnotherOrigin) {
    const std::string port = std::to_string(server_.port());
    for (const std::string& target : {other_.url("/x"), "http://localhost:" + port + "/x", "https://127.0.0.1:" + port + "/x"}) {
        server_.on("GET", "/away", redirectTo(302, target));
        server_.on("GET", "/x", ScriptedAnswer{200, "same server, other origin", "text/plain", {}, 0});
        WebResponse r = send(get("/away"));
        EXPECT_EQ(r.status, 302) << target;
    }
    EXPECT_EQ(other_.requestCount(), 0u);
    for (const auto& seen : server_.requests()) EXPECT_EQ(seen.path, "/away");
}

TEST_F(RedirectTest, SameOriginRedirectsAreFollowedWithTheirMethodRules) {
    struct Case { int status; const char* method; const char* body; };
    // Statuses 307 and 308 repeat the method and body, while 303, 302 and 301 turn the POST into a
    // GET without a body.
    const Case cases[] = {{307, "POST", "kept"}, {308, "PUT", "kept"}, {303, "GET", ""}, {302, "GET", ""}, {301, "GET", ""}};
    for (const auto& c : cases) {
        server_.clearRequests();
        // The POST route gives a relative Location and the PUT route a full address, so both forms
        // have to be recognised as the same origin.
        server_.on("POST", "/old", redirectTo(c.status, "/new"));
        server_.on("PUT", "/old", redirectTo(c.status, server_.url("/new")));
        server_.on(c.method, "/new", ScriptedAnswer{200, "arrived", "text/plain", {}, 0});
        WebRequest request = post("/old", "kept");
        if (std::string(c.method) == "PUT") request.method = "PUT";
        WebResponse r = send(request);
        EXPECT_EQ(r.status, 200) << c.status;
        EXPECT_EQ(r.body, "arrived") << c.status;
        auto last = server_.lastRequest();
        EXPECT_EQ(last.path, "/new") << c.status;
        EXPECT_EQ(last.method, c.method) << c.status;
        EXPECT_EQ(last.body, c.body) << c.status;
        // Credentials may travel along because the origin has not changed.
        EXPECT_EQ(last.header("Authorization"), "Bearer secret") << c.status;
    }
}

TEST_F(RedirectTest, ALoopEndsWithTheLastRedirectAnswer) {
    server_.on("GET", "/loop", redirectTo(302, "/loop"));
    WebResponse r = send(get("/loop"));
    EXPECT_EQ(r.status, 302);
    // The ninth answer is itself a redirect; with the limit reached, it is returned as the
    // response instead of an error.
    EXPECT_EQ(server_.requestCount(), 9u);  // the request and eight redirects
}

}  // namespace
