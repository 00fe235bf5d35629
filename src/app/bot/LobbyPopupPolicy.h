#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace app {

// Clicks a named button of a screen; false when it is not there or not pressable now.
using ClickButton = std::function<bool(engine::GameObject& screen, const char* button)>;

// The bot's answers to the lobby's popup screens of the sub machine (a new hotel, coming soon,
// a locked feature): it moves on as a player does. True when the state is one of them.
bool AnswerLobbyPopup(engine::GameObject& state, std::string_view stateName, const ClickButton& click);

}  // namespace app
