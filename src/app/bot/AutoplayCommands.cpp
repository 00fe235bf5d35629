/*
 * Registers the `autoplay` subcommand and runs it: a series of levels played by the bot, a line of
 * results for each, then a summary and an exit code. Registration binds the options to one shared
 * argument block, which is filled while the command line is parsed. The subcommand's callback then
 * hands that block to the runner through the application context. The runner boots a session,
 * plays until the level count, the last win or a failure stops it, ends the session, and writes
 * the trace last.
 */
#include <CLI/CLI.hpp>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/bot/AutoplaySession.h"
#include "app/BusTrace.h"
#include "app/HeadlessClock.h"
#include "boot/GameServices.h"

namespace game {

namespace {
struct AutoplayArgs {
    app::AutoplayOptions session;
    // Empty means no trace; the subcommand callback derives `session.trace` from it.
    std::string tracePath;
};

// Fails when the engine, boot, a level, the save or the trace file fails. A lost level alone still
// exits with 0, since only `r.ok` decides whether a level failed.
int runAutoplay(AppContext& ctx, const AutoplayArgs& args) {
    const auto& options = args.session;
    auto engine = ctx.makeEngine(ClockMode::Manual, options.seed);
    if (!engine) return AppContext::kFailure;
    // Declared after the engine and before the session, so destruction runs session, services,
    // engine, and neither outlives what it was built on.
    GameServices::Lifetime services(*engine);
    app::AutoplaySession run(*engine, options);
    std::string error;
    if (!run.Boot(ctx, error)) {
        std::cerr << "hotel: error: " << error << "\n";
        run.End();
        return AppContext::kFailure;
    }
    int failed = 0, won = 0, lost = 0;
    uint64_t frames = 0;
    double seconds = 0;
    long long earned = 0, spent = 0;
    // The first failed level ends the loop, but its frames and coins still count: with 5 levels
    // asked and the third failing, three are summed and two never start.
    for (int i = 0; i < options.levels && failed == 0; ++i) {
        if (run.AllWon()) {
            if (options.hotel > 0) std::cout << "autoplay: every level of hotel " << options.hotel << " is won\n";
            else std::cout << "autoplay: every level of the game is won\n";
            break;
        }
        auto r = run.PlayOne();
        std::cout << app::AutoplaySession::Line(r) << "\n";
        frames += r.frames;
        seconds += r.gameSeconds;
        earned += r.coins;
        spent += r.upgradeCoins;
        if (!r.ok) {
            std::cerr << "hotel: error: hotel " << r.hotel << " level " << r.level << ": " << r.error << "\n";
            ++failed;
        }
        // A result that is neither word adds to neither count.
        if (r.result == "win") ++won;
        if (r.result == "lose") ++lost;
    }
    std::cout.setf(std::ios::fixed);
    std::cout.precision(1);
    // The balance change is level coins plus other income minus upgrades, so the other income is
    // change + spent - earned. With 500 earned, 300 spent and a change of 250, gifts and rewards
    // brought 50.
    std::cout << "autoplay: " << won << " won, " << lost << " lost, " << failed << " failed; " << frames << " frames, "
              << seconds << " s of game time (levels " << options.levels << ", seed " << options.seed << "); coins earned "
              << earned << " in levels and " << run.CoinBalanceChange() + spent - earned
              << " from gift boxes and rewards, spent on upgrades " << spent << " and " << run.GemsSpent() << " gems; " << run.WallSeconds() / 3600.0 << " h of wall clock, "
              << run.WaitedSeconds() / 3600.0 << " h of it waited\n";
    const auto quit = run.End();
    if (!quit.saved) {
        std::cerr << "hotel: error: progress could not be saved: " << quit.why << "\n";
        ++failed;
    }
    // Reached after a failed level or save too, so such a run still leaves its trace. A null trace
    // leaves an empty file.
    if (!args.tracePath.empty()) {
        std::ofstream out(args.tracePath, std::ios::binary | std::ios::trunc);
        if (const auto* trace = run.Trace()) out << trace->Text();
        if (!out) {
            std::cerr << "hotel: error: the trace could not be written: " << args.tracePath << "\n";
            return AppContext::kFailure;
        }
    }
    return failed == 0 ? 0 : AppContext::kFailure;
}

// An option that takes one of a few words; --help lists them as "decline|free|take" with the
// default by its word.
template <class T>
void addChoice(CLI::App& sub, const char* name, T& value, const std::string& description,
               const std::vector<std::pair<std::string, T>>& choices) {
    // The default word is the one matching `value` at this moment, so this must run before parsing
    // overwrites it.
    std::string words, fallback;
    for (const auto& [word, choice] : choices) {
        words += (words.empty() ? "" : "|") + word;
        if (choice == value) fallback = word;
    }
    // Captures copies because it runs during parsing, after this function has returned. Only the
    // input is lowered, so the words in `choices` must be lower case.
    auto toNumber = [choices, words](std::string& input) -> std::string {
        for (const auto& [word, choice] : choices)
            if (CLI::detail::to_lower(input) == word) {
                // CLI11 reads the enum from its number, so the word is swapped for it: "Free"
                // becomes "free", matches `FreeOnly` and turns into "1". An empty return means
                // accepted; other text is the error shown.
                input = std::to_string(static_cast<std::underlying_type_t<T>>(choice));
                return {};
            }
        return "not one of " + words + ": " + input;
    };
    // `transform` is needed here because `check` would not pass the rewritten text on.
    sub.add_option(name, value, description)
        ->transform(CLI::Validator(toNumber, ""))
        ->type_name(words)
        ->default_str(fallback);
}

}  // namespace

// The options keep plain references into `args`; the callback's copy of the pointer keeps that
// block alive after this function returns. `context` is held by reference and must outlive the
// parse.
void registerAutoplayCommands(CLI::App& app, AppContext& context) {
    auto args = std::make_shared<AutoplayArgs>();
    auto& o = args->session;
    auto* sub = app.add_subcommand("autoplay", "Play levels headless with the bot");
    sub->add_option("--levels", o.levels, "Number of levels to play")->check(CLI::Range(1, 100000))->capture_default_str();
    sub->add_option("--seed", o.seed, "Seed of the run's random source")->capture_default_str();
    sub->add_option("--hotel", o.hotel, "Play the latest level of this hotel, as chosen on the map")
        ->check(CLI::Range(1, 1000));
    // `get_option` throws for an unknown name, so `--hotel` has to be added first.
    sub->add_option("--from", o.fromLevel, "With --hotel: mark the hotel's levels before this one as passed")
        ->check(CLI::Range(1, 1000))
        ->needs(sub->get_option("--hotel"));
    sub->add_flag("--upgrade", o.upgrade, "Set every item of the played hotel to its top level first");
    addChoice(*sub, "--offers", o.offers, "Answer to the continue offers",
              {{"decline", app::OfferPolicy::Decline}, {"free", app::OfferPolicy::FreeOnly}, {"take", app::OfferPolicy::Take}});
    addChoice(*sub, "--packs", o.packs, "Answer to the pack offers and the VIP membership (buy: each offer once)",
              {{"decline", app::PackPolicy::Decline}, {"buy", app::PackPolicy::Buy}});
    addChoice(*sub, "--upgrades", o.upgrades,
              "Upgrades bought between levels (recommended: the level's recommended one when affordable, else the "
              "cheapest useful one)",
              {{"recommended", app::UpgradePolicy::Recommended},
               {"cheapest", app::UpgradePolicy::Cheapest},
               {"none", app::UpgradePolicy::None}});
    addChoice(*sub, "--boosters", o.boosters, "Boosters switched on in the play panel before a level (owned: those in stock)",
              {{"none", app::BoosterPolicy::None}, {"owned", app::BoosterPolicy::Owned}});
    addChoice(*sub, "--daily", o.daily, "The free daily things (login reward, free spin, mission claims)",
              {{"take", app::DailyChoice::Take}, {"skip", app::DailyChoice::Skip}});
    addChoice(*sub, "--sign-in", o.signIn,
              "Sign in from the settings once (profile: with the device profile's scripted provider)",
              {{"none", app::SignInPolicy::None}, {"profile", app::SignInPolicy::Profile}});
    addChoice(*sub, "--side-trips", o.sideTrips,
              "Between levels (visit: the hotel map's due coin bonuses, the dress room once)",
              {{"none", app::SideTripsPolicy::None}, {"visit", app::SideTripsPolicy::Visit}});
    // The check only tests that the text parses; the session receives it as typed.
    sub->add_option("--wall-clock", o.wallClock,
                    "Start the wall clock at this time (2026-12-31T10:00:00); default: where the last run ended")
        ->check([](const std::string& text) {
            return app::HeadlessClock::ParseIso(text) ? std::string() : "not a time like 2026-12-31T10:00:00: " + text;
        });
    sub->add_option("--trace", args->tracePath, "Write every bus message to this file");
    sub->callback([&context, args] {
        // Set here because the path is known only once parsing is done, and the session needs the
        // flag before it is built.
        args->session.trace = !args->tracePath.empty();
        context.run([args](AppContext& ctx) { return runAutoplay(ctx, *args); });
    });
}

}  // namespace game
