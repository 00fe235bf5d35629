/*
 * Sends counter names through MaxAdsRouterTracking under two counter types, with the sets of names
 * already sent held by engine services.
 */
#include "ads/admob/AdmobAdsRouterTracking.h"

#include "ads/max/MaxAdsRouterTracking.h"
#include "engine/Engine.h"

namespace game {

AdmobAdsRouterTracking& AdmobAdsRouterTracking::get() {
    return engine::Engine::current().service<AdmobAdsRouterTracking>();
}

void AdmobAdsRouterTracking::CounterLog(const std::string& name) { MaxAdsRouterTracking::Send(name, counterType); }

void AdmobAdsRouterTracking::CounterLogOnce(const std::string& name) {
    // insert reports whether the name was new, so a repeat sends nothing. Names sent through
    // CounterLog directly are not remembered.
    if (get().onceDict_.insert(name).second) CounterLog(name);
}

TavriAdmobAppOpenCounterLog& TavriAdmobAppOpenCounterLog::get() {
    return engine::Engine::current().service<TavriAdmobAppOpenCounterLog>();
}

void TavriAdmobAppOpenCounterLog::CounterLog(const std::string& parameterName) {
    if (get().dict_.insert(parameterName).second) MaxAdsRouterTracking::Send(parameterName, counterType);
}

}  // namespace game
