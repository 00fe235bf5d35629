/*
 * Adds the notifications subcommand, which boots the game through an autoplay session, prints the
 * pending notifications and ends the session. The listing comes before End, so a failed save still
 * leaves it on the output and shows only in the error text and the exit code.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/bot/AutoplaySession.h"
#include "app/HeadlessClock.h"
#include "boot/GameServices.h"
#include "engine/Engine.h"
#include "engine/device/Notifications.h"

namespace game {

namespace {

struct NotificationsArgs {
    // Empty unless --wall-clock was given; the session then gets no start time.
    std::optional<std::string> wallClock;
};

std::string localTime(engine::SystemTime at) {
    const auto t = engine::DateTime::fromTime(at);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

// The game's start-up to the lobby, then what the phone has scheduled, by delivery time.
int listNotifications(AppContext& ctx, const NotificationsArgs& args) {
    auto engine = ctx.makeEngine(ClockMode::Manual);
    if (!engine) return AppContext::kFailure;
    // Declared after the engine and before the session, so it is destroyed after the session and
    // before the engine it was given.
    GameServices::Lifetime services(*engine);
    app::AutoplayOptions options;
    options.wallClock = args.wallClock;
    app::AutoplaySession run(*engine, options);
    std::string error;
    if (!run.Boot(ctx, error)) {
        std::cerr << "hotel: error: " << error << "\n";
        // A failed boot still ends the session; the save result is not looked at, since the
        // command fails anyway.
        run.End();
        return AppContext::kFailure;
    }
    const auto pending = engine::Notifications::get().pending();
    std::cout << "now " << localTime(engine->wallClock().localNow()) << "; " << pending.size() << " scheduled\n";
    for (const auto& n : pending)
        std::cout << "id " << n.id << " | " << n.channel << " | " << localTime(n.fireTime) << " | " << n.title << " | "
                  << n.text << "\n";
    const auto quit = run.End();
    if (quit.saved) return 0;
    std::cerr << "hotel: error: progress could not be saved: " << quit.why << "\n";
    return AppContext::kFailure;
}

}  // namespace

void registerNotificationsCommands(CLI::App& app, AppContext& context) {
    // Shared because the parser fills it and the callback reads it after this function has
    // returned.
    auto args = std::make_shared<NotificationsArgs>();
    auto* sub = app.add_subcommand("notifications",
                                   "Start the game to the lobby and list the scheduled local notifications");
    sub->add_option("--wall-clock", args->wallClock,
                    "Start the wall clock at this time (2026-12-31T10:00:00); default: where the last run ended")
        ->check([](const std::string& text) {
            // For a CLI11 check an empty string means the value is accepted; other text is the
            // error shown.
            return app::HeadlessClock::ParseIso(text) ? std::string() : "not a time like 2026-12-31T10:00:00: " + text;
        });
    sub->callback([&context, args] {
        context.run([args](AppContext& ctx) { return listNotifications(ctx, *args); });
    });
}

}  // namespace game
