#pragma once
#include "engine/util/CallRecord.h"
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

// One event parameter: a text, a 64-bit integer or a double.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    // The parameter's text (numbers in decimal, doubles in their shortest exact form); "" when absent.
    std::string param(const std::string& name) const;
    bool has(const std::string& name) const;
};

// Thrown by the consent calls while the Firebase app has not started.
struct FirebaseNotInitialized : std::logic_error {
    FirebaseNotInitialized() : std::logic_error("Firebase app is not initialized") {}
};

// One consent call: the four signals in call order, each "Granted" or "Denied".
using ConsentSignals = std::vector<std::pair<std::string, std::string>>;

// Stand-in of the analytics client: events and user properties recorded in order.
class Analytics {
public:
    explicit Analytics(engine::Engine&) {}
    static Analytics& get();

    void logEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});
    void setUserProperty(const std::string& name, const std::string& value);
    void setCollectionEnabled(bool enabled) {
        collectionEnabled_ = enabled;
        collectionCalls_.push_back(enabled);
    }
    bool collectionEnabled() const { return collectionEnabled_; }

    // Consent signals; throw FirebaseNotInitialized until the app has started.
    void setConsent(const ConsentSignals& signals);
    void setCollectionEnabledChecked(bool enabled);
    void setInitialized(bool initialized) { initialized_ = initialized; }
    bool initialized() const { return initialized_; }
    const std::vector<ConsentSignals>& consentCalls() const { return consentCalls_; }
    const std::vector<bool>& collectionCalls() const { return collectionCalls_; }

    const std::vector<AnalyticsEvent>& events() const { return events_.items(); }
    std::vector<AnalyticsEvent> eventsNamed(const std::string& name) const;
    const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
    void clear() { events_.clear(); }

private:
    engine::CallRecord<AnalyticsEvent> events_;
    std::map<std::string, std::string> userProperties_;
    bool collectionEnabled_ = true;
    bool initialized_ = false;
    std::vector<ConsentSignals> consentCalls_;
    std::vector<bool> collectionCalls_;
};

}  // namespace platform
