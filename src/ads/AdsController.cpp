#include "ads/AdsController.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "data/PlayerClassifyController.h"
#include "data/Utils.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Network.h"
#include "engine/Paths.h"
#include "services/FirebaseServiceController.h"

namespace game {

namespace {

bool networkReachable() { return engine::Network::get().reachable(); }

}  // namespace

const char* AdsController::InterstitialPlacement(int type) {
    switch (type) {
        case Pause: return "interstitial_pause";
        case Win: return "interstitial_win";
        case Fail: return "interstitial_fail";
        case GiveUp: return "interstitial_giveup";
        default: return "interstitial";
    }
}

std::string AdsController::quotaPath() const { return engine::Paths::get().dataFile(kQuotaFile); }

void AdsController::LoadAdsData() {
    quotas_.clear();
    loaded_ = true;
    if (auto* classes = PlayerClassifyController::TryInstance()) {
        settings_ = classes->GetAdsSettings();
        fullCondition_ = classes->GetAdsFullCondition();
    }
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

// ---- rewarded ads ----

const AdsSetting& AdsController::settingOf(const std::string& adsName) const {
    static const AdsSetting fallback{};
    const AdsSetting* byDefault = nullptr;
    for (const auto& s : settings_.adsSettings) {
        if (s.adsName == adsName) return s;
        if (s.adsName == "default") byDefault = &s;
    }
    return byDefault ? *byDefault : fallback;
}

bool AdsController::CanShowAds(const std::string& adsName) {
    const auto& setting = settingOf(adsName);
    auto& quota = quotas_[adsName];
    double since = Utils::Now() - quota.timeStamp;
    if (since > kQuotaResetSeconds) quota.count = 0;
    return quota.count < setting.adsQuota && since > setting.adsCooldown;
}

bool AdsController::IsRewardVideoAdsReady() const { return networkReachable() && script_.rewardedReady; }

void AdsController::muteForAd() {
    auto* audio = AudioController::TryInstance();
    if (!audio) return;
    if (!audioSaved_) {
        savedMusic_ = audio->Music();
        savedSfx_ = audio->SFX();
        audioSaved_ = true;
    }
    audio->SetMusic(false);
    audio->SetSFX(false);
}

void AdsController::restoreAudio() {
    if (!audioSaved_) return;
    audioSaved_ = false;
    if (auto* audio = AudioController::TryInstance()) {
        audio->SetMusic(savedMusic_);
        audio->SetSFX(savedSfx_);
    }
}

void AdsController::ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                                    const std::string& placement) {
    if (!IsRewardVideoAdsReady() || showing_) {
        double now = Utils::Now();
        auto it = notAvailableLogged_.find(placement);
        if (it == notAvailableLogged_.end() || now - it->second >= kNotAvailableLogSeconds) {
            notAvailableLogged_[placement] = now;
            engine::log(std::string(kLog) + "rewarded ad not available: " + placement);
        }
        return;
    }
    showing_ = true;
    muteForAd();
    lastFullScreenAd_ = Utils::Now();
    shownRewarded_.push_back(placement);
    engine::log(std::string(kLog) + "rewarded ad shown: " + placement);
    bool earn = script_.earnReward;
    engine::Weak<AdsController> self(this);
    engine::Engine::current().post([self, earn, earned = std::move(onUserEarnedReward), closed = std::move(onAdClosed)] {
        if (earn && earned) earned();
        auto* ads = self.get();
        if (!ads) return;
        ads->showing_ = false;
        ads->restoreAudio();
        if (closed) closed();
    });
}

void AdsController::OnWatchAdsCompleted(const std::string& adsName) {
    auto& quota = quotas_[adsName];
    quota.count += 1;
    quota.timeStamp = Utils::Now();
    restoreAudio();
    SaveAdsData();
    if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->TrackAdViewed(adsName);
}

// ---- interstitials ----

int AdsController::thresholdOf(int type) const {
    switch (type) {
        case Pause: return fullCondition_.pauseThreshold;
        case Win: return fullCondition_.winThreshold;
        case Fail: return fullCondition_.failThreshold;
        default: return fullCondition_.giveUpThreshold;
    }
}

bool AdsController::interstitialAllowed() const {
    if (!networkReachable()) return false;
    if (auto* classes = PlayerClassifyController::TryInstance(); classes && classes->GetPlayerClassifyLevel() > 2)
        return false;
    if (auto* data = DataController::TryInstance(); data && data->HasGameData()) {
        if (!data->gameData().packsHaveBuy.empty() || data->RemoveAdsInDay()) return false;
    }
    auto* levels = LevelDataController::TryInstance();
    auto level = levels ? levels->currentLevel : nullptr;
    if (!level) return false;
    if (level->chapter != fullCondition_.chapter) return level->chapter > fullCondition_.chapter;
    return level->id >= fullCondition_.level;
}

void AdsController::ShowInterstitial(int type) {
    if (type < 0 || type > 3 || !interstitialAllowed()) return;
    if (counters_[type] < thresholdOf(type)) {
        ++counters_[type];
        return;
    }
    if (Utils::Now() - lastFullScreenAd_ < fullCondition_.adsCooldown || !script_.interstitialReady) return;
    lastFullScreenAd_ = Utils::Now();
    counters_ = {0, 0, 0, 0};
    shownInterstitials_.push_back(InterstitialPlacement(type));
    engine::log(std::string(kLog) + "interstitial shown: " + InterstitialPlacement(type));
}

}  // namespace game
