/*
 * Turns the context's files and the engine's clock setting into start-up options, then lets a
 * StartupChain step the engine to the splash in frames of fixed length.
 */
#include "app/Startup.h"

#include <optional>

#include "app/AppContext.h"
#include "app/HeadlessRun.h"
#include "app/HotelSceneBuilder.h"
#include "engine/Engine.h"
#include "boot/StartupChain.h"

namespace game {

bool Startup::RunToSplash(AppContext& context, engine::Engine& engine, std::string& error) {
    StartupOptions options;
    options.deviceFile = context.deviceFile();
    // An empty path leaves the option at its own default instead of overwriting it.
    if (!context.backendSettingsFile().empty()) options.backendSettingsFile = context.backendSettingsFile();
    options.registerScenes = [](engine::Engine& e) { app::HotelSceneBuilder::RegisterHotels(e); };
    options.splashBoundSeconds = kSplashBoundSeconds;
    options.holdClocksForTransfers = engine.config().manualClocks;
    StartupChain chain(engine, std::move(options));
    return chain.RunToSplash(error, HeadlessRun::kFrameSeconds);
}

}  // namespace game
