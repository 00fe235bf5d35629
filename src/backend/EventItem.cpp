/*
 * Gives an event's optional parameter list two operations: adding an entry that replaces its
 * namesake, and finding a value by name.
 */
#include "backend/EventItem.h"

#include <algorithm>

namespace backend {

void EventItem::AddParameter(Parameter parameter) {
    if (!parameters) parameters.emplace();
    auto& list = *parameters;
    auto it = std::find_if(list.begin(), list.end(), [&](const Parameter& p) { return p.name == parameter.name; });
    // A repeated name moves to the end: adding a, b, a leaves b, a.
    if (it != list.end()) list.erase(it);
    list.push_back(std::move(parameter));
}

const std::string* EventItem::Find(const std::string& name) const {
    if (!parameters) return nullptr;
    for (const auto& p : *parameters)
        if (p.name && *p.name == name) return p.value ? &*p.value : nullptr;
    return nullptr;
}

}  // namespace backend
