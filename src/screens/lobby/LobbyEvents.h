#pragma once

namespace game {

class LobbyState;
class ScreenMachines;
class CurrencyState;

// The lobby's reputation-event buttons and VIP icon, the VIP panel on the panel layer, and the
// streak warning of the quit and continue screens.
class LobbyEvents {
public:
    // Also fills the lobby's popup hooks of the VIP sale and the timed events.
    static void Build(LobbyState& lobby, ScreenMachines& machines, CurrencyState& bar);
};

}  // namespace game
