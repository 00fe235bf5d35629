#include "engine/device/AudioClips.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"

namespace engine {

AudioClips& AudioClips::get() { return Engine::current().service<AudioClips>(); }

void AudioClips::setLength(const std::string& clip, double seconds) {
    lengths_[clip] = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

std::optional<double> AudioClips::length(const std::string& clip) const {
    auto it = lengths_.find(clip);
    if (it == lengths_.end()) return std::nullopt;
    return it->second;
}

bool AudioClips::loadTable(const std::string& assetPath) {
    auto text = engine_.service<Resources>().loadText(assetPath);
    if (!text) {
        logError("Audio clip table '" + assetPath + "' not found");
        return false;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        logError("Audio clip table '" + assetPath + "' is not a JSON object");
        return false;
    }
    std::map<std::string, double> table;
    for (auto& [name, value] : j.items()) {
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
            logError("Audio clip table '" + assetPath + "': clip '" + name + "' has no valid length");
            return false;
        }
        table[name] = value.get<double>();
    }
    for (auto& [name, len] : table) lengths_[name] = len;
    return true;
}

void AudioClips::record(Play play) { plays_.push_back(std::move(play)); }

size_t AudioClips::playCount(const std::string& clip) const {
    return static_cast<size_t>(std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.clip == clip; }));
}

}  // namespace engine
