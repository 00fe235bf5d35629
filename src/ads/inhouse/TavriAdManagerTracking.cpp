/*
 * Sends one named counter to TavriAnalytics with the game time as its value, cut to whole seconds,
 * so 12.9 goes out as 12.
 */
#include "ads/inhouse/TavriAdManagerTracking.h"

#include "backend/analytics/TavriAnalytics.h"
#include "engine/Engine.h"

namespace game {

void TavriAdManagerTracking::CounterLog(const std::string& name) {
    const auto seconds = static_cast<int64_t>(engine::Time::time());
    backend::TavriAnalytics::CounterLog({backend::CounterItem{name, seconds}}, kCounterType, "", "", "", "");
}

}  // namespace game
