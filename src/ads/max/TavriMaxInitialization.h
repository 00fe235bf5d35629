#pragma once
#include <optional>

#include "engine/Signal.h"
#include "platform/max/MaxSdk.h"

namespace engine {
class Engine;
}

namespace game {

// The MAX SDK's start and its success flag, for the run (lives with its engine).
class TavriMaxInitialization {
public:
    explicit TavriMaxInitialization(engine::Engine&) {}
    ~TavriMaxInitialization();
    static TavriMaxInitialization& get();

    static void InitMaxSDK();
    static bool IsInitSuccess() { return get().isInitSuccess; }
    static const std::optional<platform::MaxSdkConfiguration>& GetSdkConfiguration() { return get()._sdkConfiguration; }

    bool isInitSuccess = false;
    std::optional<platform::MaxSdkConfiguration> _sdkConfiguration;

private:
    engine::Connection subscription_;
};

}  // namespace game
