/*
 * Starts the MAX SDK and stores the configuration its initialized event delivers. The success flag
 * is set inside that event, not by the call that starts the SDK, so it stays false until the SDK
 * answers.
 */
#include "ads/max/TavriMaxInitialization.h"

#include "ads/max/MaxAdsRouterTracking.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

TavriMaxInitialization& TavriMaxInitialization::get() {
    return engine::Engine::current().service<TavriMaxInitialization>();
}

TavriMaxInitialization::~TavriMaxInitialization() = default;

void TavriMaxInitialization::InitMaxSDK() {
    engine::log("MaxSdk - Initialization");
    TavriMaxCounterLog::CounterStartInit();
    auto& self = get();
    auto& sdk = platform::MaxSdk::get();
    // Repeated calls share one connection, and it is made before initializeSdk so that an event
    // raised during that call is caught too.
    if (!self.subscription_)
        self.subscription_ = sdk.OnSdkInitializedEvent.connect([](const platform::MaxSdkConfiguration& configuration) {
            engine::log("MaxSdk - Init Success");
            auto& init = get();
            init._sdkConfiguration = configuration;
            init.isInitSuccess = true;
            TavriMaxCounterLog::CounterInitSuccess();
        });
    sdk.initializeSdk();
}

}  // namespace game
