/*
 * Turns the JSON text of a controller into its table, all or nothing: the first bad entry sets the
 * error text and yields no controller. States are read first, because triggers and the default
 * state are checked against them.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Accepts a bare number or an object with a length: 0.5 gives a clip of 0.5 that does not loop. A
// "loop" that is not a boolean rejects the state.
bool readState(const nlohmann::json& j, AnimatorController::State& out) {
    if (j.is_number()) {
        out.length = j.get<double>();
    } else if (j.is_object() && j.contains("length") && j["length"].is_number()) {
        out.length = j["length"].get<double>();
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) return false;
            out.loop = j["loop"].get<bool>();
        }
    } else {
        return false;
    }
    // Zero is a valid length; the Animator treats it as a clip that ends at once.
    return std::isfinite(out.length) && out.length >= 0;
}

}  // namespace

std::optional<AnimatorController> AnimatorController::fromJson(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    AnimatorController c;
    if (!j.contains("states") || !j["states"].is_object()) {
        error = "no \"states\" object";
        return std::nullopt;
    }
    for (auto& [name, value] : j["states"].items()) {
        State s;
        if (!readState(value, s)) {
            error = "state '" + name + "' has no valid length";
            return std::nullopt;
        }
        c.states[name] = s;
    }
    if (j.contains("triggers")) {
        if (!j["triggers"].is_object()) {
            error = "\"triggers\" is not an object";
            return std::nullopt;
        }
        for (auto& [name, value] : j["triggers"].items()) {
            if (!value.is_string() || !c.states.count(value.get<std::string>())) {
                error = "trigger '" + name + "' names no state";
                return std::nullopt;
            }
            c.triggers[name] = value.get<std::string>();
        }
    }
    // Optional: without it defaultState stays empty and the Animator starts nothing by itself.
    if (j.contains("default")) {
        if (!j["default"].is_string() || !c.states.count(j["default"].get<std::string>())) {
            error = "the default state is not a state";
            return std::nullopt;
        }
        c.defaultState = j["default"].get<std::string>();
    }
    return c;
}

}  // namespace engine
