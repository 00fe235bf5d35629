/*
 * Drives the analytics event path from end to end against a loopback HTTP server and real files in
 * the harness's data folder. Events enter the shared EventQueue through TavriAnalytics::FunnelLog;
 * a drain posts them as msgpack pages or writes them to spill files, which ReadFileService later
 * sends and removes. The fixture's link() ties the client code to the fixture's token flag, batch
 * size and server, so a test picks an outcome by setting mode, token or batchSize before it starts
 * a drain. The batch handler fills accepted and pages, to be read once the sending task is done.
 * Failed login records take a similar route through SaveLoginService and ReadLoginService, with
 * one file per day.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <msgpack.hpp>
#include <mutex>
#include <thread>
#include <tuple>

#include "backend/analytics/EventBackgroundService.h"
#include "backend/analytics/EventItemFormatter.h"
#include "backend/analytics/EventQueue.h"
#include "backend/analytics/HttpEventTransport.h"
#include "backend/user/LoginInfo.h"
#include "backend/analytics/ReadFileService.h"
#include "backend/user/ReadLoginService.h"
#include "backend/user/SaveLoginService.h"
#include "backend/analytics/TavriAnalytics.h"
#include "backend/timers/TavriDurations.h"
#include "backend/analytics/TavriEventPipeline.h"
#include "backend/analytics/WriteFileService.h"
#include "support/EngineHarness.h"
#include "support/FaultyDisk.h"
#include "support/LoopbackServer.h"

using namespace backend;
namespace fs = std::filesystem;

namespace {
testing_support::ScriptedAnswer answer(int status) {
    testing_support::ScriptedAnswer a;
    a.status = status;
    return a;
}
using WireEvent = std::tuple<std::string, std::vector<std::vector<std::string>>>;

// Decoded with msgpack's own object API, independent of the client's decoder.
std::vector<WireEvent> decode(const std::string& body) {
    // The handle owns the memory behind the unpacked object. Converting to std::string copies the
    // text out, so the result stays valid after the handle is gone.
    auto handle = msgpack::unpack(body.data(), body.size());
    return handle.get().as<std::vector<WireEvent>>();
}
std::string pairValue(const WireEvent& e, const std::string& name) {
    for (auto& p : std::get<1>(e))
        if (p.size() == 2 && p[0] == name) return p[1];
    return "<none>";
}
// A file that does not exist gives no lines, and a newline at the very end adds no empty entry, so
// the size is the number of records in a spill file.
std::vector<std::string> lines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}
std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    // With the error code overload a folder that was never created counts as empty and does not
    // throw, so tests can ask for "no files" before anything was spilled.
    std::error_code ec;
    if (fs::is_directory(dir, ec))
        for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    // directory_iterator promises no order. Sorted, spill files come out oldest first, since their
    // names start with year, month and day.
    std::sort(out.begin(), out.end());
    return out;
}

// How the batch endpoint behaves. Only Accept decodes and records the page; Refuse and Hang leave
// accepted and pages untouched, so those two hold just what the server took.
enum class Mode { Accept, Refuse, Hang };
const char* kBatchPath = "/api/analytic/log/event/batch";
}  // namespace

class EventPipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.on("POST", kBatchPath, [this](const testing_support::RecordedRequest& r) {
            Mode m = mode.load();
            if (m == Mode::Refuse) return answer(503);
            if (m == Mode::Hang) {
                // Counted before the delayed answer is returned, so a test can wait for hung > 0
                // and know that a page has left the queue and reached the server.
                hung++;
                auto a = answer(200);
                // Ten times the client's timeout of 3 set in link(), so the client gives up long
                // before this 200 could arrive.
                a.delaySeconds = 30;
                return a;
            }
            // Guards accepted and pages together. acceptedCount() takes the same mutex, which lets
            // a test poll while requests are still coming in.
            std::lock_guard lock(mutex);
            for (auto& e : decode(r.body)) accepted.push_back(e);
            pages.push_back(r.body);
            return answer(200);
        });
    }

    // Builds the client's view of the outside world. The callbacks read the fixture's members when
    // called, so changing token or batchSize also affects a link that was made earlier.
    EventLink link() {
        HttpEventTransportConfig cfg;
        // The port is fixed when the link is made. A context kept over server.stop() and
        // server.start() reaches the server again only if the port is the same.
        int port = server.port();
        cfg.baseUrl = [port](EndpointRole) { return "http://127.0.0.1:" + std::to_string(port); };
        cfg.accessToken = [this] { return token ? std::string("tok") : std::string(); };
        cfg.packageName = "com.example.hotel";
        cfg.timeoutSeconds = 3;
        EventLink l;
        l.send = HttpEventTransport::Make(cfg);
        // Reads the same flag as cfg.accessToken, so the check before sending and the header of
        // the request cannot disagree about whether there is a token.
        l.hasAccessToken = [this] { return token.load(); };
        l.installChannel = [] { return std::string(); };
        l.uaCampaign = [] { return std::string(); };
        l.logBatchSize = [this] { return batchSize; };
        // Passes the record through unchanged, so a test can compare the login body the server
        // received with the JSON text that was saved.
        l.loginBody = [](const std::string& json) { return json; };
        return l;
    }
    std::shared_ptr<EventSenderContext> context() {
        auto ctx = std::make_shared<EventSenderContext>();
        ctx->link = link();
        // Must be the folder eventDir() is built from, or the tests would look for spill files
        // where the sender does not put them.
        ctx->applicationFolder = h.dataDir().str();
        return ctx;
    }
    // Adds the real component to the engine with link, folder and auto start set before the caller
    // steps it. With autoStart false the test decides itself when a pass runs.
    TavriEventPipeline& pipeline(bool autoStart) {
        auto& obj = h.engine().createObject("TavriObject");
        auto& p = obj.addComponent<TavriEventPipeline>();
        p.SetAutoStart(autoStart);
        p.Configure(link());
        p.SetApplicationFolder(h.dataDir().str());
        return p;
    }
    template <class T>
    T await(engine::Task<T> task) {
        // EXPECT and not ASSERT: a fatal assertion returns void from the enclosing function, which
        // does not compile where a value of type T is returned.
        EXPECT_TRUE(h.waitFor([&] { return task.done(); }, 20));
        return task.result();
    }
    // Logs events named a<from> onwards. A test that queues several times passes the next free
    // number, as in queue(4, 0), queue(4, 4), queue(4, 8), so that position i in the received list
    // must be "a<i>".
    void queue(int n, int from = 0) {
        for (int i = from; i < from + n; ++i) {
            TavriAnalytics::FunnelLog("f", i, "a" + std::to_string(i));
            // Notes the tick value right after the event is logged. Entry i belongs to event a<i>,
            // and the restart test compares it with the utcTime that finally arrives.
            expectedTicks.push_back(std::to_string(TavriAnalytics::ToTicks(h.wall().utcNow())));
        }
    }
    size_t acceptedCount() {
        std::lock_guard lock(mutex);
        return accepted.size();
    }
    fs::path eventDir() const { return h.dataDir() / "EventData"; }

    testing_support::EngineHarness h;
    testing_support::LoopbackServer server;
    std::atomic<Mode> mode{Mode::Accept};
    std::atomic<int> hung{0};
    std::atomic<bool> token{true};
    int batchSize = 10;
    std::mutex mutex;
    std::vector<WireEvent> accepted;
    std::vector<std::string> pages;
    std::vector<std::string> expectedTicks;
};

TEST_F(EventPipelineTest, TwentyFiveEventsGoOutInPagesOfTheBatchSize) {
    queue(25);
    auto ctx = context();
    EXPECT_TRUE(await(EventBackgroundService::SendOrSaveEventQueueToFile(ctx, false)));
    ASSERT_EQ(pages.size(), 3u);
    // The first byte of a msgpack array of up to 15 elements is 0x90 plus the count: 25 events at
    // a batch size of 10 make pages of 10, 10 and 5, thus 0x9a, 0x9a and 0x95.
    EXPECT_EQ(static_cast<unsigned char>(pages[0][0]), 0x9a);
    EXPECT_EQ(static_cast<unsigned char>(pages[1][0]), 0x9a);
    EXPECT_EQ(static_cast<unsigned char>(pages[2][0]), 0x95);
    ASSERT_EQ(accepted.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        auto& pairs = std::get<1>(accepted[i]);
        EXPECT_EQ(pairValue(accepted[i], "actionName"), "a" + std::to_string(i));
        // Fatal, because the next line indexes from the end: with fewer than two pairs the
        // unsigned subtraction would wrap around.
        ASSERT_GE(pairs.size(), 3u);
        EXPECT_EQ(pairs[pairs.size() - 2], (std::vector<std::string>{"installChannel", ""}));
        EXPECT_EQ(pairs.back(), (std::vector<std::string>{"uaCampaign", ""}));
    }
    auto r = server.requests().back();
    EXPECT_EQ(r.header("Authorization"), "Bearer tok");
    EXPECT_EQ(r.header("Content-Type"), "application/x-msgpack");
}

TEST_F(EventPipelineTest, LoginResponseBatchSizeIsReadAtEachDrain) {
    batchSize = 0;  // below 1 reads as 10
    // One more than the fallback of 10, so the events split into pages of 10 and 1. A size of 0
    // taken literally could not give two pages.
    queue(11);
    EXPECT_TRUE(await(EventBackgroundService::SendOrSaveEventQueueToFile(context(), false)));
    EXPECT_EQ(pages.size(), 2u);
    // No link or queue is rebuilt by hand for the new value: the next drain asks logBatchSize
    // again, and 25 events now fit one page.
    batchSize = 25;
    pages.clear();
    queue(25);
    EXPECT_TRUE(await(EventBackgroundService::SendOrSaveEventQueueToFile(context(), false)));
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(EventPipelineTest, RefusedPagesGoToOneSpillFilePerMillisecond) {
    mode = Mode::Refuse;
    // Two more than a page holds. The page of 10 is refused, the other 2 are never offered, and
    // the 12 still have to end up in a single file.
    queue(12);
    EXPECT_FALSE(await(EventBackgroundService::SendOrSaveEventQueueToFile(context(), false)));
    EXPECT_EQ(server.requestCount(), 1u);  // the first refusal spills the rest unsent
    auto files = filesIn(eventDir());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string(), "20260302_090000_000.jsonl");
    // The literal name above pins the format down to the millisecond; this line ties it to the
    // harness clock, which has not moved since the drain.
    EXPECT_EQ(files[0].filename().string(), WriteFileService::FileName(h.wall().utcNow()));
    auto text = lines(files[0]);
    ASSERT_EQ(text.size(), 12u);
    // rfind with position 0 matches only at the start, so this is a prefix check: the event name
    // comes first and sdkVersion leads the parameters.
    EXPECT_EQ(text[0].rfind(R"({"eventName":"funnel_log","parameters":[{"name":"sdkVersion","value":"1.2.4.9"},)", 0), 0u);
    EXPECT_NE(text[3].find(R"({"name":"actionName","value":"a3"})"), std::string::npos);
    // The same two closing pairs that the msgpack pages carry, so an event sent from disk later
    // looks like one sent directly.
    const std::string tail = R"({"name":"installChannel","value":""},{"name":"uaCampaign","value":""}]})";
    for (auto& l : text) EXPECT_EQ(l.substr(l.size() - tail.size()), tail);
    // The queue is emptied even though nothing was delivered. From here on the file holds the only
    // copy.
    EXPECT_EQ(EventQueue::Shared().Count(), 0u);
}

TEST_F(EventPipelineTest, NoTokenSpillsEverythingWithoutTraffic) {
    token = false;
    queue(3);
    EXPECT_FALSE(await(EventBackgroundService::SendOrSaveEventQueueToFile(context(), false)));
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(filesIn(eventDir()).size(), 1u);
    // False above meant that events went to disk instead of the server. With nothing queued there
    // is nothing to fail, so the pass counts as good even without a token.
    EXPECT_TRUE(await(EventBackgroundService::SendOrSaveEventQueueToFile(context(), false)));  // empty queue
}

TEST_F(EventPipelineTest, SpillFilesExpireStrictlyAfterTheLimit) {
    auto now = h.wall().utcNow();
    EventItem e("old");
    e.AddParameter({"k", "v"});
    // Two files on either side of the limit: one aged exactly 15 days, one a second more. They
    // hold 2 events and 1 event, so the accepted count shows which of them was sent.
    auto exact = now - std::chrono::hours(24 * 15);
    auto older = exact - std::chrono::seconds(1);
    ASSERT_TRUE(WriteFileService::WriteFileSync(eventDir().string(), {e}, older));
    ASSERT_TRUE(WriteFileService::WriteFileSync(eventDir().string(), {e, e}, exact));
    auto ctx = context();
    // The context is captured by shared pointer, so it lives as long as the sender does.
    auto sender = [ctx](std::vector<EventItem> page) { return EventBackgroundService::SendEventBatchBackgroundThread(ctx, std::move(page)); };
    ASSERT_TRUE(h.settle());
    auto t = ReadFileService::ReadFiles(eventDir().string(), sender, 15, now);
    ASSERT_TRUE(h.waitFor([&] { return t.done(); }));
    EXPECT_EQ(pages.size(), 1u);  // only the file exactly 15 days old is sent, as one batch
    EXPECT_EQ(accepted.size(), 2u);
    EXPECT_TRUE(filesIn(eventDir()).empty());
}

// Without a token nothing can go out: the spill files are not read for nothing, an expired one is
// still deleted, and the next pass with a token sends the rest.
TEST_F(EventPipelineTest, AResendPassThatCannotSendReadsNoFileButStillDeletesExpiredOnes) {
    auto now = h.wall().utcNow();
    EventItem e("kept");
    e.AddParameter({"k", "v"});
    // Older than the limit of 15 days, so it has to go even in a pass that may not send.
    ASSERT_TRUE(WriteFileService::WriteFileSync(eventDir().string(), {e}, now - std::chrono::hours(24 * 20)));
    ASSERT_TRUE(WriteFileService::WriteFileSync(eventDir().string(), {e, e}, now));
    { std::ofstream(eventDir() / "20260302_085959_000.jsonl") << "not json\n"; }
    token = false;
    auto ctx = context();
    int offered = 0;
    // Counts the pages offered. This tells a pass that never read the files from one that read
    // them and was then turned down by the sender.
    auto sender = [ctx, &offered](std::vector<EventItem> page) {
        ++offered;
        return EventBackgroundService::SendEventBatchBackgroundThread(ctx, std::move(page));
    };
    // Asks about the token at call time, so the same callback blocks the first pass and lets the
    // second one through.
    auto canSend = [ctx] { return EventBackgroundService::CanSendBatch(*ctx); };
    auto t = ReadFileService::ReadFiles(eventDir().string(), sender, 15, now, nullptr, canSend);
    ASSERT_TRUE(h.waitFor([&] { return t.done(); }));
    EXPECT_EQ(offered, 0);
    EXPECT_FALSE(h.log().contains("Deserialize line failed in file "));  // the bad file was not opened
    EXPECT_EQ(filesIn(eventDir()).size(), 2u);                          // the 20-day-old file is gone
    token = true;
    // Same folder and arguments as before, only the token has changed: the two kept events go out,
    // and the bad file is opened for the first time.
    auto again = ReadFileService::ReadFiles(eventDir().string(), sender, 15, now, nullptr, canSend);
    ASSERT_TRUE(h.waitFor([&] { return again.done(); }));
    EXPECT_EQ(accepted.size(), 2u);
    EXPECT_TRUE(h.log().contains("Deserialize line failed in file "));
}

TEST_F(EventPipelineTest, FilesOfBadLinesStayAndNamesThatDoNotParseNeverExpire) {
    // An ofstream does not create missing folders, and no spill has made this one yet.
    fs::create_directories(eventDir());
    { std::ofstream(eventDir() / "20260302_085959_000.jsonl") << "\n   \nnot json\nnull\n[1]\n"; }
    { std::ofstream(eventDir() / "junk.txt") << "\n"; }
    auto ctx = context();
    auto sender = [ctx](std::vector<EventItem> page) { return EventBackgroundService::SendEventBatchBackgroundThread(ctx, std::move(page)); };
    // Moves "now" 400 days ahead instead of backdating the file. Age comes from the file name, so
    // junk.txt has no age and cannot pass the limit.
    auto t = ReadFileService::ReadFiles(eventDir().string(), sender, 15, h.wall().utcNow() + std::chrono::hours(24 * 400));
    ASSERT_TRUE(h.waitFor([&] { return t.done(); }));
    EXPECT_EQ(server.requestCount(), 0u);
    auto files = filesIn(eventDir());
    ASSERT_EQ(files.size(), 1u);  // the bad-line file expired after 400 days, the unparsable name stays
    EXPECT_EQ(files[0].filename(), "junk.txt");

    { std::ofstream(eventDir() / "20260302_085959_000.jsonl") << "not json\nnull\n"; }
    // Without the shifted clock the file is about a second old. It holds no usable event, so
    // nothing is sent and it is not removed either.
    auto t2 = ReadFileService::ReadFiles(eventDir().string(), sender, 15, h.wall().utcNow());
    ASSERT_TRUE(h.waitFor([&] { return t2.done(); }));
    EXPECT_EQ(filesIn(eventDir()).size(), 2u);
    EXPECT_TRUE(h.log().contains("Not DeserializeObject"));
    EXPECT_TRUE(h.log().contains("Deserialize line failed in file "));
    // Nothing spilled yet: said once a run, however many passes look.
    auto memory = std::make_shared<ResendMemory>();
    for (int pass = 0; pass < 3; ++pass) {
        auto t3 = ReadFileService::ReadFiles((h.dataDir() / "missing").string(), sender, 15, h.wall().utcNow(), memory);
        // No wait is needed here: with the folder missing the task is already finished when
        // ReadFiles returns. The shared memory is what keeps the message to one over the three
        // passes.
        EXPECT_TRUE(t3.done());
    }
    EXPECT_EQ(h.log().count("Folder not found: "), 1u);
}

TEST_F(EventPipelineTest, PauseWritesTheQueueBeforeItReturns) {
    // With no server the events have only the disk to go to.
    server.stop();
    // Auto start is off so that no background pass drains the queue before the pause does.
    auto& p = pipeline(false);
    h.step();
    queue(3);
    h.engine().applicationPause(true);
    // Looked at straight after the pause with no waiting in between. A write handed to another
    // thread would make this fail, which is the point: the app may get no more time once it is
    // paused.
    auto files = filesIn(eventDir());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(lines(files[0]).size(), 3u);
    EXPECT_EQ(EventQueue::Shared().Count(), 0u);
    (void)p;
}

TEST_F(EventPipelineTest, NothingIsLostAcrossRefusalDowntimeAHungServerAndARestart) {
    h.expectError("/api/analytic/log/event/batch failed");
    auto& first = pipeline(false);
    h.step();
    auto ctx = first.SharedContext();

    mode = Mode::Refuse;
    queue(4, 0);
    await(TavriEventPipeline::DoWorkBackgroundAsync(ctx, nullptr));

    // Spill files are named after the clock. Moving it on between the failures gives each group of
    // four its own file, and the names keep the groups in order.
    h.advanceWallClock(1);
    server.stop();
    queue(4, 4);
    await(TavriEventPipeline::DoWorkBackgroundAsync(ctx, nullptr));

    h.advanceWallClock(1);
    mode = Mode::Hang;
    server.start();
    queue(4, 8);
    auto inFlight = TavriEventPipeline::DoWorkBackgroundAsync(ctx, nullptr);
    // Quitting earlier could find the events still in the queue. Waiting for the server to hold
    // the request makes sure the page in flight is what gets tested.
    ASSERT_TRUE(h.waitFor([&] { return hung.load() > 0; }));
    h.advanceWallClock(1);
    h.engine().applicationQuit();  // the page in flight goes to disk
    h.engine().destroy(first.gameObject());
    h.step();
    server.stop();
    h.waitFor([&] { return inFlight.done(); });
    // One file each for the refusal, the downtime and the page cut off by quitting. A page written
    // twice would show up later as more than 12 accepted events.
    EXPECT_EQ(filesIn(eventDir()).size(), 3u);

    mode = Mode::Accept;
    server.start();
    h.advanceWallClock(60);
    // Plays the restarted app: a new component with a fresh link over the same folder, which has
    // only the files to work from.
    auto& second = pipeline(true);
    second.SetBackgroundInterval(1000);
    // At most 400 steps of 0.05, that is 20 seconds of engine time against an interval of 1000 ms.
    // The bound turns a lost event into a failed count instead of an endless loop.
    for (int i = 0; i < 400 && acceptedCount() < 12; ++i) {
        h.step(0.05);
        ASSERT_TRUE(h.settle());
    }
    h.runFor(3);  // a few more passes: nothing is sent twice
    ASSERT_TRUE(h.settle());
    std::lock_guard lock(mutex);
    ASSERT_EQ(accepted.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        // The order must survive too: files are sent oldest first and lines from top to bottom, so
        // a0 to a3 come from the first file and a8 to a11 from the third.
        EXPECT_EQ(pairValue(accepted[i], "actionName"), "a" + std::to_string(i));
        // utcTime has to be the moment of logging, not of the later resend, although the clock has
        // moved on by more than a minute.
        EXPECT_EQ(pairValue(accepted[i], "utcTime"), expectedTicks[i]);
    }
    EXPECT_TRUE(filesIn(eventDir()).empty());
}

TEST_F(EventPipelineTest, RunnerUsesTheLongWaitAfterAPassThatSentNothing) {
    // Without a token the first pass can only spill its two events, which makes it a pass that
    // sent nothing.
    token = false;
    auto& p = pipeline(true);
    p.SetBackgroundInterval(1000);
    p.SetBackgroundIntervalMax(4000);
    queue(2);
    h.step();
    // Runner() is tested for null first because it may not exist yet. Waiting for !IsBusy()
    // matters as well, since the next delay is read right after.
    ASSERT_TRUE(h.waitFor([&] { return p.Runner() && p.Runner()->Runs() >= 1 && !p.Runner()->IsBusy(); }));
    EXPECT_EQ(p.Runner()->DelayMilliseconds(), 4000);
    // Stops at 3.9 of the 4 seconds, where the second run must not have begun; another 0.3 makes
    // 4.2 and takes it past the limit.
    h.runFor(3.9, 0.1);
    EXPECT_EQ(p.Runner()->Runs(), 1);
    h.runFor(0.3, 0.1);
    ASSERT_TRUE(h.waitFor([&] { return p.Runner()->Runs() >= 2 && !p.Runner()->IsBusy(); }));
    EXPECT_EQ(p.Runner()->DelayMilliseconds(), 1000);  // the queue was empty: a good pass
}

TEST_F(EventPipelineTest, FailedLoginRecords) {
    h.expectError("/api/auth/sdk/login failed");
    auto dir = (h.dataDir() / "LoginData").string();
    std::string rec = R"({"appId":"app","deviceId":"dev","version":"1.0","os":1})";
    auto now = h.wall().utcNow();
    // An empty deviceId makes the record unusable: the call returns false and writes nothing, so
    // the file of the day starts with the next record.
    EXPECT_FALSE(SaveLoginService::WriteFileSync(dir, R"({"appId":"app","deviceId":"","version":"1.0"})", now));
    EXPECT_TRUE(SaveLoginService::WriteFileSync(dir, rec, now));
    // Returns true although nothing is added: the day already has its record, and the first one
    // stays, as the line count below shows.
    EXPECT_TRUE(SaveLoginService::WriteFileSync(dir, R"({"appId":"other","deviceId":"d","version":"2"})", now));
    auto today = fs::path(dir) / "2026-03-02.jsonl";
    EXPECT_EQ(lines(today), (std::vector<std::string>{rec}));
    auto yesterday = now - std::chrono::hours(24);
    ASSERT_TRUE(SaveLoginService::WriteFileSync(dir, rec, yesterday));

    // Atomic because the handler reads it while serving a request and the test changes it between
    // passes.
    std::atomic<int> status{503};
    server.on("POST", "/api/auth/sdk/login", [&](const testing_support::RecordedRequest&) {
        return answer(status.load());
    });
    auto ctx = context();
    auto sender = [ctx](std::string r) { return EventBackgroundService::SendLoginBackGround(ctx, std::move(r)); };
    // True means the folder was gone through, not that a login succeeded: the server answers 503
    // here. Only the missing folder at the end gives false.
    EXPECT_TRUE(await(ReadLoginService::ReadFile(dir, sender, now)));
    EXPECT_FALSE(fs::exists(today));  // today's record is dropped unsent
    EXPECT_TRUE(fs::exists(fs::path(dir) / "2026-03-01.jsonl"));  // 503 keeps it
    EXPECT_EQ(server.lastRequest().body, rec);

    server.stop();  // a transport failure is not a server's 500
    EXPECT_TRUE(await(ReadLoginService::ReadFile(dir, sender, now)));
    EXPECT_TRUE(fs::exists(fs::path(dir) / "2026-03-01.jsonl"));

    server.start();
    // For a login record 500 is treated unlike 503: the server has dealt with the record and the
    // file goes, while 503 and a dead connection keep it for a later pass.
    status = 500;
    EXPECT_TRUE(await(ReadLoginService::ReadFile(dir, sender, now)));
    EXPECT_FALSE(fs::exists(fs::path(dir) / "2026-03-01.jsonl"));
    EXPECT_FALSE(await(ReadLoginService::ReadFile((h.dataDir() / "none").string(), sender, now)));
}

namespace {
// A spill-named entry whose reads fail with an I/O error, whoever runs the test (root included).
void unreadableFile(const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }

// Accepts 0x20 to 0x7e only, so tabs and bytes of UTF-8 text count as unprintable too.
bool printableLog(testing_support::EngineHarness& h) {
    for (const auto& line : h.log().lines())
        for (unsigned char c : line.text)
            if (c < 0x20 || c >= 0x7f) return false;
    return true;
}
}  // namespace

TEST_F(EventPipelineTest, AnUnreadableSpillFileIsReportedOnceAndTheFilesAfterItAreSent) {
    auto now = h.wall().utcNow();
    EventItem e("kept");
    ASSERT_TRUE(WriteFileService::WriteFileSync(eventDir().string(), {e}, now - std::chrono::seconds(2)));
    // Sorts before the good files, while the second unreadable entry falls between them by its
    // time. A pass that stopped at the first read error would thus send nothing.
    unreadableFile(eventDir() / "20000101_000000_000.jsonl");
    ASSERT_TRUE(WriteFileService::WriteFileSync(eventDir().string(), {e, e}, now));
    unreadableFile(eventDir() / (WriteFileService::FileName(now - std::chrono::seconds(1))));
    auto ctx = context();
    auto sender = [ctx](std::vector<EventItem> page) { return EventBackgroundService::SendEventBatchBackgroundThread(ctx, std::move(page)); };
    auto memory = std::make_shared<ResendMemory>();
    for (int pass = 0; pass < 2; ++pass) {
        // The limit of 100000 days keeps the entry from the year 2000 from expiring, as it would
        // be deleted before it could be read.
        auto t = ReadFileService::ReadFiles(eventDir().string(), sender, 100000, now, memory);
        ASSERT_TRUE(h.waitFor([&] { return t.done(); }));
    }
    // One page per readable file, with 1 and 2 events. The second pass adds none, because both
    // files were removed after sending.
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_EQ(accepted.size(), 3u);
    EXPECT_EQ(filesIn(eventDir()).size(), 2u);  // the two unreadable entries stay
    EXPECT_EQ(h.log().count("Read file error: "), 2u);  // once each over both passes
    EXPECT_TRUE(h.log().contains("Input/output error"));
}

TEST_F(EventPipelineTest, AFileThatIsNotOursIsLeftAloneAndNotReadAgainEachPass) {
    fs::create_directories(eventDir());
    std::string binary;
    // A fixed seed gives the same noise in each run. The top byte of the state is used, and 20000
    // such bytes contain many newlines, so a warning per line would flood the log.
    uint32_t x = 7;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1664525u + 1013904223u;
        binary.push_back(static_cast<char>(x >> 24));
    }
    { std::ofstream(eventDir() / "20260301_000000_000.jsonl", std::ios::binary) << binary; }
    { std::ofstream(eventDir() / "photo.bin", std::ios::binary) << binary; }
    auto ctx = context();
    auto sender = [ctx](std::vector<EventItem> page) { return EventBackgroundService::SendEventBatchBackgroundThread(ctx, std::move(page)); };
    // Carries over from pass to pass which files were already found useless. Without it the three
    // passes would repeat their warnings.
    auto memory = std::make_shared<ResendMemory>();
    for (int pass = 0; pass < 3; ++pass) {
        auto t = ReadFileService::ReadFiles(eventDir().string(), sender, 15, h.wall().utcNow(), memory);
        ASSERT_TRUE(h.waitFor([&] { return t.done(); }));
    }
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(filesIn(eventDir()).size(), 2u);
    EXPECT_EQ(h.log().count("Deserialize line failed in file "), 1u);  // one warning for the whole file, once
    EXPECT_EQ(h.log().count("Not a spill file, left as it is: "), 1u);
    EXPECT_LT(h.log().lines().size(), 10u);
    EXPECT_TRUE(printableLog(h)) << "raw bytes reached the log";

    // A changed file is looked at again.
    { std::ofstream(eventDir() / "20260301_000000_000.jsonl", std::ios::binary | std::ios::app) << "\n{\"eventName\":\"late\"}\n"; }
    // The appended text starts with a newline to end the last line of noise, so the event stands
    // on a line of its own and can be read.
    auto t = ReadFileService::ReadFiles(eventDir().string(), sender, 15, h.wall().utcNow(), memory);
    ASSERT_TRUE(h.waitFor([&] { return t.done(); }));
    EXPECT_EQ(acceptedCount(), 1u);
    // Once a line has been sent the file is removed along with its unreadable lines; keeping it
    // would send the event again. Only the file with the foreign name remains.
    EXPECT_EQ(filesIn(eventDir()).size(), 1u);
}

TEST_F(EventPipelineTest, LoginRecordsThatCannotBeUsedAreReportedOnceAndTheOthersAreSent) {
    auto dir = fs::path(h.dataDir().str()) / "LoginData";
    fs::create_directories(dir);
    { std::ofstream(dir / "2026-02-01.jsonl") << R"({"appId":"app","deviceId":"dev","version":"1.0","os":"x"})"; }
    { std::ofstream(dir / "2026-02-02.jsonl") << R"({"appId":"app","deviceId":"dev","version":"1.0","os":1e300})"; }
    unreadableFile(dir / "2026-02-03.jsonl");
    { std::ofstream(dir / "2026-02-04.jsonl") << R"({"appId":"app","deviceId":"dev","version":"1.0","os":1})"; }
    int logins = 0;
    server.on("POST", "/api/auth/sdk/login", [&](const testing_support::RecordedRequest&) {
        ++logins;
        return answer(200);
    });
    auto ctx = context();
    // Replaces the pass-through from link() with the real conversion, as it is the conversion that
    // rejects an os of "x" or 1e300.
    ctx->link.loginBody = [](const std::string& json) { return LoginInfo::FromJsonText(json).ToMsgPack(); };
    auto sender = [ctx](std::string r) { return EventBackgroundService::SendLoginBackGround(ctx, std::move(r)); };
    auto memory = std::make_shared<ResendMemory>();
    for (int pass = 0; pass < 2; ++pass) EXPECT_TRUE(await(ReadLoginService::ReadFile(dir.string(), sender, h.wall().utcNow(), memory)));
    // The dates lie before the harness's day, so the records are due for sending. The good one
    // comes last by name and is still reached, and the second pass finds it gone.
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(fs::exists(dir / "2026-02-04.jsonl"));
    EXPECT_TRUE(fs::exists(dir / "2026-02-01.jsonl"));
    EXPECT_TRUE(fs::exists(dir / "2026-02-02.jsonl"));
    EXPECT_EQ(h.log().count("cannot be sent: "), 2u);
    EXPECT_TRUE(h.log().contains("os is not a number"));
    EXPECT_TRUE(h.log().contains("os is out of range"));
    EXPECT_EQ(h.log().count("the record is skipped"), 1u);
}

TEST_F(EventPipelineTest, SpillAndLoginWritesOnAFullDiskLeaveNoFileBehind) {
    testing_support::SmallDisk disk(h.dataDir() / "disk", 64 * 1024);
    if (!disk.ready()) GTEST_SKIP() << disk.why();
    auto events = (h.dataDir() / "disk" / "EventData").string();
    auto logins = (h.dataDir() / "disk" / "LoginData").string();
    auto now = h.wall().utcNow();
    EventItem e("x");
    ASSERT_TRUE(WriteFileService::WriteFileSync(events, {e}, now - std::chrono::seconds(5)));
    // Made while there is still room, so that the later failure comes from writing the record and
    // not from creating its folder.
    fs::create_directories(logins);
    auto before = filesIn(events);
    auto size = fs::file_size(before.at(0));
    disk.fill();
    // 200 names of 100 characters are more than 20000 bytes, so the write cannot slip into some
    // small rest of space.
    std::vector<EventItem> page(200, EventItem(std::string(100, 'y')));
    EXPECT_FALSE(WriteFileService::WriteFileSync(events, page, now));
    // The same time gives the same name as the file written before the disk was filled. The failed
    // append has to restore the old length, or a cut-off line would stay behind the good one.
    EXPECT_FALSE(WriteFileService::WriteFileSync(events, page, now - std::chrono::seconds(5)));  // appends to the old file
    // Trailing spaces are allowed in JSON, so the record stays valid and only its size makes it
    // fail.
    EXPECT_FALSE(SaveLoginService::WriteFileSync(logins, R"({"appId":"app","deviceId":"dev","version":"1.0"})" + std::string(8192, ' '), now));
    EXPECT_EQ(filesIn(events), before);
    EXPECT_EQ(fs::file_size(before.at(0)), size);  // no partial lines
    EXPECT_TRUE(filesIn(logins).empty());
    EXPECT_TRUE(h.log().contains("No space left on device"));
}

namespace {

// The folders are joined under the application folder as a path joins them.
TEST_F(EventPipelineTest, SenderFoldersJoinTheApplicationFolderAsAPathDoes) {
    for (std::string folder : {"", "data", "data/", "/", "/tmp/x", "a/./b", "a//"}) {
        EventSenderContext ctx;
        ctx.applicationFolder = folder;
        // The result must match std::filesystem to the letter: "" gives "EventData" with no slash
        // in front, "data/" gets no second slash, and "a/./b" is not shortened.
        EXPECT_EQ(ctx.EventFolder(), (fs::path(folder) / "EventData").string()) << folder;
        EXPECT_EQ(ctx.LoginFolder(), (fs::path(folder) / "LoginData").string()) << folder;
    }
}

}  // namespace
