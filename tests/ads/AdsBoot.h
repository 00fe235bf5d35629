#pragma once
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "platform/firebase/Analytics.h"
#include "screens/GameBoot.h"
#include "services/accounts/FirebaseServiceController.h"

namespace ads_test {

// A loaded fresh record with the ads service over one scripted router, the sound service and the
// analytics facade; every interstitial gate open at the latest level.
struct AdsBoot : screens_test::GameBoot {
    game::AudioController* audio = nullptr;

    AdsBoot() : GameBoot(false) {
        audio = &services->addComponent<game::AudioController>();
        services->addComponent<game::FirebaseServiceController>();
        game::AdsFullCondition open;
        open.chapter = 1;
        open.level = 1;
        open.pauseThreshold = open.failThreshold = open.winThreshold = open.giveUpThreshold = 0;
        open.adsCooldown = 0;
        ads().adsFullCondition = open;
    }

    game::AdsController& ads() { return game::AdsController::Instance(); }
    static std::vector<platform::AnalyticsEvent> events(const std::string& name) {
        return platform::Analytics::get().eventsNamed(name);
    }
    // The quota settings in force, with counters fitted to them.
    void setQuotas(std::vector<game::AdsSetting> settings) {
        ads().adsSettings = std::move(settings);
        ads().ResetData();
    }
};

}  // namespace ads_test
