/*
 * Keeps a record of backend logs and AppMetrica events and passes each one on as it arrives.
 * Backend logs go to a forwarder if one is set; AppMetrica events go to the SDK first, then to
 * their own forwarder, and last flush the SDK's buffer if the event asks for it.
 */
#include "services/AnalyticsBridge.h"

#include "engine/Engine.h"
#include "platform/appmetrica/AppMetrica.h"

namespace game {

// The first field of that name wins; a missing field and an empty one both give "".
std::string BackendLog::field(const std::string& name) const {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return "";
}

AnalyticsBridge& AnalyticsBridge::get() { return engine::Engine::current().service<AnalyticsBridge>(); }

void AnalyticsBridge::backendLog(BackendLog log) {
    backend_.push_back(std::move(log));
    if (backendForwarder_) {
        // A forwarder that logs again can make the vector reallocate, so it gets a copy and not a
        // reference into it.
        BackendLog copy = backend_.back();
        backendForwarder_(copy);
    }
}

void AnalyticsBridge::appMetricaEvent(AppMetricaEvent event) {
    appMetrica_.push_back(std::move(event));
    AppMetricaEvent copy = appMetrica_.back();
    platform::AppMetrica::get().reportEvent(copy.name, copy.json);
    if (appMetricaForwarder_) appMetricaForwarder_(copy);
    if (copy.sendBuffer) appMetricaSendBuffer();
}

void AnalyticsBridge::appMetricaSendBuffer() {
    ++bufferSends_;
    platform::AppMetrica::get().sendEventsBuffer();
}

void AnalyticsBridge::clear() {
    backend_.clear();
    appMetrica_.clear();
    bufferSends_ = 0;
}

}  // namespace game
