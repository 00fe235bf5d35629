#pragma once

namespace game {

class LobbyState;
class ScreenMachines;
class CurrencyState;

// The lobby's reputation-event buttons and VIP icon, the VIP panel on the panel layer, and the
// streak warning of the quit and continue screens.
class LobbyEvents {
public:
    static void Build(LobbyState& lobby, ScreenMachines& machines, CurrencyState& bar);
    // The lobby pass of the timed events: start what just triggered, then show what is due.
    static void SpawnEvent();
};

}  // namespace game
