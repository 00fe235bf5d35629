#pragma once
#include <string>

namespace engine {
class Fsm;
}  // namespace engine

namespace game {

// The states of the screen machines the game loop switches to; the screens hold the others.
namespace screens {
inline constexpr const char* LobbyState = "LobbyState";
inline constexpr const char* TargetState = "TargetState";
inline constexpr const char* WinState = "WinState";
inline constexpr const char* LoseState = "LoseState";
inline constexpr const char* ViolateState = "ViolateState";
inline constexpr const char* SecondChanceState = "SecondChanceState";
inline constexpr const char* AdsSecondChanceState = "AdsSecondChanceState";
}  // namespace screens

// The hotel scene's screens as the game loop sees them: the main and sub machines it switches and
// the currency bar's state. The screens' canvas component implements it; the loop finds it in the
// loaded scenes, so the level knows nothing of the screens above it.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual engine::Fsm& Main() const = 0;
    virtual engine::Fsm& Sub() const = 0;
    // Switches the currency bar to `state` (remembered on its stack); nothing when there is no bar.
    virtual void SwitchBar(const std::string& state) const = 0;
};

}  // namespace game
