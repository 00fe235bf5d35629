/*
 * Measures delivering a message through MessageManager and emitting an engine::Signal at several
 * subscriber counts, and how many heap allocations each delivery makes. The replaced operator new
 * adds to one counter, which both benchmarks read around their loops, after subscribing, so set-up
 * allocations stay out.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"

// Every allocation of the program is counted, so a send can show it allocates none. The
// replacement pair is malloc/free, which GCC cannot see through.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
// Constant-initialised, so allocations made before main are counted correctly too.
std::atomic<uint64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    // Relaxed order is enough, as only the total matters.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure, so one byte is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Counter : public game::IMessageHandle {
public:
    void Handle(const game::Message&) override { ++heard; }
    uint64_t heard = 0;
};

// One message of a type with `handlers` subscribers, sent over and over.
void busSend(benchmark::State& state) {
    engine::Engine e;
    auto& bus = e.createObject("MessageManager").addComponent<game::MessageManager>();
    const auto handlers = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Counter>> counters;
    // Declared after the counters and the engine, so the subscriptions are released while both
    // still exist.
    std::vector<game::BusSubscriptions> tokens(static_cast<size_t>(handlers));
    for (int i = 0; i < handlers; ++i) {
        // Held by pointer, so each handler keeps its address while the vector grows.
        counters.push_back(std::make_unique<Counter>());
        tokens[static_cast<size_t>(i)].Add(bus, game::ZubMessageType::OnDataChange, *counters.back());
    }
    const game::Message message(game::ZubMessageType::OnDataChange);
    const uint64_t before = allocations.load();
    for (auto _ : state) bus.SendMessage(message);
    const uint64_t allocated = allocations.load() - before;
    state.SetItemsProcessed(state.iterations() * handlers);
    // Zero means that the timed sends made no allocation, whatever the number of handlers.
    state.counters["allocs_per_send"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

// A plain signal with `listeners` connected.
void signalEmit(benchmark::State& state) {
    engine::Signal<int> signal;
    const auto listeners = static_cast<int>(state.range(0));
    std::vector<engine::Connection> tokens;
    uint64_t sum = 0;
    // The connections are kept in tokens for the whole run, so the listeners stay attached while
    // the signal is timed.
    for (int i = 0; i < listeners; ++i) tokens.push_back(signal.connect([&sum](int v) { sum += static_cast<uint64_t>(v); }));
    const uint64_t before = allocations.load();
    for (auto _ : state) signal.emit(1);
    const uint64_t allocated = allocations.load() - before;
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * listeners);
    state.counters["allocs_per_emit"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(busSend)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(signalEmit)->Arg(1)->Arg(8)->Arg(64);

BENCHMARK_MAIN();
