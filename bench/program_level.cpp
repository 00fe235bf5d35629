// The hotel program's own headless path, as `hotel autoplay` runs it: its start-up to the splash,
// and one level, game and bot together (the start-up not timed), from the lobby to the end screen
// and back. The CPU counted is the process's, the writer and worker threads' file work with it;
// the start-up is its own benchmark.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/storage/Paths.h"
#include "app/AppContext.h"
#include "app/bot/AutoplaySession.h"
#include "engine/Engine.h"

namespace {

constexpr double kFrameBudgetUs = 1e6 / 60.0;  // a 60 Hz frame
constexpr uint64_t kSeed = 3;

// Every thread's: the saves and spill files are written on threads of their own.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A fresh data folder, removed at the end.
struct DataFolder {
    std::filesystem::path path;
    explicit DataFolder(const std::string& tag) {
        path = std::filesystem::temp_directory_path() /
               ("hotel_bench_program_" + tag + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Arguments: hotel, level, upgraded (0 or 1).
void programLevel(benchmark::State& state) {
    const int hotel = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    uint64_t frames = 0;
    int won = 0;
    for (auto _ : state) {
        DataFolder data(std::to_string(hotel) + "_" + std::to_string(level));
        game::AppContext context;
        context.options().dataDir = data.path.string();
        context.options().assetsDir = engine::Paths::sourceAssetsDir();
        context.options().logLevel = "none";
        if (!context.prepare()) throw std::runtime_error("the program's options were refused");
        auto engine = context.makeEngine(game::ClockMode::Manual);
        app::AutoplayOptions options;
        options.seed = kSeed;
        options.hotel = hotel;
        options.fromLevel = level;
        options.upgrade = state.range(2) != 0;
        app::AutoplaySession session(*engine, options);
        std::string error;
        if (!session.Boot(context, error)) throw std::runtime_error("start-up failed: " + error);

        const double cpuStart = processCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        const auto result = session.PlayOne();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpuSeconds += processCpuSeconds() - cpuStart;
        state.SetIterationTime(wall);
        if (!result.ok) throw std::runtime_error("the level did not finish: " + result.error);
        wallSeconds += wall;
        gameSeconds += result.gameSeconds;
        frames += result.frames;
        if (result.result == "win") ++won;
    }
    const double usPerFrame = frames ? wallSeconds * 1e6 / static_cast<double>(frames) : 0;
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_s_per_cpu_s"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
    state.counters["us_per_frame"] = usPerFrame;
    state.counters["cpu_us_per_frame"] = frames ? cpuSeconds * 1e6 / static_cast<double>(frames) : 0;
    state.counters["budget_used_pct"] = 100 * usPerFrame / kFrameBudgetUs;
    state.counters["frames_per_level"] =
        state.iterations() ? static_cast<double>(frames) / static_cast<double>(state.iterations()) : 0;
    state.counters["won_share"] = state.iterations() ? won / static_cast<double>(state.iterations()) : 0;
}

// The program's start-up chain on a fresh data folder with the shipped settings, from the engine
// made to the splash up with its Play, as `hotel autoplay` runs it (the process's own start and
// library loading come before and are not in it).
void programStartup(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DataFolder data("startup");
        game::AppContext context;
        context.options().dataDir = data.path.string();
        context.options().assetsDir = engine::Paths::sourceAssetsDir();
        context.options().logLevel = "none";
        if (!context.prepare()) throw std::runtime_error("the program's options were refused");
        state.ResumeTiming();
        auto engine = context.makeEngine(game::ClockMode::Manual);
        app::AutoplaySession session(*engine, app::AutoplayOptions{});
        std::string error;
        if (!session.Boot(context, error)) throw std::runtime_error("start-up failed: " + error);
        frames += static_cast<int>(engine->clocks().frameCount);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = state.iterations() ? frames / static_cast<double>(state.iterations()) : 0;
}

}  // namespace

BENCHMARK(programStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK(programLevel)
    ->ArgNames({"hotel", "level", "upgraded"})
    ->Args({1, 1, 0})
    ->Args({3, 30, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
