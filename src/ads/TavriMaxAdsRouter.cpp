/*
 * Starts the MAX SDK and, once MAX reports itself initialised, the AppsFlyer SDK, giving both the
 * same user id. Start sends the two start events and OnSdkInitialized the two finish events.
 */
#include "ads/TavriMaxAdsRouter.h"

#include "ads/TavriMaxInitialization.h"
#include "engine/Log.h"
#include "platform/appsflyer/AppsFlyer.h"
#include "platform/max/MaxSdk.h"
#include "services/APIController.h"

namespace game {

namespace {

void technical(const char* name) {
    if (auto* api = APIController::TryInstance()) api->SendTechnicalEvent(name);
}

std::string appSetId() {
    auto* api = APIController::TryInstance();
    return api ? api->AppSetId() : "";
}

}  // namespace

void TavriMaxAdsRouter::Start() {
    engine::log(std::string(kLog) + "Start");
    technical("applovin_max_init_start");
    technical("appsflyer_init_start");
    startRoutine(WaitAndLoadAds());
    // The app-open ads of MAX subscribe here once they are built.
    initListener_ = platform::MaxSdk::get().OnSdkInitializedEvent.add(
        [this](const platform::MaxSdkConfiguration&) { OnSdkInitialized(); });
    // Comes after the subscription, so an event raised during this call still finds its listener.
    TavriMaxInitialization::InitMaxSDK();
}

void TavriMaxAdsRouter::OnSdkInitialized() {
    auto id = appSetId();
    auto& appsFlyer = platform::AppsFlyer::get();
    // The user id is set before startSDK so that AppsFlyer's first session already carries it.
    appsFlyer.setCustomerUserId(id);
    appsFlyer.startSDK();
    platform::MaxSdk::get().setUserId(id);
    technical("appsflyer_init_finish");
    technical("applovin_max_init_finish");
}

void TavriMaxAdsRouter::onDestroy() {
    // The listener captures this, so it must be removed before the router goes; 0 means no
    // subscription.
    if (initListener_) platform::MaxSdk::get().OnSdkInitializedEvent.remove(initListener_);
    initListener_ = 0;
    MaxAdsRouter::onDestroy();
}

}  // namespace game
