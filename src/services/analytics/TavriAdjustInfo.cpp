#include "services/analytics/TavriAdjustInfo.h"

#include <chrono>
#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "backend/net/JsonHelper.h"
#include "backend/analytics/Parameter.h"
#include "backend/analytics/TavriAnalytics.h"
#include "backend/TavriClient.h"
#include "backend/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "platform/adjust/AdjustComponent.h"

namespace game {

void from_json(const nlohmann::ordered_json& j, PTrackingItem& item) {
    item.eventName = j.is_object() && j.value("eventName", nlohmann::ordered_json()).is_string()
                         ? j["eventName"].get<std::string>() : "";
    item.eventToken = j.is_object() && j.value("eventToken", nlohmann::ordered_json()).is_string()
                          ? j["eventToken"].get<std::string>() : "";
}

namespace {

using Days = std::chrono::duration<int64_t, std::ratio<86400>>;

Days::rep utcDay(engine::SystemTime t) { return std::chrono::floor<Days>(t.time_since_epoch()).count(); }

engine::SystemTime utcMidnight(engine::SystemTime t) {
    return engine::SystemTime(std::chrono::duration_cast<engine::SystemTime::duration>(
        std::chrono::floor<Days>(t.time_since_epoch())));
}

engine::SystemTime serverNow() {
    auto* client = backend::TavriClient::GetInstance();
    return client ? client->GetServerUtcTime() : engine::Time::wall().utcNow();
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
    return out;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t begin = 0;
    while (true) {
        size_t comma = text.find(',', begin);
        parts.push_back(text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
        if (comma == std::string::npos) break;
        begin = comma + 1;
    }
    return parts;
}

// The amount in the device culture's number format, "0" when the record has none.
std::string costText(const std::optional<double>& amount) {
    return amount ? backend::Parameter::FormatDouble(*amount) : "0";
}

}  // namespace

// ---- creation: the table and the once-only list ----

void TavriAdjustInfo::awake() {
    engine::Engine::current().dontDestroyOnLoad(gameObject());
    loadTable();
    loadOnceOnly();
}

std::map<std::string, PTrackingItem> TavriAdjustInfo::ParseTable(const std::string& json) {
    auto rows = backend::JsonHelper::ArrayFromJson<PTrackingItem>(json);
    std::map<std::string, int> counts;
    std::vector<std::string> order;
    for (const auto& row : rows)
        if (counts[row.eventName]++ == 0) order.push_back(row.eventName);
    bool duplicated = false;
    for (const auto& name : order) {
        if (counts[name] < 2) continue;
        duplicated = true;
        engine::logError("Duplicate eventName: " + name + " appears " + std::to_string(counts[name]) + " times");
    }
    std::map<std::string, PTrackingItem> table;
    if (duplicated) return table;
    engine::log("✅ No duplicate eventName found.");
    for (auto& row : rows) table.emplace(row.eventName, row);
    return table;
}

void TavriAdjustInfo::loadTable() {
    auto text = engine::Resources::get().loadText(kTrackingAsset);
    if (!text) {
        engine::logError("Cannot load tracking data: file not found.");
        return;
    }
    dictPtracking_ = ParseTable(*text);
}

void TavriAdjustInfo::loadOnceOnly() { eventOnlyOne_ = split(engine::Prefs::get().getString(kSentKey, "")); }

// ---- start: the configuration and login waits ----

void TavriAdjustInfo::start() { startRoutine(waitForConfig()); }

engine::Routine TavriAdjustInfo::waitForConfig() {
    while (true) {
        auto* client = backend::TavriClient::GetInstance();
        if (client) startLoginWait();
        if (client && client->GetCurrentConfig()) break;
        co_await engine::nextFrame();
    }
    TavriCore_OnGetConfig(*backend::TavriClient::GetInstance()->GetCurrentConfig());
}

void TavriAdjustInfo::startLoginWait() {
    if (loginWaitStarted_) return;
    loginWaitStarted_ = true;
    engine::Weak<TavriAdjustInfo> self(this);
    backend::TavriClient::GetInstance()->WaitForLogin(
        [self] {
            if (auto* s = self.get()) s->onLogin();
        },
        kLoginWaitSeconds);
}

// ---- set-up ----

void TavriAdjustInfo::TavriCore_OnGetConfig(const backend::ConfigResponse& config) {
    if (setUp_) return;
    setUp_ = true;
    adjustEnvironment_ = config.environment == backend::Environment::Development ? platform::AdjustEnvironment::Sandbox
                                                                                 : platform::AdjustEnvironment::Production;
    auto* client = backend::TavriClient::GetInstance();
    auto info = client->GetLoginInfo();
    bool hasComponent = false;
    try {
        hasComponent = SetAdjustInfo();
    } catch (const std::exception& e) {
        engine::logError(std::string("SetAdjustInfo error: ") + e.what());
        hasComponent = engine::Engine::current().findObjectOfType<platform::AdjustComponent>(true) != nullptr;
    }
    auto& adjust = platform::Adjust::get();
    adjust.addGlobalCallbackParameter("appId", info.appId);
    adjust.addGlobalCallbackParameter("deviceId", info.deviceId);
    adjust.addGlobalCallbackParameter("appVersion", info.version);
    adjust.addGlobalCallbackParameter("os", std::to_string(info.os));
    if (!hasComponent) return;
    startSdk(*engine::Engine::current().findObjectOfType<platform::AdjustComponent>(true));
    subscribe();
}

bool TavriAdjustInfo::SetAdjustInfo() {
    auto* client = backend::TavriClient::GetInstance();
    engine::Weak<TavriAdjustInfo> self(this);
    client->SetFunctionGetAdjustId([self](std::function<void(const std::string&)> answer) {
        if (!self.get()) return;
        platform::Adjust::get().getAdid(std::move(answer));
    });
    auto* component = engine::Engine::current().findObjectOfType<platform::AdjustComponent>(true);
    if (!component) {
        engine::logError("SetAdjustInfo error: no Adjust component in the scene");
        return false;
    }
    component->environment = adjustEnvironment_;
    backend::AnyMap extra{{"pluginVersion", std::string(kPluginVersion)}};
    auto appToken = component->appToken;
    std::string environment = platform::AdjustEnvironmentName(adjustEnvironment_);
    auto answered = std::make_shared<bool>(false);
    platform::Adjust::get().getSdkVersion([answered, appToken, environment, extra](const std::string& version) {
        *answered = true;
        if (auto* c = backend::TavriClient::GetInstance()) c->SetAdjustInfo(backend::AdjustInfo(appToken, environment, version), extra);
    });
    if (!*answered) client->SetAdjustInfo(backend::AdjustInfo(appToken, environment, ""), extra);
    return true;
}

void TavriAdjustInfo::startSdk(const platform::AdjustComponent& component) {
    if (!component.startManually) {
        engine::logError("Please set Adjust is Start SDK Manually!");
        return;
    }
    if (component.appToken.empty()) {
        engine::logError("Adjust: the app token is empty; the SDK does not start");
        return;
    }
    engine::Weak<TavriAdjustInfo> self(this);
    platform::AdjustConfig config;
    config.appToken = component.appToken;
    config.environment = adjustEnvironment_;
    config.logLevel = adjustEnvironment_ == platform::AdjustEnvironment::Sandbox ? platform::AdjustLogLevel::Verbose
                                                                                : platform::AdjustLogLevel::Info;
    config.attributionChanged = [self](const platform::AdjustAttribution& a) {
        if (auto* s = self.get()) s->onAttribution(a);
    };
    config.eventSuccess = [self](const platform::AdjustEventResult& r) {
        if (auto* s = self.get()) s->onEventResult(true, r);
    };
    config.eventFailure = [self](const platform::AdjustEventResult& r) {
        if (auto* s = self.get()) s->onEventResult(false, r);
    };
    platform::Adjust::get().initSdk(std::move(config));
}

void TavriAdjustInfo::subscribe() {
    engine::Weak<TavriAdjustInfo> self(this);
    levelListener_ = backend::TavriAnalytics::OnMainLevelLog.connect(
        [self](const std::string& level, backend::LevelTrackingStatus status) {
            if (auto* s = self.get()) s->onLevelLog(level, status);
        });
    impressionListener_ = backend::TavriAnalytics::OnAdimpressionLog.connect(
        [self](const std::string&, const std::string& adType) {
            if (auto* s = self.get()) s->onImpression(adType);
        });
}

void TavriAdjustInfo::onDestroy() {
    levelListener_.disconnect();
    impressionListener_.disconnect();
}

// ---- sending ----

void TavriAdjustInfo::send(const std::string& name) {
    auto it = dictPtracking_.find(name);
    if (it == dictPtracking_.end() || it->second.eventToken.empty()) return;
    platform::Adjust::get().trackEvent(it->second.eventToken);
}

void TavriAdjustInfo::sendOnce(const std::string& name) {
    auto it = dictPtracking_.find(name);
    if (it == dictPtracking_.end()) return;
    const auto& token = it->second.eventToken;
    if (std::find(eventOnlyOne_.begin(), eventOnlyOne_.end(), token) != eventOnlyOne_.end()) return;
    send(name);
    eventOnlyOne_.push_back(token);
    auto text = joined(eventOnlyOne_);
    if (text.empty()) return;
    auto& prefs = engine::Prefs::get();
    prefs.setString(kSentKey, text);
    prefs.save();
}

// ---- handlers ----

void TavriAdjustInfo::onLogin() {
    auto* client = backend::TavriClient::GetInstance();
    if (!client) return;
    platform::Adjust::get().addGlobalCallbackParameter("userId", client->UserId);
    auto install = client->GetInstallDate();
    if (!install) return;
    auto days = utcDay(client->GetServerUtcTime()) - utcDay(*install);
    sendOnce("Day" + std::to_string(days) + "_retention");
}

void TavriAdjustInfo::onLevelLog(const std::string& level, backend::LevelTrackingStatus status) {
    if (status == backend::LevelTrackingStatus::start) sendOnce("Start_level_" + level);
}

void TavriAdjustInfo::onImpression(const std::string& adType) {
    auto type = backend::GetAdType(adType);
    if (!type) return;
    switch (*type) {
        case backend::AdType::interstitial:
            countedImpression("Inter_impression", kInterCountKey, "Show_adfull_", "Interstitial_Impression_day", kInterDayKey);
            break;
        case backend::AdType::videoReward:
            countedImpression("Reward_impression", kRewardCountKey, "Show_reward_", "Reward_Impression_day", kRewardDayKey);
            break;
        case backend::AdType::banner:
            send("Banner_impression");
            dayEvent("Banner_Impression_day", kBannerDayKey);
            break;
        default:
            break;
    }
}

void TavriAdjustInfo::countedImpression(const char* everyName, const char* countKey, const char* countName,
                                        const char* dayName, const char* dayKey) {
    send(everyName);
    auto& prefs = engine::Prefs::get();
    const int stored = prefs.getInt(countKey, 0);
    const int n = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;  // an edited count never wraps
    sendOnce(countName + std::to_string(n));
    prefs.setInt(countKey, n);
    prefs.save();
    dayEvent(dayName, dayKey);
}

void TavriAdjustInfo::dayEvent(const char* dayName, const char* dayKey) {
    auto& prefs = engine::Prefs::get();
    auto today = serverNow();
    auto stored = prefs.getString(dayKey, "");
    if (!stored.empty()) {
        try {
            size_t used = 0;
            auto ticks = std::stoll(stored, &used);
            if (used == stored.size() && utcDay(backend::Utils::FromTicks(ticks)) == utcDay(today)) return;
        } catch (const std::exception&) {
            // not a number: a new day
        }
    }
    send(dayName);
    prefs.setString(dayKey, std::to_string(backend::Utils::ToTicks(utcMidnight(today))));
    prefs.save();
}

void TavriAdjustInfo::onAttribution(const platform::AdjustAttribution& a) {
    if (auto* client = backend::TavriClient::GetInstance())
        client->SetInstallChannel(a.campaign.empty() ? a.network : a.network + "_" + a.campaign);
    platform::Adjust::get().getAdid([a](const std::string& adid) {
        backend::TavriAnalytics::LogEvent(
            "adjust_attribution_log",
            {{"adid", adid}, {"network", a.network}, {"adgroup", a.adgroup}, {"campaign", a.campaign},
             {"creative", a.creative}, {"clickLabel", a.clickLabel}, {"trackerName", a.trackerName},
             {"trackerToken", a.trackerToken}, {"costType", a.costType}, {"costAmount", costText(a.costAmount)},
             {"costCurrency", a.costCurrency}, {"fbInstallReferrer", a.fbInstallReferrer}});
    });
}

void TavriAdjustInfo::onEventResult(bool success, const platform::AdjustEventResult& r) {
    if (adjustEnvironment_ != platform::AdjustEnvironment::Sandbox) return;
    engine::log(std::string(success ? "Adjust OnEventSuccess: " : "Adjust OnEventFailure: ") + r.message);
    backend::TavriAnalytics::LogEvent(success ? "adjust_event_success_log" : "adjust_event_fail_log",
                                      {{"adid", r.adid}, {"message", r.message}, {"timestamp", r.timestamp},
                                       {"eventToken", r.eventToken}, {"callbackId", r.callbackId}});
}

}  // namespace game
