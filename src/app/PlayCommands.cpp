/*
 * Adds the play subcommand, which steps an engine without a front end and prints how many frames
 * ran and the game time they covered.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/HeadlessRun.h"

namespace game {

void registerPlayCommands(CLI::App& app, AppContext& context) {
    auto* sub = app.add_subcommand("play", "Play the game in the terminal");
    // The context is captured by reference, so it must outlive the parse that runs the callback.
    sub->callback([&context] {
        context.run([](AppContext& ctx) {
            std::cout << "play: the terminal front end comes later; running headless for now\n";
            auto engine = ctx.makeEngine(ClockMode::System);
            HeadlessRun run(*engine);
            auto result = run.runFrames(HeadlessRun::kDefaultFrames);
            std::cout << "play: " << result.frames << " frames, " << result.gameSeconds << " s of game time\n";
            return 0;
        });
    });
}

}  // namespace game
