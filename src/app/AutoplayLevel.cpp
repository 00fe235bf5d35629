/*
 * Plays levels on a headless engine by stepping it in frames of 1/60 s until a condition holds or
 * a frame limit is reached. Boot has to succeed first, because PlayOne looks up the services it
 * creates through their singletons. PlayOne loads the hotel's scene, adds the scripted player,
 * starts the game, waits through the target screen until the win or lose screen opens, and reads
 * the score. Stepping goes through step, whose running count gives each level's length in frames.
 */
#include "app/AutoplayLevel.h"

#include <cmath>
#include <exception>
#include <sstream>

#include "ads/AdsController.h"
#include "app/HotelSceneBuilder.h"
#include "app/ScriptedPlayer.h"
#include "data/AudioController.h"
#include "data/BoostDataController.h"
#include "data/GiftBoxData.h"
#include "data/DataController.h"
#include "data/HotelDataController.h"
#include "data/LevelDataController.h"
#include "data/MessageManager.h"
#include "data/PassHelperController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "live/EventsController.h"
#include "live/PushNotificationController.h"
#include "screens/ScreenMachines.h"
#include "services/FirebaseServiceController.h"
#include "simulation/CustomerFactory.h"
#include "simulation/GameController.h"
#include "simulation/LevelScore.h"

namespace app {

namespace {
// Boot and scene loading turn these limits into frames: 5 s at 1/60 s is about 300 frames, 10 s
// about 600.
constexpr double kBootSeconds = 5;
constexpr double kSceneSeconds = 10;
}  // namespace

bool AutoplayLevel::step() {
    engine_.step(kFrameSeconds);
    ++frames_;
    return true;
}

// The condition is tested before each step and once more after the last, so one that becomes true
// on the final frame still counts. One that holds at the start costs no frame.
bool AutoplayLevel::runUntil(const std::function<bool()>& predicate, uint64_t limit) {
    for (uint64_t i = 0; i < limit; ++i) {
        if (predicate()) return true;
        step();
    }
    return predicate();
}

bool AutoplayLevel::Boot(std::string& error) {
    auto& services = engine_.createObject("Services");
    engine_.dontDestroyOnLoad(services);
    services.addComponent<game::MessageManager>();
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
    auto& data = services.addComponent<game::DataController>();
    // The cloud is left out here: the first hook answers false and the second does nothing. Both
    // are in place before the first frame is stepped.
    data.SetCloudHooks([] { return false; }, [] {});
    auto loaded = [&data] { return data.IsLoaded(); };
    if (!runUntil(loaded, static_cast<uint64_t>(kBootSeconds / kFrameSeconds))) {
        error = "the save record did not load";
        return false;
    }
    return true;
}

bool AutoplayLevel::loadHotelScene(const std::string& sceneName) {
    // A scene is registered once, so later levels of the same hotel reuse it.
    if (!engine_.hasScene(sceneName) && !HotelSceneBuilder::Register(engine_, sceneName)) return false;
    auto op = engine_.loadSceneAsync(sceneName);
    runUntil([&op] { return op->isDone; }, static_cast<uint64_t>(kSceneSeconds / kFrameSeconds));
    // Running out of frames and finishing with a failure both count as not loaded.
    return op->isDone && !op->failed;
}

void AutoplayLevel::addLevelObjects() {
    // The seed is set again for each level, so the factory starts every level from the same seed.
    // The cast keeps the low bits only: with a 32-bit unsigned, seeds 1 and 4294967297 act alike.
    if (auto* factory = game::CustomerFactory::TryInstance()) factory->SetSeed(static_cast<unsigned>(seed_));
    engine_.createObject("Player").addComponent<ScriptedPlayer>();
    // One frame passes with the player in place before PlayOne starts the game.
    step();
}

AutoplayLevel::Result AutoplayLevel::PlayOne() {
    Result r;
    auto& levels = game::LevelDataController::Instance();
    auto level = levels.currentLevel;
    if (!level) {
        r.error = "no current level";
        return r;
    }
    r.hotel = level->chapter;
    r.level = level->id;
    // The frame count and the game clock run on from level to level, so the result holds
    // differences from here. Scene loading and the target screen are included in them.
    uint64_t firstFrame = frames_;
    double firstTime = engine_.clocks().time;

    std::string sceneName;
    if (auto* hotel = game::HotelDataController::Instance().GetHotelDataById(level->chapter)) sceneName = hotel->sceneName;
    // The hotel scene brings the game loop and the screens.
    if (!loadHotelScene(sceneName) || !game::GameController::HasInstance()) {
        r.error = "no hotel scene \"" + sceneName + "\" with a game loop";
        return r;
    }
    addLevelObjects();

    auto& loop = game::GameController::Instance();
    auto* machines = engine_.findObjectOfType<game::ScreenMachines>(true);
    // With no screen machines every state test is false, and the wait below ends after 600 frames
    // with the target screen error.
    auto inMain = [machines](const char* state) { return machines && machines->Main().isInState(state); };
    loop.StartGame();
    if (!runUntil([&] { return inMain(game::screens::TargetState); }, 600)) {
        r.error = "the target screen did not open";
        return r;
    }
    // The target screen's stay, then the in-level screen starts the loop.
    double shown = engine_.clocks().realTime;
    // The stay is measured on the real-time clock; 600 frames is a cap so that a clock that
    // doesn't advance can't hold the run here. At 1/60 s a frame, 2.5 s takes about 150 frames.
    runUntil([&] { return engine_.clocks().realTime - shown >= kTargetScreenSeconds; }, 600);
    // The in-level screen may have started the loop already, and it must not be started twice.
    if (!loop.IsLoopRunning()) loop.StartGameLoop();
    // The limit is 60 * 60 * 30 = 108000 frames, which is 30 minutes at 60 frames a second.
    bool ended = runUntil([&] { return inMain(game::screens::WinState) || inMain(game::screens::LoseState); },
                          kFrameLimit);
    // The score is read even when the limit was hit, so a result with ok false still shows what
    // had been earned by then.
    const auto& score = loop.Score();
    r.ok = ended;
    r.result = !ended ? "none" : inMain(game::screens::WinState) ? "win" : "lose";
    r.coins = score.coinGain;
    r.likes = score.likeGain;
    r.happy = score.happyGain;
    r.served = score.servedGain;
    r.gameSeconds = engine_.clocks().time - firstTime;
    r.frames = frames_ - firstFrame;
    if (!ended) r.error = "the level did not end within the frame limit";
    return r;
}

// Fixed format with one decimal affects just the seconds, so 61.54 prints as 61.5; the other
// numbers are integers.
std::string AutoplayLevel::Line(const Result& r) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "hotel " << r.hotel << " level " << r.level << ": " << r.result << ", coins " << r.coins << ", likes "
        << r.likes << ", happy " << r.happy << ", served " << r.served << ", " << r.gameSeconds << " s, " << r.frames
        << " frames";
    return out.str();
}

}  // namespace app
