#include "services/analytics/AutoLogFunnel.h"

namespace game {

namespace {
constexpr int kFunnelSteps = static_cast<int>(FunnelType::finish_lv10) + 1;
}

void AutoLogFunnel::onEnable() {
    if (auto* api = APIController::TryInstance()) api->LogFunnel(funnelType, true);
}

std::optional<FunnelType> AutoLogFunnel::FromName(std::string_view name) {
    for (int i = 0; i < kFunnelSteps; ++i)
        if (name == ToString(static_cast<FunnelType>(i))) return static_cast<FunnelType>(i);
    return std::nullopt;
}

}  // namespace game
