/*
 * Runs the game without a player: it boots to the splash, enters the hotel, leaves the screens to
 * an AutoplayBot and watches each level from outside. Boot has to succeed before PlayOne, which
 * refuses to play without the bot that Boot creates. All waiting goes through runUntil and step,
 * so limits are counted in frames rather than real time. PlayOne picks and prepares a level, then
 * playThrough waits for three marks in turn: the game loop running, an end screen, the lobby
 * again. Coins, time and frames are reported as differences around the level, because the
 * underlying totals run on for the whole session.
 */
#include "app/bot/AutoplaySession.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "app/bot/BotTaps.h"
#include "app/BusTrace.h"
#include "app/HeadlessClock.h"
#include "app/HotelSceneBuilder.h"
#include "app/Startup.h"
#include "data/DataController.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "data/scenes/SceneController.h"
#include "data/scenes/SceneLoader.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "screens/ScreenMachines.h"
#include "simulation/GameController.h"
#include "simulation/LevelScore.h"

namespace app {

namespace {
constexpr double kTransferWaitSeconds = 30;  // a transfer's own time-out ends it sooner
constexpr double kSceneSeconds = 10;
constexpr double kEndScreenSeconds = 40;  // the win screen waits out a rewarded ad on screen
constexpr double kStartSeconds = 20;

// The cast drops any fraction, so a limit can come out one frame short; 10 s gives about 600
// frames.
uint64_t frames(double seconds) { return static_cast<uint64_t>(seconds / AutoplaySession::kFrameSeconds); }

game::ScreenMachines* machines() { return engine::Engine::current().findObjectOfType<game::ScreenMachines>(); }

// The number of upgrade prices, held to 1..5: no prices give level 1, three give 3, seven give 5.
int topLevel(const game::ItemData& item) {
    return std::clamp(static_cast<int>(item.upgradePrices.size()), 1, 5);
}
}  // namespace

AutoplaySession::AutoplaySession(engine::Engine& engine, AutoplayOptions options)
    : engine_(engine), options_(options) {}

void AutoplaySession::step() {
    // Jobs get up to 30 s of real time to finish before the frame, so the frames do not race ahead
    // of work done in the background.
    engine_.waitForBackgroundJobs(kTransferWaitSeconds);
    engine_.step(kFrameSeconds);
    ++frames_;
}

double AutoplaySession::WallSeconds() const {
    auto* clock = HeadlessClock::Of(engine_);
    return clock ? std::chrono::duration<double>(clock->utcNow().time_since_epoch()).count() - wallStart_ : 0;
}

double AutoplaySession::WaitedSeconds() const {
    auto* clock = HeadlessClock::Of(engine_);
    return clock ? clock->SkippedSeconds() : 0;
}

int AutoplaySession::GemsSpent() const { return bot_ ? bot_->gemsSpent() : 0; }

// The net of earning and spending: 500 at the start and 450 now gives -50. Without game data it
// returns 0, the same as an unchanged balance.
int AutoplaySession::CoinBalanceChange() const {
    auto* data = game::DataController::TryInstance();
    return data && data->HasGameData() ? data->Coin() - startCoins_ : 0;
}

GameQuit::Outcome AutoplaySession::End() { return GameQuit::Run(engine_); }

std::string_view AutoplaySession::mainState() { return mainState_.Of(engine_); }

// mainState() is empty when there is no state, so an empty argument would match it; the first test
// rules that out.
bool AutoplaySession::inMain(std::string_view state) { return !state.empty() && mainState() == state; }

// The predicate is tested before each step and once more after the last, so a condition met by the
// final frame still counts. A limit of 3 means at most three steps and four tests; a limit of 0
// tests without stepping.
template <class Predicate>
bool AutoplaySession::runUntil(const Predicate& predicate, uint64_t limit) {
    for (uint64_t i = 0; i < limit; ++i) {
        if (predicate()) return true;
        step();
    }
    return predicate();
}

bool AutoplaySession::Boot(game::AppContext& context, std::string& error) {
    // The clock is installed ahead of the start-up, so code that reads the time during start-up
    // already gets this one.
    auto& clock = HeadlessClock::Install(engine_, options_.wallClock);
    wallStart_ = std::chrono::duration<double>(clock.utcNow().time_since_epoch()).count();
    // The game's own start-up to the splash, then the splash's Play as a player presses it.
    if (!game::Startup::RunToSplash(context, engine_, error)) return false;
    auto& own = engine_.createObject("Autoplay");
    // The object must outlive the change from the splash to the hotel scene, since trace_ keeps
    // pointing at its component.
    engine_.dontDestroyOnLoad(own);
    if (options_.trace) trace_ = &own.addComponent<BusTrace>();
    auto& data = game::DataController::Instance();
    // Read before levels are marked as passed below, so whatever moves the balance from here on
    // shows in CoinBalanceChange.
    startCoins_ = data.Coin();
    if (options_.hotel > 0) {
        // With fromLevel 4 this marks levels 1, 2 and 3; with 0 or 1 it marks none. The latest
        // level is looked up afterwards, so that its answer can take the marks into account.
        for (int id = 1; id < options_.fromLevel; ++id) data.CompleteLevel(options_.hotel, id);
        data.SaveData();
        game::LevelDataController::Instance().currentLevel =
            game::LevelDataController::Instance().GetLatestLevelByHotel(options_.hotel);
    }
    auto* splash = engine_.findObjectOfType<game::SceneLoader>();
    if (!splash) {
        error = "the splash has no Play button";
        return false;
    }
    splash->OnClickSplashPlayBtn();
    auto loading = [] { return game::SceneController::TryInstance() && game::SceneController::Instance().IsLoading(); };
    // The first test comes before any frame, so this wait relies on the press itself having set
    // the loading flag.
    runUntil([&loading] { return !loading(); }, frames(kSceneSeconds));
    if (loading()) {
        error = "the splash's Play did not load the hotel";
        return false;
    }
    splashOpened_ = true;
    // The bot joins only after the hotel has loaded, so it takes no part in the splash.
    auto& player = engine_.createObject("AutoplayBot");
    engine_.dontDestroyOnLoad(player);
    bot_ = &player.addComponent<AutoplayBot>();
    bot_->offers = options_.offers;
    bot_->signIn.policy = options_.signIn;
    bot_->sideTrips.policy = options_.sideTrips;
    bot_->upgrades = options_.upgrades;
    bot_->boosters = options_.boosters;
    bot_->daily = options_.daily;
    bot_->packs.policy = options_.packs;
    auto* headless = &clock;
    // A wait the bot asks for moves the wall clock forward without stepping a frame. The lambda
    // holds a plain pointer, so the clock has to outlive the bot's use of it.
    bot_->waitWallClock = [headless](double seconds) { headless->Skip(seconds); };
    return true;
}

// An unknown hotel changes and saves nothing, and empty table slots are skipped. Levels are set
// outright rather than raised by one, so repeating this before each level gives the same result.
void AutoplaySession::upgradeHotel(int hotel) {
    auto* table = game::HotelDataController::Instance().GetHotelDataById(hotel);
    if (!table) return;
    auto& data = game::DataController::Instance();
    auto raise = [&data](const game::ItemData& item) { data.SetItemLevel(item.id, topLevel(item)); };
    for (const auto& item : table->rooms) if (item) raise(*item);
    for (const auto& item : table->ingredients) if (item) raise(*item);
    for (const auto& item : table->machines) if (item) raise(*item);
    if (table->tipData) raise(*table->tipData);
    data.SaveData();
}

void AutoplaySession::prepareLevel(int hotel) {
    if (options_.upgrade) upgradeHotel(hotel);
}

bool AutoplaySession::loadHotelScene(const std::string& sceneName) {
    // The hotel the splash's Play has just opened is played as it stands.
    const bool fresh = std::exchange(splashOpened_, false);
    // The flag has been cleared by now, so only the first call can keep the open scene; later
    // calls load the hotel again even under the same name.
    if (fresh && engine_.activeScene() && engine_.activeScene()->name() == sceneName) return true;
    if (!engine_.hasScene(sceneName) && !HotelSceneBuilder::Register(engine_, sceneName)) return false;
    auto op = engine_.loadSceneAsync(sceneName);
    runUntil([&op] { return op->isDone; }, frames(kSceneSeconds));
    // A finished load can still have failed, and one that is not done when the frames run out
    // counts as a failure too.
    return op->isDone && !op->failed;
}

// Fills r stage by stage, so a late failure keeps what was read before it: a won level that never
// gets back to the lobby still has its result, likes and served, but 0 coins.
bool AutoplaySession::playThrough(Result& r) {
    // The bot goes through the lobby (upgrades, Play, the play panel) as a player does.
    if (!runUntil([] { return game::GameController::HasInstance() && game::GameController::Instance().IsLoopRunning(); },
                  frames(kLobbySeconds + kStartSeconds))) {
        auto* m = machines();
        r.error = "the level did not start from the lobby (" +
                  (m ? m->Main().currentName() + ", " + m->Sub().currentName() + ", " + m->Sub2().currentName() : "no screens") +
                  ")";
        return false;
    }
    auto& loop = game::GameController::Instance();
    // The bot may have reached another level than PlayOne picked, so the level the running loop
    // holds replaces the one noted there.
    if (loop.currentLevel) {
        r.hotel = loop.currentLevel->chapter;
        r.level = loop.currentLevel->id;
    }
    bool ended = runUntil(
        [this] {
            const auto state = mainState();
            return state == game::screens::WinState || state == game::screens::LoseState;
        },
        kFrameLimit);
    if (!ended) {
        r.error = "the level did not reach its end screen within the frame limit";
        return false;
    }
    // No frame has passed since the wait saw one of the two end states, so whatever is not a win
    // is a loss.
    r.result = inMain(game::screens::WinState) ? "win" : "lose";
    // Score and boosters are copied while the end screen is still up, ahead of the frames that
    // lead back to the lobby.
    const auto& score = game::GameController::Instance().Score();
    r.likes = score.likeGain;
    r.happy = score.happyGain;
    r.served = score.servedGain;
    for (game::BoostType type : game::LevelDataController::Instance().boosts)
        r.boosters += (r.boosters.empty() ? "" : " ") + std::string(game::BoostTypeName(type));
    if (!runUntil([this] { return inMain(game::screens::LobbyState); }, frames(kEndScreenSeconds))) {
        r.error = "the end screen did not return to the lobby";
        return false;
    }
    // Read after the end screen is done, so the total includes what was added there; a loss
    // reports 0 whatever the total holds.
    r.coins = r.result == "win" ? game::LevelDataController::Instance().totalCoinGain : 0;
    return true;
}

AutoplaySession::Result AutoplaySession::PlayOne() {
    Result r;
    auto& levels = game::LevelDataController::Instance();
    if (options_.hotel > 0) levels.currentLevel = levels.GetLatestLevelByHotel(options_.hotel);
    if (!levels.currentLevel) levels.InitCurrentLevel();
    auto level = levels.currentLevel;
    if (!level || !bot_) {
        r.error = "no current level";
        return r;
    }
    r.hotel = level->chapter;
    r.level = level->id;
    // Taken before the scene load and the lobby, so the reported frames and seconds cover those as
    // well as the level.
    const uint64_t firstFrame = frames_;
    const double firstTime = engine_.clocks().time;
    const int spent = bot_->coinsSpent(), bought = bot_->upgradesBought();
    // A won level on offer: the bot goes by the map to the first open hotel with levels left (the
    // hotel of the level just won, while it has some).
    const int moveTo = options_.hotel == 0 && levels.IsLevelCompleted(*level) ? NextHotelWithLevelsLeft() : 0;
    // If the current level is already won and the next open hotel is 2, hotel 2 is prepared; with
    // moveTo at 0 it is the current level's own hotel.
    prepareLevel(moveTo > 0 ? moveTo : level->chapter);
    if (options_.hotel > 0) {
        // The tester's hotel, as chosen on the map.
        std::string sceneName;
        if (auto* hotel = game::HotelDataController::Instance().GetHotelDataById(level->chapter)) sceneName = hotel->sceneName;
        if (!loadHotelScene(sceneName) || !game::GameController::HasInstance()) {
            r.error = "no hotel scene \"" + sceneName + "\" with a game loop";
            return r;
        }
        // Loading ran frames of game code that may have chosen another level, so the one picked
        // above is set again.
        levels.currentLevel = level;
    }
    bot_->NewLevel();
    r.ok = playThrough(r);
    // These are filled after a failure too, so a level that got stuck still accounts for its coins
    // and time.
    r.upgradeCoins = bot_->coinsSpent() - spent;
    r.upgrades = bot_->upgradesBought() - bought;
    r.gameSeconds = engine_.clocks().time - firstTime;
    r.frames = frames_ - firstFrame;
    if (options_.hotel == 0) {
        // The game's next level in hotel order; once that is won, the lobby's own choice stands.
        auto next = levels.GetLatestLevel();
        if (next && !levels.IsLevelCompleted(*next)) levels.currentLevel = next;
    }
    return r;
}

// Without level data the answer is false, so an empty table does not pass for a finished game. A
// hotel with 12 levels is won at 12 done, not at 11.
bool AutoplaySession::AllWon() const {
    auto* levels = game::LevelDataController::TryInstance();
    if (!levels || levels->maxLevels.empty()) return false;
    auto won = [levels](int hotel) { return levels->GetLatestLevelDoneByHotel(hotel) >= levels->GetTotalHotelLevels(hotel); };
    if (options_.hotel > 0) return won(options_.hotel);
    for (int hotel = 1; hotel <= static_cast<int>(levels->maxLevels.size()); ++hotel)
        if (!won(hotel)) return false;
    return true;
}

// The one-decimal format touches only the seconds, 61.52 becoming 61.5. The number after
// "upgrades" is the coins spent on them, not how many were bought.
std::string AutoplaySession::Line(const Result& r) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "hotel " << r.hotel << " level " << r.level << ": " << r.result << ", coins " << r.coins << ", likes "
        << r.likes << ", happy " << r.happy << ", served " << r.served << ", " << r.gameSeconds << " s, " << r.frames
        << " frames, upgrades " << r.upgradeCoins;
    if (!r.boosters.empty()) out << ", boosters " << r.boosters;
    return out.str();
}

}  // namespace app
