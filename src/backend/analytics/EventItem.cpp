/*
 * Adds and looks up an event's pairs by linear search in list order. The adding methods erase the
 * earliest pair of the same name before they append, so a replaced pair moves to the end.
 */
#include "backend/analytics/EventItem.h"

#include <algorithm>

namespace backend {

namespace {
// Drops the first pair named name, so that the pair added next ends the list.
void dropNamed(std::vector<Parameter>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Parameter& p) { return p.name && *p.name == name; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

void EventItem::AddParameter(std::string_view name, std::string_view text) {
    if (parameters) dropNamed(*parameters, name);
    AddNewParameter(name, text);
}

void EventItem::AddParameter(std::string_view name, std::string&& text) {
    if (parameters) dropNamed(*parameters, name);
    AddNewParameter(name, std::move(text));
}

void EventItem::AddParameter(Parameter parameter) {
    if (!parameters) parameters.emplace();
    auto& list = *parameters;
    // Compares the optionals themselves, so an absent name matches another absent name, which
    // dropNamed never does.
    auto it = std::find_if(list.begin(), list.end(), [&](const Parameter& p) { return p.name == parameter.name; });
    if (it != list.end()) list.erase(it);
    list.push_back(std::move(parameter));
}

// The pointer reaches into the parameter list, so a later add may leave it dangling. Null means
// either no such pair or a first match without a value.
const std::string* EventItem::Find(const std::string& name) const {
    if (!parameters) return nullptr;
    for (const auto& p : *parameters)
        if (p.name && *p.name == name) return p.value ? &*p.value : nullptr;
    return nullptr;
}

}  // namespace backend
