/*
 * Adds the autoplay subcommand, which plays levels headless, printing a line for each level played
 * and a summary at the end. CLI11 fills the options before it runs the callback, which passes them
 * to runAutoplay through AppContext::run; the returned status becomes the exit code.
 */
#include <CLI/CLI.hpp>
#include <cstdint>
#include <iostream>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/AutoplayLevel.h"
#include "data/LevelDataController.h"
#include "simulation/GameController.h"

namespace game {

namespace {
struct AutoplayOptions {
    int levels = 1;
    uint64_t seed = 1;
};

int runAutoplay(AppContext& ctx, const AutoplayOptions& options) {
    auto engine = ctx.makeEngine(ClockMode::Manual);
    app::AutoplayLevel run(*engine, options.seed);
    std::string error;
    if (!run.Boot(error)) {
        std::cerr << "hotel: error: " << error << "\n";
        return AppContext::kFailure;
    }
    int failed = 0, won = 0;
    uint64_t frames = 0;
    double seconds = 0;
    for (int i = 0; i < options.levels; ++i) {
        auto r = run.PlayOne();
        std::cout << app::AutoplayLevel::Line(r) << "\n";
        // Totals are added before the check below, so the frames and seconds of a level that
        // failed are in the summary.
        frames += r.frames;
        seconds += r.gameSeconds;
        if (!r.ok) {
            std::cerr << "hotel: error: " << r.error << "\n";
            ++failed;
            break;
        }
        // A lost level is not a failure: win, lose, win prints 2 won and exits with 0. Only a
        // level that could not run to its end sets the failure status.
        if (r.result == "win") ++won;
        // Back to the lobby, then the current level is set up again before the next PlayOne reads
        // it.
        GameController::Instance().ShowLobbyState();
        LevelDataController::Instance().InitCurrentLevel();
    }
    std::cout << "autoplay: " << frames << " frames, " << seconds << " s of game time, " << won << " won (levels "
              << options.levels << ", seed " << options.seed << ")\n";
    return failed == 0 ? 0 : AppContext::kFailure;
}
}  // namespace

void registerAutoplayCommands(CLI::App& app, AppContext& context) {
    // Shared ownership keeps the options alive for the parser and the callback, which both use
    // them after this function has returned.
    auto options = std::make_shared<AutoplayOptions>();
    auto* sub = app.add_subcommand("autoplay", "Play levels headless with the bot");
    sub->add_option("--levels", options->levels, "Number of levels to play")->check(CLI::Range(1, 100000))->capture_default_str();
    sub->add_option("--seed", options->seed, "Seed of the run's random source")->capture_default_str();
    sub->callback([&context, options] {
        context.run([options](AppContext& ctx) { return runAutoplay(ctx, *options); });
    });
}

}  // namespace game
