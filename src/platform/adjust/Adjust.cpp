/*
 * Answers SDK queries from values held in memory and records what the game reports. The version,
 * the id and the attribution come from a script section or the setters, along with the delay after
 * which they are delivered. initSdk stores the config whose callbacks the fire methods call, so
 * results fired before it go nowhere. Events and ad revenue are appended to lists whether or not
 * the SDK has started.
 */
#include "platform/adjust/Adjust.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "platform/device/Deferred.h"

namespace platform {

namespace {

// A missing key gives an empty string; a value that isn't a string, null included, makes get
// throw.
std::string text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? std::string() : it->get<std::string>();
}

AdjustAttribution attributionFrom(const nlohmann::json& j) {
    if (!j.is_object()) throw std::invalid_argument("\"attribution\" is not an object");
    AdjustAttribution a;
    a.network = text(j, "network");
    a.adgroup = text(j, "adgroup");
    a.campaign = text(j, "campaign");
    a.creative = text(j, "creative");
    a.clickLabel = text(j, "clickLabel");
    a.trackerName = text(j, "trackerName");
    a.trackerToken = text(j, "trackerToken");
    a.costType = text(j, "costType");
    // A missing or null amount leaves costAmount at its default, while a value that is not a
    // number throws.
    if (auto it = j.find("costAmount"); it != j.end() && !it->is_null()) a.costAmount = it->get<double>();
    a.costCurrency = text(j, "costCurrency");
    a.fbInstallReferrer = text(j, "fbInstallReferrer");
    return a;
}

}  // namespace

const char* AdjustEnvironmentName(AdjustEnvironment environment) {
    return environment == AdjustEnvironment::Sandbox ? "Sandbox" : "Production";
}

Adjust& Adjust::get() { return engine::Engine::current().service<Adjust>(); }

// Changes only what the section names, so several sections can be applied in turn. A value of the
// wrong type throws, and the fields set before it keep their new values.
void Adjust::applyScript(const nlohmann::json& section) {
    if (auto it = section.find("sdkVersion"); it != section.end()) sdkVersion_ = it->get<std::string>();
    if (auto it = section.find("versionDelay"); it != section.end()) versionDelay_ = it->get<double>();
    if (auto it = section.find("adid"); it != section.end()) adid_ = it->get<std::string>();
    if (auto it = section.find("adidDelay"); it != section.end()) adidDelay_ = it->get<double>();
    // An absent key keeps the current attribution, while an explicit null removes it.
    if (auto it = section.find("attribution"); it != section.end())
        attribution_ = it->is_null() ? std::nullopt : std::optional(attributionFrom(*it));
    if (auto it = section.find("attributionDelay"); it != section.end()) attributionDelay_ = it->get<double>();
}

void Adjust::setSdkVersion(std::string version, double delay) {
    sdkVersion_ = std::move(version);
    versionDelay_ = delay;
}

void Adjust::setAdid(std::string adid, double delay) {
    adid_ = std::move(adid);
    adidDelay_ = delay;
}

// Takes effect at the next first start: initSdk schedules the callback, so setting an attribution
// after that doesn't notify by itself.
void Adjust::setAttribution(std::optional<AdjustAttribution> attribution, double delay) {
    attribution_ = std::move(attribution);
    attributionDelay_ = delay;
}

// Names are not checked for duplicates; a repeated one is stored again, in call order.
void Adjust::addGlobalCallbackParameter(const std::string& name, const std::string& value) {
    globals_.emplace_back(name, value);
}

void Adjust::getSdkVersion(std::function<void(const std::string&)> answer) {
    if (!answer) return;
    // The version is copied at the time of the call, so a later setSdkVersion doesn't alter an
    // answer already on its way. getAdid works the same way.
    runLater(versionDelay_, [answer = std::move(answer), version = sdkVersion_] { answer(version); });
}

void Adjust::getAdid(std::function<void(const std::string&)> answer) {
    if (!answer) return;
    runLater(adidDelay_, [answer = std::move(answer), adid = adid_] { answer(adid); });
}

void Adjust::initSdk(AdjustConfig config) {
    // Counts repeated calls too, although only the first one has an effect and later configs are
    // dropped.
    ++starts_;
    if (started_) return;  // the SDK starts once
    started_ = std::move(config);
    // Scheduled only if an attribution is set at this moment. The copy keeps the delivered value
    // fixed even if setAttribution changes it during the delay.
    if (attribution_) runLater(attributionDelay_, [this, a = *attribution_] { fireAttribution(a); });
}

void Adjust::trackEvent(const std::string& token) { tracked_.push_back(token); }

void Adjust::trackAdRevenue(const AdjustAdRevenue& revenue) { revenues_.push_back(revenue); }

void Adjust::fireAttribution(const AdjustAttribution& attribution) {
    // Both the start and the callback are checked, since a config may leave out callbacks it
    // doesn't need.
    if (started_ && started_->attributionChanged) started_->attributionChanged(attribution);
}

void Adjust::fireEventSuccess(const AdjustEventResult& result) {
    if (started_ && started_->eventSuccess) started_->eventSuccess(result);
}

void Adjust::fireEventFailure(const AdjustEventResult& result) {
    if (started_ && started_->eventFailure) started_->eventFailure(result);
}

}  // namespace platform
