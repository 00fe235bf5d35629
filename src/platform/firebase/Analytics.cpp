/*
 * Keeps analytics events, user properties and consent calls in memory so that they can be read
 * back. Events and properties are taken at any time, while the two checked consent calls throw
 * until setInitialized(true) has been called, which FirebaseApp's dependency check does when its
 * status is "Available".
 */
#include "platform/firebase/Analytics.h"

#include <charconv>

#include "engine/Engine.h"

namespace platform {

std::string AnalyticsEvent::param(const std::string& key) const {
    for (const auto& p : parameters) {
        if (p.name != key) continue;
        if (auto* s = std::get_if<std::string>(&p.value)) return *s;
        if (auto* d = std::get_if<double>(&p.value)) {
            char buffer[32];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double, so 0.1 gives "0.1" in any locale.
            auto end = std::to_chars(buffer, buffer + sizeof buffer, *d).ptr;
            return std::string(buffer, end);
        }
        return std::to_string(std::get<int64_t>(p.value));
    }
    return "";
}

bool AnalyticsEvent::has(const std::string& key) const {
    for (const auto& p : parameters)
        if (p.name == key) return true;
    return false;
}

Analytics& Analytics::get() { return engine::Engine::current().service<Analytics>(); }

void Analytics::logEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    events_.push_back({name, std::move(parameters)});
}

void Analytics::setUserProperty(const std::string& name, const std::string& value) { userProperties_[name] = value; }

std::vector<AnalyticsEvent> Analytics::eventsNamed(const std::string& name) const {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : events_)
        if (e.name == name) out.push_back(e);
    return out;
}

void Analytics::setConsent(const ConsentSignals& signals) {
    // Checked before recording, so a refused call leaves nothing in consentCalls_.
    if (!initialized_) throw FirebaseNotInitialized();
    consentCalls_.push_back(signals);
}

void Analytics::setCollectionEnabledChecked(bool enabled) {
    if (!initialized_) throw FirebaseNotInitialized();
    setCollectionEnabled(enabled);
}

}  // namespace platform
