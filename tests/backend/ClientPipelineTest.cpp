/*
 * Drives a client's event pipeline against a mock HTTP backend and checks what reaches the server,
 * what waits in memory and what is written to disk. A test scripts answers on mock, acts through
 * the client or TavriAnalytics, and then lets engine time pass with runFor or waitFor so that the
 * background sender can work. Files under the harness's data directory show what was kept for
 * later: EventData holds spilled events, LoginData login records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ServiceFixture.h"
#include "backend/config/ConfigLimits.h"
#include "backend/analytics/TavriAnalytics.h"
#include "backend/analytics/TavriEventPipeline.h"
#include "engine/device/Network.h"

using namespace backend;
using namespace backend_test;
using testing_support::MockBackend;

namespace {
constexpr const char* kBatchPath = "/api/analytic/log/event/batch";
constexpr const char* kSessionPath = "/api/analytic/log/sessiontime";

class ClientPipeline : public ServiceFixture {
protected:
    // Runs the engine until the task is done, for at most 10 seconds, and returns its result. It
    // uses EXPECT_TRUE because the ASSERT macros only work in functions that return void.
    template <class T>
    T await(engine::Task<T> task) {
        EXPECT_TRUE(h.waitFor([&] { return task.done(); }, 10));
        return task.result();
    }
    size_t spillFiles() {
        namespace fs = std::filesystem;
        fs::path dir = fs::path(h.dataDir().str()) / "EventData";
        // The directory may not exist before the first spill, and directory_iterator throws on a
        // missing path.
        if (!fs::exists(dir)) return 0;
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
};
}  // namespace

TEST_F(ClientPipeline, EventsGoThroughTheClientsRequestLayer) {
    ASSERT_NE(client->pipeline(), nullptr);
    EXPECT_EQ(TavriEventPipeline::TryInstance(), client->pipeline());
    mock.answer("POST", kBatchPath, MockBackend::text(200, "1"));
    client->SetInstallChannel("store");
    TavriAnalytics::FunnelLog("Funnel", 7, "loading");
    // Nothing here sends the event directly; six seconds of engine time let the sender's own pass
    // pick it up.
    h.runFor(6);
    auto r = first(kBatchPath);
    ASSERT_TRUE(r);
    // The token and the content type show that the batch went out as a logged-in MessagePack
    // request.
    EXPECT_EQ(r->header("Authorization"), "Bearer token-1");
    EXPECT_EQ(r->header("Content-Type"), "application/x-msgpack");
    EXPECT_NE(r->body.find("store"), std::string::npos);  // installChannel from the client
}

TEST_F(ClientPipeline, TransportFailuresAreKeptApartFromServerAnswers) {
    auto& link = client->pipeline()->Link();
    // Builds a new request for each call, because send takes it by move.
    auto send = [&](bool requireLogin) {
        TransportRequest request;
        request.role = EndpointRole::SessionTime;
        request.method = "GET";
        request.query = "?duration=1&isFirstSessionTime=False";
        request.requireLogin = requireLogin;
        return await(link.send(std::move(request)));
    };
    // A 401 that the server really gave keeps its status and is not a transport failure.
    mock.answer("GET", kSessionPath, MockBackend::json(401, "{}"));
    auto server401 = send(true);
    EXPECT_FALSE(server401.success);
    EXPECT_EQ(server401.status, 401);
    EXPECT_FALSE(server401.transportFailure);

    engine::Network::get().setReachability(engine::NetworkReachability::NotReachable);
    auto offline = send(false);
    // Being offline also yields a status, 502, so the status alone cannot tell it from a gateway's
    // answer; transportFailure is what separates the two.
    EXPECT_EQ(offline.status, 502);
    EXPECT_TRUE(offline.transportFailure);
    // The network must be back before the last request, which is expected to succeed.
    engine::Network::get().setReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    mock.answer("GET", kSessionPath, MockBackend::json(200, "1"));
    EXPECT_TRUE(send(true).success);
    EXPECT_EQ(link.logBatchSize(), 10);
    EXPECT_TRUE(link.hasAccessToken());
}

TEST_F(ClientPipeline, ConfigurationIntervalsReachTheSender) {
    mock.answer("GET", MockBackend::kConfigPath, MockBackend::json(200, R"({"backgroundInterval":700,"backgroundIntervalMax":900})"));
    bool done = false;
    client->GetConfig([&](const ConfigResponse&) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    // 700 and 900 lie within the allowed bounds and so arrive unchanged; the next test covers
    // values that do not.
    EXPECT_EQ(client->pipeline()->Context().backgroundInterval, 700);
    EXPECT_EQ(client->pipeline()->Context().backgroundIntervalMax, 900);
    ASSERT_NE(client->pipeline()->Runner(), nullptr);
    // The runner waits for the base interval here, not for the maximum of 900.
    EXPECT_EQ(client->pipeline()->Runner()->DelayMilliseconds(), 700);
}

TEST_F(ClientPipeline, ConfigurationIntervalsOutOfBoundsAreClampedWithAWarning) {
    // The intervals are kept as text so that values such as 1e300 can be placed in the JSON as
    // they are. In the last case both numbers are within bounds, but a maximum of 1000 lies below
    // the interval of 3000 and is raised to it.
    struct Case { const char* interval; const char* intervalMax; int expected; int expectedMax; };
    const Case cases[] = {
        {"0", "0", ConfigLimits::kMinIntervalMs, ConfigLimits::kMinIntervalMs},
        {"-1", "-1", ConfigLimits::kMinIntervalMs, ConfigLimits::kMinIntervalMs},
        {"1e300", "1e300", ConfigLimits::kMaxIntervalMs, ConfigLimits::kMaxIntervalMs},
        {"3000", "1000", 3000, 3000},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the warning found below cannot come from an earlier one.
        h.log().clear();
        mock.answer("GET", MockBackend::kConfigPath,
                    MockBackend::json(200, std::string(R"({"backgroundInterval":)") + c.interval + R"(,"backgroundIntervalMax":)" +
                                               c.intervalMax + "}"));
        bool done = false;
        client->GetConfig([&](const ConfigResponse&) { done = true; });
        ASSERT_TRUE(waitFor([&] { return done; })) << c.interval;
        EXPECT_EQ(client->pipeline()->Context().backgroundInterval, c.expected) << c.interval;
        EXPECT_EQ(client->pipeline()->Context().backgroundIntervalMax, c.expectedMax) << c.interval;
        EXPECT_TRUE(h.log().contains("is out of bounds; using")) << c.interval;
    }
    // The sender at the lowest bound runs a pass at most every half second, not every frame.
    ASSERT_NE(client->pipeline()->Runner(), nullptr);
    EXPECT_GE(client->pipeline()->Runner()->DelayMilliseconds(), ConfigLimits::kMinIntervalMs);
}

TEST_F(ClientPipeline, PauseReportsTheSessionAndSpillsTheQueueOnce) {
    h.expectError("HTTP/1.1 503");
    mock.answer("GET", kSessionPath, MockBackend::text(200, "1"));
    // Event batches are refused throughout, so a delivered session time cannot be credited to a
    // working batch path.
    mock.answer("POST", kBatchPath, MockBackend::json(503, "{}"));
    h.runFor(3);
    // Offline before the pause, so the session time cannot be delivered and has to stay pending,
    // while the queued event goes to a file.
    engine::Network::get().setReachability(engine::NetworkReachability::NotReachable);
    TavriAnalytics::FunnelLog("f", 1, "a");
    h.engine().applicationPause(true);
    EXPECT_EQ(spillFiles(), 1u);
    EXPECT_EQ(client->pipeline()->PendingSessionTimes().size(), 1u);
    EXPECT_TRUE(client->IsPaused());
    engine::Network::get().setReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    h.engine().applicationPause(false);
    h.runFor(6);
    ASSERT_TRUE(waitFor([&] { return mock.count(kSessionPath) >= 1; }));
    // Leaves time for a second report to arrive; without it the count of 1 could be read before a
    // duplicate lands.
    settle();
    EXPECT_EQ(mock.count(kSessionPath), 1u);
}

TEST_F(ClientPipeline, QuitWritesTheQueueAndStopsTheSender) {
    TavriAnalytics::FunnelLog("f", 1, "a");
    TavriAnalytics::FunnelLog("f", 2, "b");
    h.engine().applicationQuit();
    // Both events share one file, and the queue is emptied so that they are not held twice.
    EXPECT_EQ(spillFiles(), 1u);
    EXPECT_EQ(EventQueue::Shared().Count(), 0u);
    h.runFor(11);  // the runner ends at its next wake
    EXPECT_FALSE(client->pipeline()->IsSending());
    EXPECT_EQ(mock.count("/api/analytic/log/event/batch"), 0u);
}

TEST_F(ClientPipeline, FailedLoginWritesTheDaysRecordThroughTheDefaultHook) {
    h.expectError("HTTP/1.1 503");
    mock.answer("POST", MockBackend::kLoginPath, MockBackend::json(503, "{}"));
    client->Init();
    ASSERT_TRUE(waitFor([&] { return mock.count(MockBackend::kLoginPath) >= 1; }));
    namespace fs = std::filesystem;
    fs::path dir = fs::path(h.dataDir().str()) / "LoginData";
    // The record is written some time after the refused login, so the test polls for it. exists
    // comes first because is_empty throws on a missing path.
    ASSERT_TRUE(waitFor([&] { return fs::exists(dir) && !fs::is_empty(dir); }));
}

TEST_F(ClientPipeline, ManualAdMarksAndTotalPlayTime) {
    int before = client->GetTotalTimePlay();
    h.runFor(4);
    client->MarkApplicationPause();
    h.runFor(3);
    client->OnApplicationResume();
    // Only the 4 seconds before the mark are required; the test leaves open whether the 3 seconds
    // after it count.
    EXPECT_GE(client->GetTotalTimePlay(), before + 4);
}

TEST_F(ClientPipeline, ALoginRecordOfTheWrongTypeNeverStopsThePassesThatFollowIt) {
    namespace fs = std::filesystem;
    mock.answer("GET", kSessionPath, MockBackend::text(200, "1"));
    mock.answer("POST", kBatchPath, MockBackend::text(200, "1"));
    // Two records from different days: in the first, os is text where a number is required, and
    // the second is valid.
    fs::path logins = fs::path(h.dataDir().str()) / "LoginData";
    fs::create_directories(logins);
    { std::ofstream(logins / "2000-01-01.jsonl") << R"({"appId":"app1","deviceId":"d","version":"1","os":"x"})"; }
    { std::ofstream(logins / "2000-01-02.jsonl") << R"({"appId":"app1","deviceId":"d","version":"1","os":1})"; }
    // Logins made before this point are subtracted, so the check below sees just the one sent for
    // the valid record.
    size_t loginsBefore = mock.count(MockBackend::kLoginPath);
    client->pipeline()->QueueSessionTime("?duration=5&isFirstSessionTime=False");
    h.runFor(12);  // several passes
    // The server counts the session time when it arrives; the client drops it once the answer is back.
    ASSERT_TRUE(waitFor([&] {
        return mock.count(kSessionPath) >= 1 && !fs::exists(logins / "2000-01-02.jsonl") &&
               client->pipeline()->PendingSessionTimes().empty();
    }));
    EXPECT_FALSE(fs::exists(logins / "2000-01-02.jsonl"));  // the valid record after it went
    // The unreadable record is kept on disk, not deleted.
    EXPECT_TRUE(fs::exists(logins / "2000-01-01.jsonl"));
    EXPECT_EQ(mock.count(MockBackend::kLoginPath), loginsBefore + 1);
    // The file is still there for later passes, yet the complaint is logged once and not on each
    // pass.
    EXPECT_EQ(h.log().count("cannot be sent: os is not a number"), 1u);
    EXPECT_FALSE(h.log().contains("Background run failed"));
}
