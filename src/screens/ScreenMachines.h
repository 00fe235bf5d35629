#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "simulation/ScreenHost.h"

namespace engine {
class Fsm;
}  // namespace engine

namespace game {

// State names of the three screen machines (those the game loop switches to are in ScreenHost.h).
namespace screens {
inline constexpr const char* kMainMachine = "MainStateMachine";
inline constexpr const char* kSubMachine = "SubCanvasMenu";
inline constexpr const char* kSub2Machine = "Sub2Canvas";

inline constexpr const char* PlayState = "PlayState";
inline constexpr const char* PauseState = "PauseState";
inline constexpr const char* QuitState = "QuitState";

inline constexpr const char* EmptyState = "EmptyState";
inline constexpr const char* PlayPanelState = "PlayPanelState";
inline constexpr const char* UpgradePanelState = "UpgradePanelState";
inline constexpr const char* RefillEnergyState = "RefillEnergyState";
inline constexpr const char* SettingState = "SettingState";
inline constexpr const char* SubscribeState = "SubscribeState";
inline constexpr const char* SelectHotelState = "SelectHotelState";
inline constexpr const char* CharacterState = "CharacterState";
inline constexpr const char* LockFeatureState = "LockFeatureState";
inline constexpr const char* FreeGemState = "FreeGemState";
inline constexpr const char* DailyMissionState = "DailyMissionState";
inline constexpr const char* MarketState = "MarketState";
inline constexpr const char* FullGiftBoxState = "FullGiftBoxState";
inline constexpr const char* NewHotelState = "NewHotelState";
inline constexpr const char* ComingSoonState = "ComingSoonState";

inline constexpr const char* ShopPanel = "ShopPanel";

// Child order of each machine: child 0 is where a closing screen returns; child 1 of the main
// machine is "PlayState", where the target screen closes to.
const std::vector<std::string>& MainStates();
const std::vector<std::string>& SubStates();
const std::vector<std::string>& Sub2States();
}  // namespace screens

// The screen canvas of a hotel scene: the main, sub and second sub machines, each with its named
// state objects (empty until a screen adds its component). Child 0 of every machine starts active.
class ScreenMachines : public engine::Component, public ScreenHost {
public:
    // Builds the three machines under `canvas` and returns the component placed on it.
    static ScreenMachines& Build(engine::GameObject& canvas);

    engine::Fsm& Main() const override { return *main_; }
    engine::Fsm& Sub() const override { return *sub_; }
    void SwitchBar(const std::string& state) const override;
    engine::Fsm& Sub2() const { return *sub2_; }

    // The named state object of a machine; added (hidden, after the others) when missing.
    static engine::GameObject& State(engine::Fsm& machine, std::string_view name);
    // Whether a state of the machine has a screen on it (a state no screen is built for stays empty).
    static bool HasScreen(const engine::Fsm& machine, std::string_view name);
    // Switches to the state when it has a screen; false otherwise.
    static bool OpenIfBuilt(engine::Fsm& machine, std::string_view name);

private:
    static engine::Fsm& makeMachine(engine::GameObject& canvas, const char* name, const std::vector<std::string>& states);

    engine::Fsm* main_ = nullptr;
    engine::Fsm* sub_ = nullptr;
    engine::Fsm* sub2_ = nullptr;
};

}  // namespace game
