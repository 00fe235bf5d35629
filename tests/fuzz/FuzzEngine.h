#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace fuzz {

// A data folder of its own for targets that read through an engine; kept for the process.
inline const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("hotel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "data");
        std::filesystem::create_directories(path / "cache");
        return path;
    }();
    return folder;
}

// A fresh engine on that folder, on manual clocks.
inline std::unique_ptr<engine::Engine> MakeEngine() {
    engine::EngineConfig config;
    config.dataDir = (DataFolder() / "data").string();
    config.cacheDir = (DataFolder() / "cache").string();
    return std::make_unique<engine::Engine>(config);
}

}  // namespace fuzz
