/*
 * Turns bus messages into text lines. Enabling subscribes to every message type if a bus exists,
 * Handle appends one line per message, and disabling drops the subscriptions but keeps the lines,
 * which Text joins.
 */
#include "app/BusTrace.h"

#include <any>
#include <sstream>

#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "engine/Engine.h"

namespace app {

namespace {
// any_cast needs the exact stored type, so a long or a C string gives "?"; a vector of 1, 2 and 3
// gives [1,2,3] and an empty one [].
std::string plain(const std::any& value) {
    if (auto* v = std::any_cast<int>(&value)) return std::to_string(*v);
    if (auto* v = std::any_cast<bool>(&value)) return *v ? "true" : "false";
    if (auto* v = std::any_cast<float>(&value)) return std::to_string(*v);
    if (auto* v = std::any_cast<double>(&value)) return std::to_string(*v);
    if (auto* v = std::any_cast<std::string>(&value)) return *v;
    if (auto* v = std::any_cast<std::vector<int>>(&value)) {
        std::string out = "[";
        for (size_t i = 0; i < v->size(); ++i) out += (i ? "," : "") + std::to_string((*v)[i]);
        return out + "]";
    }
    return "?";
}

template <class F>
void eachType(F fn) {
    for (int t = 0; t < game::kZubMessageTypeCount; ++t) fn(static_cast<game::ZubMessageType>(t));
}
}  // namespace

std::string BusTrace::Text() const {
    std::string out;
    for (const auto& line : lines_) out += line + "\n";
    return out;
}

void BusTrace::onEnable() {
    auto* bus = game::MessageManager::TryInstance();
    if (bus) eachType([&](game::ZubMessageType t) { messages_.Add(*bus, t, *this); });
}

void BusTrace::onDisable() { messages_.Clear(); }

// A message without data yields just the frame and the type; with the values 3 and true, the line
// ends in "3 true".
void BusTrace::Handle(const game::Message& message) {
    std::ostringstream line;
    line << engine::Time::frameCount() << " " << game::ToString(message.type);
    if (message.data)
        for (const auto& value : *message.data) line << " " << plain(value);
    lines_.push_back(line.str());
}

}  // namespace app
