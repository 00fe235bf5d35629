#pragma once
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/util/JsonNumber.h"

namespace game::tablejson {

// Reads a table text as a JSON object; throws std::runtime_error with a short reason.
inline nlohmann::json ParseObject(const std::string& text, const char* what) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error(std::string(what) + " is not valid JSON");
    if (!j.is_object()) throw std::runtime_error(std::string(what) + " is not a JSON object");
    return j;
}

// Assigns the member `key` to `out` when present and not null; a member of the wrong type or a
// number out of the field's range throws.
template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        engine::JsonNumber::getTo(*it, out, std::string("member \"") + key + "\"");
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(std::string("member \"") + key + "\" has the wrong type");
    }
}

// The array member `key` (empty when absent or null); another type throws.
inline const nlohmann::json& Array(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_array()) throw std::runtime_error(std::string("member \"") + key + "\" is not an array");
    return *it;
}

// Each element of an array member must be an object.
inline const nlohmann::json& Object(const nlohmann::json& element, const char* key) {
    if (!element.is_object()) throw std::runtime_error(std::string("an element of \"") + key + "\" is not an object");
    return element;
}

}  // namespace game::tablejson
