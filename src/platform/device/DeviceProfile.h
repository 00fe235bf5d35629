#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace platform {

// Applies a device profile (JSON text) to the stand-ins of the engine: each top-level section
// ("device", "network", "appmetrica", "consent", "appset", "firebase", "remoteConfig",
// "facebook", "adjust", "max", "admob", "store", "apple", "firebaseAuth", "database") scripts one of them.
// Returns false with `error` set when the text is not a JSON object or a section is malformed;
// sections before the bad one stay applied.
bool applyDeviceProfile(engine::Engine& engine, const std::string& json, std::string& error);
// Reads and applies a profile file.
bool applyDeviceProfileFile(engine::Engine& engine, const std::string& path, std::string& error);

}  // namespace platform
