/*
 * Times one engine step of 1/60 s, first with nothing created and then with a given number of busy
 * objects, so the gap between the two figures is what the objects themselves cost per frame.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/anim/Tweens.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Busy : public engine::Component {
public:
    float value = 0;
    uint64_t updates = 0;
    void update() override { ++updates; }
};

engine::Routine eachFrame(Busy* b) {
    for (;;) {
        co_await engine::nextFrame();
        b->value += 1;
    }
}

void emptyFrame(benchmark::State& state) {
    engine::Engine e;
    for (auto _ : state) e.step(kFrame);
}

// Objects that each run an update, a routine waiting a frame at a time and an endless tween.
void busyFrame(benchmark::State& state) {
    engine::Engine e;
    const auto objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto& g = e.createObject("busy" + std::to_string(i));
        auto& b = g.addComponent<Busy>();
        b.startRoutine(eachFrame(&b));
        auto tween = engine::Tweens::get().value(0.f, 1.f, 1.0, [&b](float v) { b.value = v; });
        tween->setLoops(-1, engine::LoopType::Yoyo);
        tween->bindTo(g);
    }
    // Kept out of the timed loop, so the first-frame work is not counted.
    e.step(kFrame);  // starts every component
    for (auto _ : state) e.step(kFrame);
    // Items are object frames: 100 iterations over 1000 objects count as 100000.
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["objects"] = objects;
}

}  // namespace

BENCHMARK(emptyFrame);
BENCHMARK(busyFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
