/*
 * Carries start-up through a fixed chain: registration requests an application identity, its
 * completion activates AppMetrica, and the end of that wait opens the consent flow, whose answer
 * starts Firebase and lets the game go on loading. A failed identity, a slow AppMetrica or a
 * missing consent manager does not break the chain. Technical events wait in a memory queue until
 * consent is given, then go out in their original order. Funnel steps take another path: they go
 * to the backend without waiting for consent, and a stored flag per step keeps each from being
 * sent twice.
 */
#include "services/analytics/APIController.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "backend/net/DomainHelper.h"
#include "backend/TavriClient.h"
#include "engine/Engine.h"
#include "platform/appmetrica/AppMetrica.h"
#include "platform/max/MaxConsent.h"
#include "services/analytics/AnalyticsBridge.h"
#include "services/analytics/AppMetricaActivator.h"
#include "services/ApplicationIdentity.h"
#include "services/accounts/FirebaseServiceController.h"
#include "services/consent/UserConsentManager.h"

namespace game {

namespace {

// Indexed by the numeric value of FunnelType, so the order here must match the enum. The index is
// also sent as the priority and the name forms the stored key: "finish_lv1" at index 23 gives
// priority "23" and key "FunnelLog_finish_lv1". Inserting an entry shifts later priorities, and
// renaming one makes existing installs report that step again. Removing one without lowering the
// size leaves a null pointer at the end.
constexpr std::array<const char*, 95> kFunnelNames = {
        "open_game",
        "loading",
        "play_game",
        "tut_gameplay_1",
        "tut_gameplay_2",
        "tut_gameplay_3",
        "tut_gameplay_4",
        "tut_gameplay_5",
        "tut_gameplay_6",
        "tut_gameplay_7",
        "tut_gameplay_8",
        "tut_gameplay_9",
        "tut_gameplay_10",
        "tut_gameplay_11",
        "tut_gameplay_12",
        "tut_gameplay_13",
        "tut_gameplay_14",
        "tut_gameplay_15",
        "tut_gameplay_16",
        "tut_gameplay_17",
        "tut_gameplay_18",
        "tut_gameplay_19",
        "tut_gameplay_20",
        "finish_lv1",
        "tut_update_1",
        "tut_update_2",
        "tut_update_3",
        "tut_update_4",
        "tut_update_5",
        "tut_update_6",
        "start_lv2",
        "play_lv2",
        "tut_level2_1",
        "tut_level2_2",
        "tut_level2_3",
        "tut_level2_4",
        "tut_level2_5",
        "tut_level2_6",
        "finish_lv2",
        "Gimbap_Tip_coin",
        "start_lv3",
        "play_lv3",
        "tut_Gimbap_1",
        "tut_Gimbap_2",
        "tut_Gimbap_3",
        "tut_Gimbap_4",
        "tut_Gimbap_5",
        "tut_Gimbap_6",
        "tut_Gimbap_7",
        "tut_Gimbap_8",
        "finish_lv3",
        "start_lv4",
        "play_lv4",
        "finish_lv4",
        "Daily",
        "Tut_Statge_1",
        "Tut_Statge_2",
        "start_lv5",
        "play_lv5",
        "finish_lv5",
        "Stage_1",
        "Ad_reward",
        "start_lv6",
        "play_lv6",
        "tut_like_1",
        "tut_like_2",
        "tut_like_3",
        "tut_like_4",
        "tut_like_5",
        "tut_like_6",
        "finish_lv6",
        "Booster_speed",
        "start_lv7",
        "tut_speed_1",
        "play_lv7",
        "finish_lv7",
        "tut_diamon_1",
        "tut_diamon_2",
        "tut_diamon_3",
        "start_lv8",
        "play_lv8",
        "finish_lv8",
        "Black_Noodles",
        "start_lv9",
        "play_lv9",
        "tut_noodles_1",
        "tut_noodles_2",
        "finish_lv9",
        "Yummy_Candy",
        "start_lv10",
        "play_lv10",
        "tut_candy_1",
        "tut_candy_2",
        "tut_candy_3",
        "finish_lv10"
};

// Follows the same index rule for FunnelLoadingType, so "hotel_1" is reported with priority 6.
constexpr std::array<const char*, 7> kLoadingNames = {
    "start_boostrap", "end_boostrap", "start_splash", "end_splash", "start_loading", "end_loading", "hotel_1",
};

// SendTechnicalEvent matches these by exact text. A name changed here but not where it is sent
// would keep the count short, and init_finish would not go out.
constexpr std::array<const char*, APIController::kRequiredInitEvents> kRequiredInitFinishEvents = {
    "application_id_finish", "appmetrica_init_finish", "user_consent_finish", "firebase_init_finish",
    "facebook_init_finish",  "appsflyer_init_finish",  "applovin_max_init_finish",
};

}  // namespace

// A value outside the table becomes "unknown" instead of reading past the array. Such steps then
// share one stored key, so LogFunnel reports just the first of them.
const char* ToString(FunnelType step) {
    auto i = static_cast<int>(step);
    return i >= 0 && i < static_cast<int>(kFunnelNames.size()) ? kFunnelNames[static_cast<size_t>(i)] : "unknown";
}

const char* ToString(FunnelLoadingType step) {
    auto i = static_cast<int>(step);
    return i >= 0 && i < static_cast<int>(kLoadingNames.size()) ? kLoadingNames[static_cast<size_t>(i)] : "unknown";
}

void APIController::onRegistered() {
    IsGdprConsent = false;
    // A missing key reads as 1, which marks a first launch. The stored value drops to 0 after the
    // AppMetrica wait, but this member keeps its value, so later events of the same session still
    // carry first_start 1.
    FirstLaunch = engine::Prefs::get().getInt("FirstLaunch", 1) == 1;
    IsContinueLoadingGame = false;
    SendTechnicalEvent("init_start");
    if (auto* client = backend::TavriClient::GetInstance()) {
        // The weak handle lets a late configuration callback find the controller gone and do
        // nothing.
        engine::Weak<APIController> self(this);
        configListener_ = client->OnGetConfig.connect([self](const backend::ConfigResponse& config) {
            if (auto* s = self.get())
                s->OnBackendConfig(static_cast<int>(config.environment), backend::EnvironmentName(config.environment));
        });
    }
    // The identity request does not wait for the backend configuration, so the chain advances even
    // without a backend client.
    SendTechnicalEvent("application_id_start");
    startRoutine(requestIdentity());
}

void APIController::onDestroy() {
    configListener_.disconnect();
}

// Environment 1 turns tester mode on and any other value turns it off. A repeated configuration is
// harmless to the funnels, because their stored flags stop a second send.
void APIController::OnBackendConfig(int environment, const std::string& environmentName) {
    engine::log("Environment: " + environmentName);
    isTester = environment == 1;
    LogLoadingFunnel(FunnelLoadingType::start_boostrap);
    LogFunnel(FunnelType::open_game, false);
}

engine::Routine APIController::requestIdentity() {
    auto task = ApplicationIdentity::RetrieveAsync();
    OperationResult result = co_await task;
    ApplicationIdentityOnCompleted(result.IsSuccess, result.IsSuccess ? result.Result : result.Message);
}

// The second argument is the id on success and the error text on failure. Failure leaves appSetId_
// as it was and still moves on to AppMetrica, so the finish event means the request ended, not
// that it succeeded.
void APIController::ApplicationIdentityOnCompleted(bool success, const std::string& idOrMessage) {
    SendTechnicalEvent("application_id_finish");
    if (success) {
        appSetId_ = idOrMessage;
        engine::log("[ApplicationIdentityOnCompleted] Application Id : " + idOrMessage);
    } else {
        engine::logError("[ApplicationIdentityOnCompleted] Something went wrong : " + idOrMessage);
    }
    startRoutine(initializeAppMetrica());
}

engine::Routine APIController::initializeAppMetrica() {
    SendTechnicalEvent("appmetrica_init_start");
    platform::AppMetricaConfig config;
    config.apiKey = AppMetricaActivator::ApiKey();
    config.crashReporting = true;
    config.sessionTimeoutSeconds = 300;
    config.locationTracking = false;
    config.logs = true;
    // False on a first launch, so that activation counts as a new install; true later, so it
    // counts as an update.
    config.firstActivationAsUpdate = !FirstLaunch;
    config.userProfileId = appSetId_;
    // Sending stays off until OnConsentFlowFinished applies the player's answer.
    config.dataSendingEnabled = false;
    config.minimal = false;
    auto& metrica = platform::AppMetrica::get();
    metrica.activate(config);
    // Bounded: an AppMetrica that never reports itself active must not hold up the start-up.
    double start = engine::Engine::current().clocks().realTime;
    auto wait = engine::waitUntil([start] {
        return platform::AppMetrica::get().isActivated() ||
               engine::Engine::current().clocks().realTime - start > kAppMetricaWait;
    });
    co_await wait;
    // Also sent when the wait times out, so the step still counts towards init_finish; the log
    // line below tells the two outcomes apart.
    SendTechnicalEvent("appmetrica_init_finish");
    engine::log(std::string("AppMetrica Activated: ") + (metrica.isActivated() ? "True" : "False"));
    auto& prefs = engine::Prefs::get();
    prefs.setInt("FirstLaunch", 0);
    prefs.save();
    SendTechnicalEvent("user_consent_start");
    startConsentFlow();
}

void APIController::startConsentFlow() {
    try {
        engine::Weak<APIController> self(this);
        // If the consent manager no longer exists when the callback runs, the answer is taken as
        // declined.
        UserConsentManager::Obtain().StartFlow(
            [self] {
                auto* s = self.get();
                auto* m = UserConsentManager::TryInstance();
                if (s) s->OnConsentFlowFinished(m && m->GdprConsent());
            },
            false);
    } catch (const std::exception& e) {
        // Without a consent manager the game goes on as if consent was declined.
        engine::logError(std::string("[APIController] Consent flow could not start: ") + e.what());
        // This call sets IsContinueLoadingGame; without it, a failed start of the flow would leave
        // loading held back.
        OnConsentFlowFinished(false);
    }
}

// Runs for both answers: Firebase starts and loading continues even when consent is declined.
void APIController::OnConsentFlowFinished(bool consent) {
    auto& max = platform::MaxConsent::get();
    max.setHasUserConsent(consent);
    max.setDoNotSell(false);
    IsGdprConsent = consent;
    // Must precede SetGdprConsentGiven, which may flush the queue at once, so that sending is
    // already enabled by then.
    platform::AppMetrica::get().setDataSendingEnabled(consent);
    if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->StartInitFirebase();
    SetGdprConsentGiven(consent);
    IsContinueLoadingGame = true;
    // Sent after the consent flag is set: with consent it goes out directly behind the flushed
    // events, otherwise it joins the queue.
    SendTechnicalEvent("user_consent_finish");
}

// The stored flag covers both destinations. A step first logged with logToAppMetrica false, as
// open_game is above, will not reach AppMetrica through a later call with true.
void APIController::LogFunnel(FunnelType step, bool logToAppMetrica) {
    std::string name = ToString(step);
    std::string key = "FunnelLog_" + name;
    auto& prefs = engine::Prefs::get();
    if (prefs.getInt(key, 0) == 1) return;
    AnalyticsBridge::get().backendLog({"FunnelLog", {{"funnelName", "Funnel"},
                                                     {"priority", std::to_string(static_cast<int>(step))},
                                                     {"actionName", name},
                                                     {"group", ""},
                                                     {"subGroup", ""},
                                                     {"userType", ""}}});
    if (logToAppMetrica)
        AnalyticsBridge::get().appMetricaEvent({"tutorial", nlohmann::json{{"step_name", name}}.dump(), false});
    // Set after the event is handed over and saved immediately, so a restart does not repeat the
    // step.
    prefs.setInt(key, 1);
    prefs.save();
}

// Uses its own key prefix, so a loading step cannot block a funnel step of the same name, and it
// is not mirrored to AppMetrica.
void APIController::LogLoadingFunnel(FunnelLoadingType step) {
    std::string name = ToString(step);
    std::string key = "FunnelLoading_" + name;
    auto& prefs = engine::Prefs::get();
    if (prefs.getInt(key, 0) == 1) return;
    AnalyticsBridge::get().backendLog({"FunnelLog", {{"funnelName", "FunnelLoading"},
                                                     {"priority", std::to_string(static_cast<int>(step))},
                                                     {"actionName", name},
                                                     {"group", ""},
                                                     {"subGroup", ""},
                                                     {"userType", ""}}});
    prefs.setInt(key, 1);
    prefs.save();
}

// The ordered type keeps step_name first, as in {"step_name":"init_start","first_start":1}.
std::string APIController::technicalJson(const std::string& eventName) const {
    nlohmann::ordered_json j;
    j["step_name"] = eventName;
    j["first_start"] = FirstLaunch ? 1 : 0;
    return j.dump();
}

// Without consent just the name is queued, and the JSON is built at the flush. The queue lives in
// memory, so names still waiting when the game exits are lost.
void APIController::reportTechnical(const std::string& eventName) {
    if (gdprConsentGiven_) {
        AnalyticsBridge::get().appMetricaEvent({"technical", technicalJson(eventName), false});
        return;
    }
    technicalEventCache_.push_back(eventName);
    engine::log("[APIController] Technical event cached: " + eventName +
                ". Cache size: " + std::to_string(technicalEventCache_.size()));
}

void APIController::SendTechnicalEvent(const std::string& eventName) {
    reportTechnical(eventName);
    bool required = false;
    for (const char* r : kRequiredInitFinishEvents) required = required || eventName == r;
    if (!required) return;
    completedInitEvents_.insert(eventName);
    engine::log("[APIController] Init event completed: " + eventName + " (" + std::to_string(completedInitEvents_.size()) +
                "/" + std::to_string(kRequiredInitEvents) + ")");
    // The finish events may arrive in any order: with six of the seven recorded nothing happens,
    // and the seventh triggers init_finish. That event follows the same consent rule, so it may be
    // queued too.
    if (completedInitEvents_.size() == kRequiredInitEvents) {
        engine::log("[APIController] All init events completed! Sending init_finish event...");
        reportTechnical("init_finish");
    }
}

void APIController::FlushTechnicalEventCache() {
    if (technicalEventCache_.empty()) {
        engine::log("[APIController] Technical event cache is empty. Nothing to flush.");
        return;
    }
    engine::log("[APIController] Flushing technical event cache. Events to send: " +
                std::to_string(technicalEventCache_.size()));
    auto& bridge = AnalyticsBridge::get();
    // Oldest first, each removed after it is handed to the bridge. The events do not ask for a
    // buffer send themselves; one request after the loop covers the whole batch.
    while (!technicalEventCache_.empty()) {
        bridge.appMetricaEvent({"technical", technicalJson(technicalEventCache_.front()), false});
        technicalEventCache_.pop_front();
    }
    bridge.appMetricaSendBuffer();
    engine::log("[APIController] Technical event cache flushed successfully.");
}

// Declining keeps the queue intact, so a later call with true still releases the events gathered
// so far.
void APIController::SetGdprConsentGiven(bool given) {
    gdprConsentGiven_ = given;
    if (given) FlushTechnicalEventCache();
}

// A map iterates in key order, so parameters passed this way appear sorted by name in the JSON.
void APIController::SendEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters,
                              bool sendBuffer) {
    SendEvent(eventName, std::vector<std::pair<std::string, std::string>>(parameters.begin(), parameters.end()),
              sendBuffer);
}

// Keeps the caller's parameter order and writes each value as a JSON string. A repeated key keeps
// its first position but takes the last value: a=1, b=2, a=3 gives {"a":"3","b":"2"}. These events
// go straight to the bridge, bypassing the consent queue.
void APIController::SendEvent(const std::string& eventName,
                              const std::vector<std::pair<std::string, std::string>>& parameters, bool sendBuffer) {
    // Starting from an explicit object makes an empty parameter list come out as {} rather than
    // null.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : parameters) j[k] = v;
    std::string json = j.dump();
    engine::log("AppMetrica.ReportEvent: " + eventName + " with parameters: " + json);
    AnalyticsBridge::get().appMetricaEvent({eventName, json, sendBuffer});
}

}  // namespace game
