#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/analytics/Parameter.h"

namespace backend {

// One analytics event for the backend: a name and its ordered pairs.
struct EventItem {
    std::optional<std::string> eventName;
    std::optional<std::vector<Parameter>> parameters;

    EventItem() : parameters(std::vector<Parameter>{}) {}
    explicit EventItem(std::string name) : eventName(std::move(name)), parameters(std::vector<Parameter>{}) {}
    EventItem(std::optional<std::string> name, std::optional<std::vector<Parameter>> list)
        : eventName(std::move(name)), parameters(std::move(list)) {}

    // Replaces the first pair of the same name (which moves to the end) or appends the pair.
    void AddParameter(Parameter parameter);
    // The same for a pair given as its name and text, made in place.
    void AddParameter(std::string_view name, std::string_view text);
    void AddParameter(std::string_view name, std::string&& text);
    // Appends a pair whose name the caller knows the list does not hold yet.
    void AddNewParameter(std::string_view name, std::string_view text) { NewPair(name).value.emplace(text); }
    void AddNewParameter(std::string_view name, std::string&& text) { NewPair(name).value.emplace(std::move(text)); }
    // The value of the first pair with that name, if any.
    const std::string* Find(const std::string& name) const;

    bool operator==(const EventItem&) const = default;

private:
    // A pair of that name and no value yet, at the end of the list.
    Parameter& NewPair(std::string_view name) {
        if (!parameters) parameters.emplace();
        auto& added = parameters->emplace_back();
        added.name.emplace(name);
        return added;
    }
};

}  // namespace backend
