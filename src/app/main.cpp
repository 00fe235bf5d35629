/*
 * Builds the command line, lets CLI11 parse it and turns the outcome into the process exit code.
 * The register calls attach their commands to the app and share one context, so they must all come
 * before the parse.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "engine/Log.h"

namespace {

// Removes the terminal sink when the program ends.
struct TerminalLog {
    std::shared_ptr<engine::TerminalSink> sink = std::make_shared<engine::TerminalSink>();
    TerminalLog() { engine::Log::addSink(sink); }
    ~TerminalLog() { engine::Log::removeSink(sink); }
    // A copy would share the sink, and the first of the two to end would remove it for both.
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
    // Declared first and so destroyed last: the sink is still there while the context and the app
    // are torn down.
    TerminalLog terminal;
    CLI::App app{"hotel: a headless hotel time-management game", "hotel"};
    app.set_version_flag("--version", std::string("hotel ") + HOTEL_VERSION);
    app.fallthrough();  // common options may follow the subcommand

    game::AppContext context;
    context.addCommonOptions(app);
    game::registerAutoplayCommands(app, context);
    game::registerPlayCommands(app, context);
    game::registerSaveCommands(app, context);
    game::registerBackendSampleCommands(app, context);
    game::registerNotificationsCommands(app, context);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help, version or error text and returns 0 for the first two. Other
        // codes become the one usage error.
        int code = app.exit(e);
        return code == 0 ? 0 : game::AppContext::kUsageError;
    }
    if (app.get_subcommands().empty()) {
        std::cerr << "hotel: error: a subcommand is required\n" << app.help();
        return game::AppContext::kUsageError;
    }
    return context.exitCode();
}
