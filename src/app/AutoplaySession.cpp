/*
 * Plays levels unattended. Boot puts up the services and waits for the save record; PlayOne then
 * loads the level's hotel scene, adds a bot and follows the level from the lobby to its end screen
 * and back. Game time moves through step, one fixed frame at a time, so the waits are limits in
 * frames, not real time. Boot has to succeed before PlayOne, which reaches the services through
 * their instances. One seeded random stream feeds missions, customers and the currency bar, so the
 * order of draws matters for repeating a run.
 */
#include "app/AutoplaySession.h"

#include <algorithm>
#include <sstream>

#include "ads/AdsController.h"
#include "app/BusTrace.h"
#include "app/HotelSceneBuilder.h"
#include "data/AudioController.h"
#include "data/BoostDataController.h"
#include "data/DataController.h"
#include "data/GiftBoxData.h"
#include "data/HotelDataController.h"
#include "data/LevelDataController.h"
#include "data/MessageManager.h"
#include "data/MissionController.h"
#include "data/PassHelperController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "live/EventsController.h"
#include "live/PushNotificationController.h"
#include "screens/CurrencyState.h"
#include "screens/ScreenMachines.h"
#include "services/FirebaseServiceController.h"
#include "simulation/CustomerFactory.h"
#include "simulation/GameController.h"
#include "simulation/LevelScore.h"

