#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/bot/AutoplayBot.h"
#include "app/bot/BotTaps.h"
#include "app/GameQuit.h"
#include "app/KeptSearch.h"
#include "engine/Object.h"

namespace engine {
class Component;
class Engine;
}

namespace game {
class AppContext;
class ScreenMachines;
}

namespace app {

class BusTrace;

struct AutoplayOptions {
    int levels = 1;
    uint64_t seed = 1;  // the engine's random seed; the run's engine is made with it
    int hotel = 0;        // 0: the game's current level; else the latest level of this hotel, as chosen on the map
    int fromLevel = 0;    // with hotel: the tester marks the hotel's levels before this one as passed
    bool upgrade = false; // the tester sets every item of the played hotel to its top level
    OfferPolicy offers = OfferPolicy::Take;
    UpgradePolicy upgrades = UpgradePolicy::Recommended;
    BoosterPolicy boosters = BoosterPolicy::None;
    DailyChoice daily = DailyChoice::Take;
    SignInPolicy signIn = SignInPolicy::None;
    SideTripsPolicy sideTrips = SideTripsPolicy::None;
    PackPolicy packs = PackPolicy::Decline;
    bool trace = false;  // keep every bus message for Trace()
    std::optional<std::string> wallClock;  // ISO start of the wall clock; else where the last run ended
};

// A headless run: the game's services and save, then levels played one after another by the bot,
// each from the lobby of its hotel scene to its win or lose screen and back, on manual clocks and
// a wall clock that moves with the frames and the waits the bot skips.
class AutoplaySession {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr uint64_t kFrameLimit = 60ull * 60 * 30;  // 30 minutes of frames per level
    static constexpr double kLobbySeconds = 600;               // frames the lobby may take before Play

    struct Result {
        bool ok = false;  // the level reached its win or lose screen and the lobby again
        int hotel = 0;
        int level = 0;
        std::string result = "none";  // "win", "lose" or "none"
        int coins = 0, likes = 0, happy = 0, served = 0;
        int upgradeCoins = 0;  // spent on upgrades since the last level
        int upgrades = 0;
        double gameSeconds = 0;
        uint64_t frames = 0;
        std::string boosters;  // the boosters the level was played with, by name; empty: none
        std::string error;
    };

    AutoplaySession(engine::Engine& engine, AutoplayOptions options);

    // Runs the game's start-up to the splash, applies the tester's set-up and presses the splash's
    // Play; false with `error` set.
    bool Boot(game::AppContext& context, std::string& error);
    // Plays the level the game offers now.
    Result PlayOne();
    // Every level is won: the game's, or with `hotel` that hotel's.
    bool AllWon() const;
    // "hotel 1 level 3: win, coins 40, likes 2, happy 1, served 1, 61.5 s, 3690 frames, upgrades 120".
    static std::string Line(const Result& r);
    // The bus messages seen so far; none without `trace`.
    const BusTrace* Trace() const { return trace_; }
    // Wall-clock seconds since the run started, and the part skipped by waits.
    double WallSeconds() const;
    double WaitedSeconds() const;
    // Gems the bot spent on upgrades; how far the coin balance moved since the start-up.
    int GemsSpent() const;
    int CoinBalanceChange() const;
    // Ends the run through the game's quit path (GameQuit), which also records where the wall clock
    // ended for the next run on this data folder.
    GameQuit::Outcome End();

private:
    void step();
    template <class Predicate>
    bool runUntil(const Predicate& predicate, uint64_t limit);
    bool loadHotelScene(const std::string& sceneName);
    void prepareLevel(int hotel);
    void upgradeHotel(int hotel);
    bool playThrough(Result& r);
    // The main screen machine's state; empty without the screens or a state.
    std::string_view mainState();
    // Whether the main screen machine is in that state.
    bool inMain(std::string_view state);

    engine::Engine& engine_;
    AutoplayOptions options_;
    BusTrace* trace_ = nullptr;
    AutoplayBot* bot_ = nullptr;
    KeptMainState mainState_;
    double wallStart_ = 0;
    int startCoins_ = 0;  // the balance when the splash was reached
    uint64_t frames_ = 0;
    bool splashOpened_ = false;  // the active scene is the hotel the splash's Play opened
};

}  // namespace app
