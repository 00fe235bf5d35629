/*
 * Decides whether an app-open ad may show now. LevelAllows holds the player's class and level
 * against the configured record, which Config reads once; TryClaim then asks FullScreenBusy and
 * CoolingDown and stamps the time of the claim. That stamp feeds the next CoolingDown, so a
 * granted claim holds back the ones that follow it.
 */
#include "ads/appopen/AppOpenGate.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "data/tables/LevelDataController.h"
#include "data/tables/PlayerClassifyController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/admob/MobileAds.h"
#include "platform/consent/ConsentPlatform.h"
#include "platform/max/MaxSdk.h"
#include "services/accounts/FirebaseServiceController.h"
#include "services/consent/GDPRWindowController.h"

namespace game {

namespace {

double realNow() { return engine::Engine::current().clocks().realTime; }

}  // namespace

AppOpenGate& AppOpenGate::get() { return engine::Engine::current().service<AppOpenGate>(); }

const std::optional<AOAConfig>& AppOpenGate::Config(const std::string& logPrefix) {
    if (read_) return config_;
    // Set before the read, so a missing or unreadable record is final too: later calls return the
    // empty config_ without asking again.
    read_ = true;
    auto* firebase = FirebaseServiceController::TryInstance();
    auto text = firebase ? firebase->GetAOAConfig() : std::nullopt;
    config_ = text ? AOAConfig::Parse(*text) : std::nullopt;
    if (!config_) {
        engine::logWarning(logPrefix + "AOA Config missing or unreadable: app-open ads stay off");
        return config_;
    }
    engine::log(logPrefix + "AOA Config Loaded: Chapter " + std::to_string(config_->chapter) + ", Level " +
                std::to_string(config_->level));
    return config_;
}

bool AppOpenGate::LevelAllows(const std::string& logPrefix) {
    const auto& config = Config(logPrefix);
    if (!config || !config->canShowAOA) return false;
    auto* classes = PlayerClassifyController::Required("AppOpenGate");
    // Skipped when there is no classify controller; otherwise class 2 passes and class 3 is
    // refused.
    if (classes && classes->GetPlayerClassifyLevel() > kMaxPlayerClass) return false;
    auto* levels = LevelDataController::Required("AppOpenGate");
    auto latest = levels ? levels->GetLatestLevel() : nullptr;
    if (!latest) return false;
    engine::log(logPrefix + "Current Level: Chapter " + std::to_string(latest->chapter) + ", Level " +
                std::to_string(latest->id));
    engine::log(logPrefix + "AOA Config: Chapter " + std::to_string(config->chapter) + ", Level " +
                std::to_string(config->level));
    // The chapter decides first, the level only within the same chapter. With a record of chapter
    // 2, level 5, the player passes at chapter 3, level 1 and at chapter 2, level 5, but not at
    // chapter 2, level 4.
    return config->chapter < latest->chapter || (config->chapter == latest->chapter && latest->id >= config->level);
}

bool AppOpenGate::FullScreenBusy() {
    auto& engine = engine::Engine::current();
    auto& max = engine.service<platform::MaxSdk>();
    using F = platform::MaxSdk::Format;
    if (max.showing(F::Rewarded) + max.showing(F::Interstitial) + max.showing(F::AppOpen) > 0) return true;
    if (engine.service<platform::MobileAds>().adsOnScreen() > 0) return true;
    if (engine.service<platform::ConsentPlatform>().formOnScreen()) return true;
    for (auto* window : engine.findObjectsOfType<GDPRWindowController>())
        if (!window->isClosed()) return true;
    auto* ads = AdsController::Required("AppOpenGate");
    return ads && ads->IsShowingAd();
}

bool AppOpenGate::CoolingDown() const {
    auto& engine = engine::Engine::current();
    // The latest of the three times counts: with a claim at 100 and an ad last on screen at 110,
    // claims are refused until 140. A negative result means there is no time to count from, hence
    // no cooldown.
    double last = std::max({lastClaim_, engine.service<platform::MaxSdk>().lastOnScreenRealTime(),
                            engine.service<platform::MobileAds>().lastOnScreenRealTime()});
    return last >= 0 && realNow() - last < kCooldownSeconds;
}

bool AppOpenGate::TryClaim(const std::string& logPrefix) {
    if (FullScreenBusy()) {
        engine::log(logPrefix + "App open ad held back: another full-screen ad or the consent window is up");
        return false;
    }
    if (CoolingDown()) {
        engine::log(logPrefix + "App open ad held back: a full-screen ad ended less than " +
                    std::to_string(static_cast<int>(kCooldownSeconds)) + " s ago");
        return false;
    }
    // Stamped at the grant, not when the ad opens, so a second caller during the show delay is
    // already refused by CoolingDown.
    lastClaim_ = realNow();
    return true;
}

}  // namespace game
