#include <CLI/CLI.hpp>
#include <cstdint>
#include <iostream>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/HeadlessRun.h"

namespace game {

namespace {
struct AutoplayOptions {
    int levels = 1;
    uint64_t seed = 1;
};
}  // namespace

void registerAutoplayCommands(CLI::App& app, AppContext& context) {
    auto options = std::make_shared<AutoplayOptions>();
    auto* sub = app.add_subcommand("autoplay", "Play levels headless with the bot");
    sub->add_option("--levels", options->levels, "Number of levels to play")->check(CLI::Range(1, 100000))->capture_default_str();
    sub->add_option("--seed", options->seed, "Seed of the run's random source")->capture_default_str();
    sub->callback([&context, options] {
        context.run([options](AppContext& ctx) {
            auto engine = ctx.makeEngine(ClockMode::Manual);
            HeadlessRun run(*engine);
            auto result = run.runFrames(HeadlessRun::kDefaultFrames);
            std::cout << "autoplay: " << result.frames << " frames, " << result.gameSeconds << " s of game time (levels "
                      << options->levels << ", seed " << options->seed << ")\n";
            return 0;
        });
    });
}

}  // namespace game
