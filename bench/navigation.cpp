// The navigation phase of a level-sized crowd: walking guests with triggers among still ones, and
// the nearest walkable point of a destination on and off the walkable area.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"
#include "engine/world/Trigger.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kTriggerRadius = 0.3f;
constexpr float kSpacing = 1.0f;  // apart enough that the still ones do not touch

void walkableFloor() {
    engine::NavMesh::get().setAreas({engine::NavRect::fromCorners(0, 0, 40, 4), engine::NavRect::fromCorners(40, 1, 60, 2)});
}

// Arguments: still triggers, walking agents (each walks back and forth along the floor).
void triggerPass(benchmark::State& state) {
    engine::Engine e;
    walkableFloor();
    const auto still = static_cast<int>(state.range(0));
    const auto walking = static_cast<int>(state.range(1));
    for (int i = 0; i < still; ++i) {
        auto& g = e.createObject("still" + std::to_string(i));
        g.setPosition({kSpacing * static_cast<float>(i), 3, 0});
        g.addComponent<engine::Trigger>(kTriggerRadius);
    }
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < walking; ++i) {
        auto& g = e.createObject("walker" + std::to_string(i));
        g.setPosition({kSpacing * static_cast<float>(i), 1, 0});
        g.addComponent<engine::Trigger>(kTriggerRadius);
        auto& a = g.addComponent<engine::NavAgent>();
        a.setSpeed(2);
        agents.push_back(&a);
    }
    e.step(kFrame);
    uint64_t frames = 0;
    for (auto _ : state) {
        if (frames++ % 600 == 0)
            for (size_t i = 0; i < agents.size(); ++i)
                agents[i]->setDestination({(frames / 600) % 2 ? 2.0f : 38.0f, 1 + 2.5f * static_cast<float>(i % 2), 0});
        e.step(kFrame);
    }
    state.counters["contacts"] = static_cast<double>(engine::NavMesh::get().contactCount());
}

void nearestWalkablePoint(benchmark::State& state) {
    engine::Engine e;
    walkableFloor();
    const engine::Vec3 target = state.range(0) ? engine::Vec3{50, 1.5f, 0} : engine::Vec3{50, 3, 0};
    auto& mesh = engine::NavMesh::get();
    for (auto _ : state) benchmark::DoNotOptimize(mesh.nearestWalkablePoint(target, 4));
}

}  // namespace

BENCHMARK(triggerPass)->ArgNames({"still", "walking"})->Args({2, 3})->Args({20, 10})->Unit(benchmark::kMicrosecond);
BENCHMARK(nearestWalkablePoint)->ArgName("walkable")->Arg(1)->Arg(0);

BENCHMARK_MAIN();
