#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace game {

class AppContext;

// The program's start-up chain, shared by the subcommands.
class Startup {
public:
    // Real-time bound on the way to the splash.
    static constexpr double kSplashBoundSeconds = 120;

    // Runs the engine's frames from the start-up hooks to the splash scene with the save loaded,
    // using the context's --device and --backend-settings; false with `error` set when a hook
    // fails or the splash is not up within the bound.
    static bool RunToSplash(AppContext& context, engine::Engine& engine, std::string& error);
};

}  // namespace game
