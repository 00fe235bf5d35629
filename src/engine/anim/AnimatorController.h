#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {

// The states of an Animator: clip length and looping per state, triggers that name a state, a default state.
// As a JSON text asset: {"default": "Idle", "states": {"Idle": {"length": 1, "loop": true}, "Appear": 0.5},
//                        "triggers": {"Open": "Appear"}}
struct AnimatorController {
    struct State { double length = 0; bool loop = false; };
    std::map<std::string, State> states;
    std::map<std::string, std::string> triggers;
    std::string defaultState;

    // Null and a reason in `error` when the text is not a valid table.
    static std::optional<AnimatorController> fromJson(const std::string& text, std::string& error);
};

}  // namespace engine
