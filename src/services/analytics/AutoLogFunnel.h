#pragma once
#include <optional>
#include <string_view>

#include "engine/Component.h"
#include "services/analytics/APIController.h"

namespace game {

// Logs its funnel step (once per install) each time it is enabled: placed on the screens and
// tutorial steps whose showing is a step of the funnel.
class AutoLogFunnel : public engine::Component {
public:
    FunnelType funnelType = FunnelType::open_game;
    void onEnable() override;

    // The step of that name ("tut_gameplay_3"), when there is one.
    static std::optional<FunnelType> FromName(std::string_view name);
};

}  // namespace game
