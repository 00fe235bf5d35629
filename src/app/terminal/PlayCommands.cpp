/*
 * Adds the `play` subcommand and runs the game behind it, from a script or from a person at the
 * terminal. registerPlayCommands binds the options to a PlayArgs, and its callback hands them to
 * runPlay. runPlay decides once whether the run is scripted, and that choice picks the clock, the
 * seed, the wall clock setup and the front end's loop. A script is read whole before an engine
 * exists, so a bad one ends the run with a usage error and nothing started.
 */
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/HeadlessClock.h"
#include "app/terminal/PlayScript.h"
#include "app/Startup.h"
#include "app/terminal/TerminalFrontEnd.h"
#include "boot/GameServices.h"
#include "engine/RandomSource.h"
#include "services/analytics/APIController.h"

namespace game {

namespace {

struct PlayArgs {
    std::string scriptPath;
    bool noClear = false;
    bool tester = false;
    std::optional<std::string> wallClock;
    uint64_t seed = AppContext::kHeadlessSeed;
};

void error(const std::string& text) { std::cerr << "hotel: error: " << text << "\n"; }

// The script's commands: from --script, else from standard input when it is not a terminal.
bool loadScript(const PlayArgs& args, std::vector<app::PlayCommand>& commands) {
    std::string why;
    if (args.scriptPath.empty()) {
        if (app::PlayScript::Parse(std::cin, commands, why)) return true;
        error("standard input " + why);
        return false;
    }
    std::ifstream in(args.scriptPath);
    if (!in) {
        error("script not found: " + args.scriptPath);
        return false;
    }
    if (app::PlayScript::Parse(in, commands, why)) return true;
    error("script " + args.scriptPath + " " + why);
    return false;
}

int runPlay(AppContext& ctx, const PlayArgs& args) {
    const bool scripted = !args.scriptPath.empty() || !::isatty(STDIN_FILENO);
    std::vector<app::PlayCommand> commands;
    if (scripted && !loadScript(args, commands)) return AppContext::kUsageError;
    // A script replays with its seed; interactive play draws anew at every launch.
    auto engine = scripted ? ctx.makeEngine(ClockMode::Manual, args.seed)
                           : ctx.makeEngine(ClockMode::System, engine::RandomSource::FreshSeed());
    if (!engine) return AppContext::kFailure;
    // Declared after the engine, so the reverse order of destruction ends the services while the
    // engine they were given still exists.
    GameServices::Lifetime services(*engine);
    // Comes before RunToSplash, so that startup already runs on the script's clock.
    if (scripted) app::HeadlessClock::Install(*engine, args.wallClock);
    std::string why;
    if (!Startup::RunToSplash(ctx, *engine, why)) {
        error(why);
        return AppContext::kFailure;
    }
    if (args.tester)
        if (auto* api = APIController::TryInstance()) api->isTester = true;  // as the backend's test environment does
    // Output that is not a terminal never gets clear codes; a terminal on both ends gets the
    // full-screen program.
    const bool toTerminal = ::isatty(STDOUT_FILENO);
    app::TerminalFrontEnd frontEnd(*engine, std::cout, !args.noClear && toTerminal);
    if (!scripted) return toTerminal && !args.noClear ? frontEnd.RunTerminal() : frontEnd.RunInteractive();
    int status = frontEnd.RunScript(commands, why);
    if (status != 0) error(why);
    return status;
}

}  // namespace

void registerPlayCommands(CLI::App& app, AppContext& context) {
    // The options write into these fields when the command line is parsed, after this function has
    // returned, so the callback's copy of the shared pointer keeps them alive. The context is held
    // by reference and must outlive the parse.
    auto args = std::make_shared<PlayArgs>();
    auto* sub = app.add_subcommand("play", "Play the game in the terminal");
    sub->add_option("--script", args->scriptPath,
                    "Read commands from this file, one a line (press N, tap X, wait S, pause, background, foreground, quit), on manual clocks");
    sub->add_flag("--no-clear", args->noClear, "Print each changed frame below the last instead of clearing the screen");
    sub->add_flag("--tester", args->tester, "Play as a tester's device, which shows the testers' cheat panel");
    sub->add_option("--seed", args->seed, "With a script: seed of the run's draws; interactive play draws from a fresh seed")
        ->capture_default_str();
    sub->add_option("--wall-clock", args->wallClock,
                    "With a script: start the wall clock at this time (2026-12-31T10:00:00); default: where the last run ended")
        ->check([](const std::string& text) {
            // A CLI11 check accepts on an empty string and takes any other as the error text.
            return app::HeadlessClock::ParseIso(text) ? std::string() : "not a time like 2026-12-31T10:00:00: " + text;
        });
    sub->callback([&context, args] {
        context.run([args](AppContext& ctx) { return runPlay(ctx, *args); });
    });
}

}  // namespace game
