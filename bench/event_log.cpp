/*
 * Measures analytics logging at two depths: a single call into the shared queue, and whole passes
 * that log events and post them over HTTP to a server inside the same process. The server accepts
 * on one thread and serves each connection on another, while the benchmark thread steps the engine
 * until the sending pass is done. Both benchmarks use the one shared EventQueue, so each clears it
 * before its timed loop.
 */
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/analytics/EventBackgroundService.h"
#include "backend/analytics/EventQueue.h"
#include "backend/analytics/HttpEventTransport.h"
#include "backend/analytics/TavriAnalytics.h"
#include "engine/Engine.h"

namespace {

// A minimal HTTP/1.1 server on 127.0.0.1 that answers every request with 200 "1".
class SinkServer {
public:
    SinkServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Zeroed, so the port is 0 and the system picks a free one; getsockname reads it back for
        // base().
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~SinkServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        // Joined before the workers, because acceptLoop appends to workers_ and the vector must
        // stop changing before it is walked.
        acceptor_.join();
        for (auto& t : workers_) t.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    long requests() const { return requests_.load(); }

private:
    void acceptLoop() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) break;
            workers_.emplace_back([this, c] { serve(c); });
        }
    }
    // Answers the requests of one connection in turn until the peer closes or a call fails. With
    // the blank line at offset 120 and a Content-Length of 500, a request is complete at 624
    // bytes; until then the loop goes back to recv.
    void serve(int c) {
        std::string buffer;
        char chunk[65536];
        for (;;) {
            auto end = buffer.find("\r\n\r\n");
            if (end != std::string::npos) {
                size_t length = 0;
                auto at = buffer.find("Content-Length:");
                if (at == std::string::npos) at = buffer.find("content-length:");
                // The name with its colon is 15 characters, and stoul skips the space and stops at
                // the line end. A match past the headers is body text and is ignored.
                if (at != std::string::npos && at < end) length = std::stoul(buffer.substr(at + 15));
                if (buffer.size() >= end + 4 + length) {
                    // Bytes after this request stay in the buffer, and the continue below parses
                    // them before reading more.
                    buffer.erase(0, end + 4 + length);
                    ++requests_;
                    static const char kAnswer[] = "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Type: text/plain\r\n\r\n1";
                    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE
                    // that would end the process.
                    if (::send(c, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL) < 0) break;
                    continue;
                }
            }
            ssize_t n = ::recv(c, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            buffer.append(chunk, static_cast<size_t>(n));
        }
        ::close(c);
    }
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<long> requests_{0};
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

std::string tempFolder() {
    auto dir = std::filesystem::temp_directory_path() / ("bench_event_log_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The cost of one analytics call on the main thread: the event record into the shared queue.
void logEventCall(benchmark::State& state) {
    engine::Engine e;
    auto& queue = backend::EventQueue::Shared();
    queue.Clear();
    for (auto _ : state) {
        backend::TavriAnalytics::LevelLog("1_2_3", backend::LevelTrackingStatus::win, 42, "A", "2");
        // Caps the queue's memory in long runs; the clearing is untimed, but this Count() is part
        // of the measured cost.
        if (queue.Count() >= 100000) {
            state.PauseTiming();
            queue.Clear();
            state.ResumeTiming();
        }
    }
    queue.Clear();
    state.SetItemsProcessed(state.iterations());
}

// Events per second from the call through the MessagePack batch to an accepted loopback POST.
void eventsToLoopback(benchmark::State& state) {
    const int events = static_cast<int>(state.range(0));
    const int pageSize = static_cast<int>(state.range(1));
    // Declared first so it is destroyed last, after the engine and ctx: its destructor joins
    // workers that run until their connection ends.
    SinkServer server;
    std::string folder = tempFolder();
    engine::EngineConfig config;
    config.dataDir = folder;
    config.cacheDir = folder;
    engine::Engine e(config);
    auto ctx = std::make_shared<backend::EventSenderContext>();
    ctx->applicationFolder = folder;
    backend::HttpEventTransportConfig transport;
    std::string base = server.base();
    transport.baseUrl = [base](backend::EndpointRole) { return base; };
    transport.accessToken = [] { return std::string("bench-token"); };
    transport.packageName = "com.example.hotel";
    ctx->link.send = backend::HttpEventTransport::Make(transport);
    ctx->link.hasAccessToken = [] { return true; };
    ctx->link.logBatchSize = [pageSize] { return pageSize; };
    backend::EventQueue::Shared().Clear();
    for (auto _ : state) {
        for (int i = 0; i < events; ++i) backend::TavriAnalytics::FunnelLog("Funnel", i, "step");
        auto pass = backend::EventBackgroundService::SendOrSaveEventQueueToFile(ctx, false);
        while (!pass.done()) e.step(0.001);
        if (!pass.result()) state.SkipWithError("a page was refused");
    }
    state.SetItemsProcessed(state.iterations() * events);
    // A total over all iterations, not a figure per iteration.
    state.counters["posts"] = static_cast<double>(server.requests());
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(logEventCall);
// Arguments are events per iteration and page size. Real time is used because the server's threads
// and the waiting on sockets do not show in the benchmark thread's CPU time.
BENCHMARK(eventsToLoopback)->Args({100, 10})->Args({1000, 100})->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
