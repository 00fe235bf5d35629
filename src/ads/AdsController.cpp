#include "ads/AdsController.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace game {

std::string AdsController::quotaPath() const { return engine::Paths::get().dataFile(kQuotaFile); }

void AdsController::LoadAdsData() {
    quotas_.clear();
    loaded_ = true;
    std::error_code ec;
    if (!std::filesystem::exists(quotaPath(), ec)) return;
    try {
        std::string error;
        auto text = engine::AtomicFile::read(quotaPath(), &error);
        if (!text) throw std::runtime_error(error);
        auto json = nlohmann::json::parse(*text);
        for (const auto& [name, q] : json.at("quotas").items())
            quotas_[name] = Quota{q.at("count").get<int>(), q.at("timeStamp").get<double>()};
    } catch (const std::exception& e) {
        quotas_.clear();
        engine::logError(e.what());
    }
}

void AdsController::SaveAdsData() const {
    nlohmann::json quotas = nlohmann::json::object();
    for (const auto& [name, q] : quotas_) quotas[name] = {{"count", q.count}, {"timeStamp", q.timeStamp}};
    std::string error;
    if (!engine::AtomicFile::write(quotaPath(), nlohmann::json{{"quotas", quotas}}.dump(), &error))
        engine::logError(error);
}

}  // namespace game
