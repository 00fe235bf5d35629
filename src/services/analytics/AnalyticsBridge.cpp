#include "services/analytics/AnalyticsBridge.h"

#include <cstdint>
#include <stdexcept>

#include "backend/analytics/AnalyticsTypes.h"
#include "backend/analytics/TavriAnalytics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/appmetrica/AppMetrica.h"

namespace game {

std::string BackendLog::field(const std::string& name) const {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return "";
}

namespace {

int64_t number(const BackendLog& log, const char* name) {
    std::string text = log.field(name);
    size_t used = 0;
    int64_t value = std::stoll(text, &used);
    if (used != text.size()) throw std::invalid_argument(std::string(name) + " is not a number: " + text);
    return value;
}

backend::FlowType flowType(const std::string& text) {
    if (text == "earn") return backend::FlowType::earn;
    if (text == "spend") return backend::FlowType::spend;
    throw std::invalid_argument("unknown flow type: " + text);
}

// The ad type by its enumerator's name ("videoReward").
backend::AdType adType(const std::string& text) {
    for (int v = 1; v <= 10; ++v) {
        auto type = static_cast<backend::AdType>(v);
        if (backend::ToName(type) == text) return type;
    }
    throw std::invalid_argument("unknown ad type: " + text);
}

backend::AdActionType actionType(const std::string& text) {
    if (text == "start") return backend::AdActionType::start;
    if (text == "show") return backend::AdActionType::show;
    if (text == "click") return backend::AdActionType::click;
    if (text == "view") return backend::AdActionType::view;
    if (text == "end") return backend::AdActionType::end;
    throw std::invalid_argument("unknown ad action: " + text);
}

void forward(const BackendLog& l) {
    using backend::TavriAnalytics;
    if (l.kind == "FunnelLog") {
        TavriAnalytics::FunnelLog(l.field("funnelName"), static_cast<int>(number(l, "priority")), l.field("actionName"),
                                  l.field("group"), l.field("subGroup"), l.field("userType"));
    } else if (l.kind == "ResourceLog") {
        TavriAnalytics::ResourceLog(l.field("targetLevel"), flowType(l.field("flowType")), l.field("currency"),
                                    l.field("source"), l.field("sourceDetail"), number(l, "amount"), l.field("group"),
                                    l.field("userType"), l.field("subGroup"));
    } else if (l.kind == "AdsLog") {
        TavriAnalytics::AdsLog(l.field("targetLevel"), adType(l.field("adType")), l.field("adWhere"), l.field("group"), l.field("userType"),
                               actionType(l.field("actionType")), l.field("subGroup"));
    } else if (l.kind == "LevelLog") {
        auto status = number(l, "status");
        if (status < 0 || status > 3) throw std::invalid_argument("unknown level status: " + l.field("status"));
        TavriAnalytics::LevelLog(l.field("currentLevel"), static_cast<backend::LevelTrackingStatus>(status),
                                 l.field("group"), l.field("userType"), l.field("subGroup"));
    } else {
        throw std::invalid_argument("unknown backend log kind");
    }
}

}  // namespace

bool AnalyticsBridge::ForwardToBackend(const BackendLog& log) {
    try {
        forward(log);
        return true;
    } catch (const std::exception& e) {
        engine::logError("AnalyticsBridge: " + log.kind + " not sent to the backend: " + e.what());
        return false;
    }
}

void AnalyticsBridge::connectBackend() {
    setBackendForwarder([](const BackendLog& log) { ForwardToBackend(log); });
}

AnalyticsBridge& AnalyticsBridge::get() { return engine::Engine::current().service<AnalyticsBridge>(); }

void AnalyticsBridge::backendLog(BackendLog log) {
    backend_.push_back(log);
    if (backendForwarder_) backendForwarder_(log);
}

void AnalyticsBridge::appMetricaEvent(AppMetricaEvent event) {
    appMetrica_.push_back(event);
    platform::AppMetrica::get().reportEvent(event.name, event.json);
    if (appMetricaForwarder_) appMetricaForwarder_(event);
    if (event.sendBuffer) appMetricaSendBuffer();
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