namespace app {

namespace {
constexpr double kBootSeconds = 5;
constexpr double kSceneSeconds = 10;
constexpr double kLobbySeconds = 10;
constexpr double kStartSeconds = 20;
constexpr int kLobbyPlayAtOnce = 4;  // the lobby's Play skips the panel below this many passed levels

uint64_t frames(double seconds) { return static_cast<uint64_t>(seconds / AutoplaySession::kFrameSeconds); }

game::ScreenMachines* machines() { return engine::Engine::current().findObjectOfType<game::ScreenMachines>(); }

// A missing screen machine counts as not being in the state, so the waits below keep stepping
// through frames where none is there yet.
bool inMain(const char* state) {
    auto* m = machines();
    return m && m->Main().isInState(state);
}

// One level per upgrade price, held to 1..5: no prices gives 1, three give 3 and seven give 5.
int topLevel(const game::ItemData& item) {
    return std::clamp(static_cast<int>(item.upgradePrices.size()), 1, 5);
}
}  // namespace

AutoplaySession::AutoplaySession(engine::Engine& engine, AutoplayOptions options)
    : engine_(engine), options_(options), random_(static_cast<unsigned>(options.seed)) {}

void AutoplaySession::step() {
    engine_.step(kFrameSeconds);
    ++frames_;
}

// The predicate is tested before each frame and once more after the last, so a condition that
// already holds costs no frame and one met by the final frame still counts. With a limit of 300,
// at most 300 frames run.
bool AutoplaySession::runUntil(const std::function<bool()>& predicate, uint64_t limit) {
    for (uint64_t i = 0; i < limit; ++i) {
        if (predicate()) return true;
        step();
    }
    return predicate();
}

bool AutoplaySession::Boot(std::string& error) {
    auto& services = engine_.createObject("Services");
    engine_.dontDestroyOnLoad(services);
    // The bus comes before the trace because BusTrace looks it up when it is enabled and
    // subscribes to nothing if there is none.
    services.addComponent<game::MessageManager>();
    trace_ = &services.addComponent<BusTrace>();
    services.addComponent<game::FirebaseServiceController>();
    services.addComponent<game::PlayerClassifyController>();
    services.addComponent<game::AdsController>();
    services.addComponent<game::PushNotificationController>();
    services.addComponent<game::EventsController>();
    services.addComponent<game::HotelDataController>();
    services.addComponent<game::BoostDataController>();
    services.addComponent<game::GiftBoxData>();
    services.addComponent<game::LevelDataController>();
    services.addComponent<game::PassHelperController>();
    services.addComponent<game::AudioController>();
    auto& missions = services.addComponent<game::MissionController>();
    missions.SetSeed(random_());
    auto& data = services.addComponent<game::DataController>();
    data.SetCloudHooks([] { return false; }, [] {});
    if (!runUntil([&data] { return data.IsLoaded(); }, frames(kBootSeconds))) {
        error = "the save record did not load";
        return false;
    }
    if (options_.hotel > 0) {
        // Levels below fromLevel are marked complete: a fromLevel of 4 completes 1, 2 and 3, and a
        // fromLevel of 1 completes none.
        for (int id = 1; id < options_.fromLevel; ++id) data.CompleteLevel(options_.hotel, id);
        data.SaveData();
    }
    return true;
}

void AutoplaySession::upgradeHotel(int hotel) {
    auto* table = game::HotelDataController::Instance().GetHotelDataById(hotel);
    if (!table) return;
    auto& data = game::DataController::Instance();
    auto raise = [&data](const game::ItemData& item) { data.SetItemLevel(item.id, topLevel(item)); };
    // Slots in the table can be null and are passed over; the save is written once, after all the
    // levels are set.
    for (const auto& item : table->rooms) if (item) raise(*item);
    for (const auto& item : table->ingredients) if (item) raise(*item);
    for (const auto& item : table->machines) if (item) raise(*item);
    if (table->tipData) raise(*table->tipData);
    data.SaveData();
}

void AutoplaySession::prepareLevel(int hotel) {
    if (options_.upgrade) upgradeHotel(hotel);
    auto& data = game::DataController::Instance();
    if (data.Heart() < 1 && data.UnlimitedHeartDuration() <= 0) data.SetHeart(game::DataController::MAX_ENERGY);
}

bool AutoplaySession::loadHotelScene(const std::string& sceneName) {
    if (!engine_.hasScene(sceneName) && !HotelSceneBuilder::Register(engine_, sceneName)) return false;
    auto op = engine_.loadSceneAsync(sceneName);
    // The operation itself is asked for the outcome, so a load that ran out of frames and one that
    // failed both return false.
    runUntil([&op] { return op->isDone; }, frames(kSceneSeconds));
    return op->isDone && !op->failed;
}

void AutoplaySession::pressLobbyPlay() {
    auto& levels = game::LevelDataController::Instance();
    // With 3 passed levels the game starts at once; with 4 the play panel opens instead, and
    // playThrough waits for the loop either way.
    if (levels.GetCurrentTotalPassedLevel() < kLobbyPlayAtOnce) {
        game::GameController::Instance().StartGame();
        return;
    }
    if (auto* m = machines()) m->Sub().switchState(game::screens::PlayPanelState);
}

bool AutoplaySession::playThrough(Result& r) {
    pressLobbyPlay();
    if (!runUntil([] { return game::GameController::Instance().IsLoopRunning(); }, frames(kStartSeconds))) {
        r.error = "the level did not start";
        return false;
    }
    bool ended = runUntil([] { return inMain(game::screens::WinState) || inMain(game::screens::LoseState); },
                          kFrameLimit);
    if (!ended) {
        r.error = "the level did not reach its end screen within the frame limit";
        return false;
    }
    // The result and the score are taken while the end screen is still up; a later time-out
    // returns false but leaves them filled in.
    r.result = inMain(game::screens::WinState) ? "win" : "lose";
    const auto& score = game::GameController::Instance().Score();
    r.likes = score.likeGain;
    r.happy = score.happyGain;
    r.served = score.servedGain;
    if (!runUntil([] { return inMain(game::screens::LobbyState); }, frames(kLobbySeconds))) {
        r.error = "the end screen did not return to the lobby";
        return false;
    }
    r.coins = r.result == "win" ? game::LevelDataController::Instance().totalCoinGain : 0;
    return true;
}

AutoplaySession::Result AutoplaySession::PlayOne() {
    Result r;
    auto& levels = game::LevelDataController::Instance();
    if (options_.hotel > 0) levels.currentLevel = levels.GetLatestLevelByHotel(options_.hotel);
    auto level = levels.currentLevel;
    if (!level) {
        r.error = "no current level";
        return r;
    }
    r.hotel = level->chapter;
    r.level = level->id;
    // Counted from before the scene load, so seconds and frames cover loading as well as play; the
    // early error returns do not fill them.
    const uint64_t firstFrame = frames_;
    const double firstTime = engine_.clocks().time;
    prepareLevel(level->chapter);

    std::string sceneName;
    if (auto* hotel = game::HotelDataController::Instance().GetHotelDataById(level->chapter)) sceneName = hotel->sceneName;
    if (!loadHotelScene(sceneName) || !game::GameController::HasInstance()) {
        r.error = "no hotel scene \"" + sceneName + "\" with a game loop";
        return r;
    }
    // Put back after the load, so the level played is the one written to the result even if the
    // scene set another.
    levels.currentLevel = level;
    if (auto* factory = game::CustomerFactory::TryInstance()) factory->SetSeed(random_());
    if (auto* bar = game::CurrencyState::TryInstance()) bar->SetRandomSeed(random_());
    engine_.createObject("AutoplayBot").addComponent<AutoplayBot>().offers = options_.offers;
    step();

    r.ok = playThrough(r);
    r.gameSeconds = engine_.clocks().time - firstTime;
    r.frames = frames_ - firstFrame;
    // Without a fixed hotel the next level is chosen here, after a failed play too; with one, the
    // next PlayOne asks for that hotel's latest level.
    if (options_.hotel == 0) levels.InitCurrentLevel();
    return r;
}

std::string AutoplaySession::Line(const Result& r) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "hotel " << r.hotel << " level " << r.level << ": " << r.result << ", coins " << r.coins << ", likes "
        << r.likes << ", happy " << r.happy << ", served " << r.served << ", " << r.gameSeconds << " s, " << r.frames
        << " frames";
    return out.str();
}

}  // namespace app
