/*
 * Ends a run by saving loaded game data, quitting the engine, stepping one last frame and flushing
 * both stores.
 */
#include "app/GameQuit.h"

#include "app/HeadlessClock.h"
#include "data/DataController.h"
#include "engine/Engine.h"
#include "engine/storage/Prefs.h"

namespace app {

GameQuit::Outcome GameQuit::Run(engine::Engine& engine) {
    auto* data = game::DataController::TryInstance();
    if (data && data->IsLoaded() && data->HasGameData()) data->SaveData();
    engine.applicationQuit();
    if (engine.config().manualClocks) engine.waitForBackgroundJobs(kTransferWaitSeconds);
    engine.step(kFrameSeconds);
    HeadlessClock::RecordEnd(engine);
    Outcome outcome;
    std::string why;
    if (data && !data->FlushSaves(why)) outcome = {false, why};
    // The flush is called first in the test, so it runs even after a failed save, whose reason is
    // kept.
    if (!engine::Prefs::get().flush(why) && outcome.saved) outcome = {false, why};
    return outcome;
}

}  // namespace app
