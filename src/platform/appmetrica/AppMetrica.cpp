/*
 * Records what the game reports and plays activation as a flag that flips later through runLater.
 * Event names and payloads are kept whatever the sending flag says; dataSending_ is just the
 * current choice, with its explicit changes logged separately.
 */
#include "platform/appmetrica/AppMetrica.h"

#include <nlohmann/json.hpp>

#include "engine/util/JsonNumber.h"
#include "engine/Engine.h"
#include "platform/device/Deferred.h"

namespace platform {

AppMetrica& AppMetrica::get() { return engine::Engine::current().service<AppMetrica>(); }

void AppMetrica::applyScript(const nlohmann::json& section) {
    if (auto it = section.find("activationDelay"); it != section.end()) activationDelay_ = engine::JsonNumber::get<double>(*it, "activationDelay");
}

void AppMetrica::activate(const AppMetricaConfig& config) {
    activations_.push_back(config);
    // A minimal config carries no sending choice, so its default of true must not undo an earlier
    // setDataSendingEnabled(false).
    if (!config.minimal) dataSending_ = config.dataSendingEnabled;
    if (activated_ || activationPending_) return;
    // With a negative delay the callback never runs, so this stays set and later calls are
    // recorded without starting a timer.
    activationPending_ = true;
    runLater(activationDelay_, [this] {
        activated_ = true;
        activationPending_ = false;
    });
}

void AppMetrica::reportEvent(const std::string& name, const std::string& json) { reports_.push_back({name, json}); }

void AppMetrica::setDataSendingEnabled(bool enabled) {
    dataSending_ = enabled;
    dataSendingCalls_.push_back(enabled);
}

std::vector<AppMetricaReport> AppMetrica::reportsNamed(const std::string& name) const {
    std::vector<AppMetricaReport> out;
    for (const auto& r : reports_)
        if (r.name == name) out.push_back(r);
    return out;
}

}  // namespace platform
