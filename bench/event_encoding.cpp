#include <benchmark/benchmark.h>

#include <chrono>
#include <msgpack.hpp>
#include <string>
#include <vector>

#include "backend/analytics/EventBackgroundService.h"
#include "backend/analytics/EventItemFormatter.h"
#include "backend/analytics/EventQueue.h"
#include "backend/analytics/TavriAnalytics.h"
#include "engine/Engine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPageSize = 10;
constexpr int kPages = 100;
constexpr int kPassPages = 10;  // what one sender pass finds queued in a busy minute of play

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

std::string levelName(int i) { return "1_" + std::to_string(i / 2 % 30 + 1); }

// The events of levels started and won, as the queue holds them.
std::vector<backend::EventItem> levelEvents(int count) {
    std::vector<backend::EventItem> out;
    for (int i = 0; i < count; ++i) {
        backend::EventItem e("level_log");
        e.AddParameter({"sdkVersion", "1.2.4.9"});
        e.AddParameter({"currentLevel", levelName(i)});
        e.AddParameter({"levelStatus", i % 2 == 0 ? "start" : "win"});
        e.AddParameter({"duration", static_cast<int64_t>(i % 2)});
        e.AddParameter({"group", ""});
        e.AddParameter({"subGroup", ""});
        e.AddParameter({"userType", "2"});
        e.AddParameter({"utcTime", static_cast<int64_t>(639000000000000000LL + i)});
        e.AddParameter({"installChannel", "organic"});
        e.AddParameter({"uaCampaign", ""});
        out.push_back(std::move(e));
    }
    return out;
}

// msgpack-c's own packer over the same events: the anchor both figures are given against.
size_t packWithMsgpack(const std::vector<backend::EventItem>& events) {
    size_t bytes = 0;
    for (size_t at = 0; at < events.size(); at += kPageSize) {
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> pk(buffer);
        size_t end = std::min(events.size(), at + kPageSize);
        pk.pack_array(static_cast<uint32_t>(end - at));
        for (size_t i = at; i < end; ++i) {
            const auto& e = events[i];
            pk.pack_array(2);
            pk.pack(*e.eventName);
            pk.pack_array(static_cast<uint32_t>(e.parameters->size()));
            for (const auto& p : *e.parameters) {
                pk.pack_array(2);
                pk.pack(*p.name);
                pk.pack(*p.value);
            }
        }
        bytes += buffer.size();
    }
    return bytes;
}

// The batch encoder beside msgpack-c packing the same pages; "ratio" is the encoder's speed over the anchor's.
void encoderBesideMsgpack(benchmark::State& state) {
    auto events = levelEvents(kPageSize * kPages);
    std::vector<std::vector<backend::EventItem>> pages;
    for (size_t at = 0; at < events.size(); at += kPageSize)
        pages.emplace_back(events.begin() + static_cast<std::ptrdiff_t>(at),
                           events.begin() + static_cast<std::ptrdiff_t>(at + kPageSize));
    double anchor = 0, ours = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(packWithMsgpack(events));
        anchor += seconds(t0);
        auto t1 = Clock::now();
        size_t bytes = 0;
        for (const auto& page : pages) bytes += backend::EventItemFormatter::SerializeBatch(page).size();
        benchmark::DoNotOptimize(bytes);
        ours += seconds(t1);
    }
    state.counters["events/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(events.size()) / ours);
    state.counters["anchor events/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(events.size()) / anchor);
    state.counters["ratio"] = anchor / ours;
}

// From the game's analytics call through the queue and the page split to the encoded pages, beside the anchor.
void callToPageBesideMsgpack(benchmark::State& state) {
    engine::Engine e;
    auto events = levelEvents(kPageSize * kPassPages);
    auto ctx = std::make_shared<backend::EventSenderContext>();
    ctx->link.logBatchSize = [] { return kPageSize; };
    ctx->link.installChannel = [] { return std::string("organic"); };
    ctx->link.uaCampaign = [] { return std::string(); };
    // The game passes the level's own name, which it already holds.
    std::vector<std::string> names;
    for (int i = 0; i < kPageSize * kPassPages; ++i) names.push_back(levelName(i));
    auto& queue = backend::EventQueue::Shared();
    queue.Clear();
    double anchor = 0, ours = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(packWithMsgpack(events));
        anchor += seconds(t0);
        auto t1 = Clock::now();
        // As the game logs a level: its start, then its end, timed by the level timer.
        for (int i = 0; i < kPageSize * kPassPages; ++i)
            backend::TavriAnalytics::LevelLog(names[static_cast<size_t>(i)], i % 2 == 0 ? backend::LevelTrackingStatus::start : backend::LevelTrackingStatus::win,
                                              "", "2", "");
        size_t bytes = 0;
        for (auto& page : backend::EventBackgroundService::BuildPages(*ctx))
            bytes += backend::EventItemFormatter::SerializeBatch(page).size();
        benchmark::DoNotOptimize(bytes);
        ours += seconds(t1);
    }
    queue.Clear();
    state.counters["events/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(events.size()) / ours);
    state.counters["ratio"] = anchor / ours;
}

}  // namespace

BENCHMARK(encoderBesideMsgpack)->Unit(benchmark::kMicrosecond);
BENCHMARK(callToPageBesideMsgpack)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
