#include "ads/max/MaxAdsRouterTracking.h"

#include <cmath>

#include "backend/analytics/TavriAnalytics.h"
#include "engine/Engine.h"

namespace game {

MaxAdsRouterTracking& MaxAdsRouterTracking::get() { return engine::Engine::current().service<MaxAdsRouterTracking>(); }

TavriMaxCounterLog& TavriMaxCounterLog::get() { return engine::Engine::current().service<TavriMaxCounterLog>(); }

void MaxAdsRouterTracking::Send(const std::string& name, const char* type) {
    auto seconds = static_cast<int64_t>(std::floor(engine::Engine::current().clocks().time));
    backend::TavriAnalytics::CounterLog({backend::CounterItem{name, seconds}}, type);
}

void MaxAdsRouterTracking::CounterLog(const std::string& name) { Send(name, counterType); }

void MaxAdsRouterTracking::CounterLogOnce(const std::string& name) {
    if (get().onceDict_.insert(name).second) Send(name, counterType);
}

void TavriMaxCounterLog::CounterLog(const std::string& name) {
    if (get().dict_.insert(name).second) MaxAdsRouterTracking::Send(name, counterType);
}

}  // namespace game
