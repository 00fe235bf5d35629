/*
 * Brings Firebase up and hands over to the splash loader, serves remote texts with built-in
 * fallbacks, reports game events, and holds the Firebase user with the cloud copy of the save.
 * Start-up is a chain of callbacks, dependencies and then the remote fetch, racing a real-time
 * timeout; whichever ends first gets through handOver, which acts once. A successful sign-in must
 * precede the cloud methods, because the user id is the key of the cloud copy. The sign-in upload
 * and the later pushes share one rule that keeps a cloud copy with more levels done.
 */
#include "services/accounts/FirebaseServiceController.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/device/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "platform/firebase/Analytics.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/FirebaseAuth.h"
#include "platform/firebase/RealtimeDatabase.h"
#include "platform/firebase/RemoteConfig.h"
#include "services/analytics/APIController.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/analytics/AnalyticsBridge.h"
#include "services/accounts/CloudRecord.h"
#include "services/GameProgressView.h"
#include "services/LocalGameWipe.h"
#include "services/SplashLoader.h"

namespace game {

using platform::AnalyticsParameter;

namespace {

// A std::string of static lifetime, because UserId returns a reference and a temporary made from
// the constant would dangle.
const std::string kNotLoggedInText = FirebaseServiceController::kNotLoggedIn;

AnalyticsParameter text(const std::string& name, const std::string& value) { return {name, value}; }
AnalyticsParameter number(const std::string& name, int64_t value) { return {name, value}; }

}  // namespace

void FirebaseServiceController::onRegistered() {}

// ---- start-up ----

void FirebaseServiceController::logTechnical(const std::string& name) {
    if (auto* api = APIController::TryInstance()) api->SendTechnicalEvent(name);
}

void FirebaseServiceController::StartInitFirebase() {
    // One start per controller: a second call would run another dependency check, fetch and
    // timeout beside the first.
    if (started_) return;
    started_ = true;
    isTestMode_ = false;
    logTechnical("firebase_init_start");
    hasCompleteInitFirebase_ = false;
    engine::Weak<FirebaseServiceController> self(this);
    platform::FirebaseApp::get().checkAndFixDependencies([self](const std::string& status) {
        // Only the exact text "Available" counts as success; every other status takes the failure
        // branch and is logged there.
        if (auto* s = self.get()) s->onDependencies(status == "Available", status);
    });
    // Runs beside the dependency check and the fetch, so a slow or silent network cannot hold up
    // the hand-over for longer than kSplashTimeout.
    startRoutine(splashTimeout());
}

void FirebaseServiceController::onDependencies(bool available, const std::string& status) {
    logTechnical("firebase_init_finish");
    if (!available) {
        engine::logError("Could not resolve all Firebase dependencies: " + status);
        // hasCompleteInitFirebase_ stays false on this path, so GetRemoteText serves the built-in
        // assets even if the client holds remote values.
        handOver();
        return;
    }
    // Without an APIController there is no known consent, and collection is switched off.
    bool consent = APIController::HasInstance() && APIController::Instance().IsGdprConsent;
    platform::Analytics::get().setCollectionEnabled(consent);
    logTechnical("firebase_remote_config_loading_start");
    engine::Weak<FirebaseServiceController> self(this);
    platform::RemoteConfig::get().fetch(0, [self](bool ok, const std::string& error) {
        if (auto* s = self.get()) s->onFetchDone(ok, error);
    });
}

void FirebaseServiceController::onFetchDone(bool ok, const std::string& error) {
    logTechnical("firebase_remote_config_loading_finish");
    // Means that the fetch has ended, not that it succeeded. After a failure nothing is activated,
    // and a key whose remote text is empty still falls back to its built-in asset.
    hasCompleteInitFirebase_ = true;
    if (!ok) {
        engine::logError("cant fetch remote config");
        engine::logError(error);
    } else {
        platform::RemoteConfig::get().activate();
        startRoutine(checkTestDevice());
        engine::log("Firebase Remote Config Fetch and Activate succeeded");
    }
    handOver();
}

engine::Routine FirebaseServiceController::splashTimeout() {
    co_await engine::waitRealtime(kSplashTimeout);
    // The timeout cancels nothing: a fetch that answers later still activates its values and sets
    // the flag, and only its own handOver call has no effect.
    handOver();
}

void FirebaseServiceController::handOver() {
    // Three paths lead here: failed dependencies, the end of the fetch and the timeout. The flag
    // is set before the rest, so the funnel event is sent once and one splash routine starts.
    if (hasLoadSplash_) return;
    hasLoadSplash_ = true;
    if (auto* api = APIController::TryInstance()) api->LogLoadingFunnel(FunnelLoadingType::end_boostrap);
    startRoutine(waitAndLoadSplash());
}

engine::Routine FirebaseServiceController::waitAndLoadSplash() {
    // This wait has no timeout of its own. The splash stays unloaded until an APIController exists
    // and its IsContinueLoadingGame is true, however early the hand-over came.
    co_await engine::waitUntil([] { return APIController::HasInstance() && APIController::Instance().IsContinueLoadingGame; });
    if (splash_) splash_->LoadSplash();
    else engine::logWarning("FirebaseServiceController: no splash loader");
}

engine::Routine FirebaseServiceController::checkTestDevice() {
    co_await engine::waitRealtime(0.5);
    const std::string& id = engine::Engine::current().service<engine::Device>().info().uniqueId;
    auto listed = [&id](const std::vector<std::string>& ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    // Both lists come from the remote configuration, and this routine starts only after a
    // successful activation. After a failed fetch the two flags therefore keep the values they
    // had.
    isTester_ = listed(GetPlayTestIds());
    isGD_ = listed(GetGameDesignerIds());
}

bool FirebaseServiceController::IsTester() {
    // Static and tolerant of a missing controller, so callers can ask at any time; the answer is
    // false until the device lists have been read or SetTesterFlags has set it.
    auto* s = TryInstance();
    return s && s->isTester_;
}

bool FirebaseServiceController::IsGameDesigner() {
    auto* s = TryInstance();
    return s && s->isGD_;
}

void FirebaseServiceController::SetTesterFlags(bool tester, bool gameDesigner) {
    // Holds until checkTestDevice assigns both flags again, so a call made before that routine has
    // finished is overwritten by the remote lists.
    isTester_ = tester;
    isGD_ = gameDesigner;
}

// ---- remote configuration ----

platform::RemoteConfig& FirebaseServiceController::RemoteConfigClient() const { return platform::RemoteConfig::get(); }

std::string FirebaseServiceController::remoteString(const std::string& key) const {
    return RemoteConfigClient().getValue(key).text;
}

FirebaseServiceController::Text FirebaseServiceController::GetRemoteText(const std::string& key,
                                                                         const std::string& fallbackAsset) const {
    std::string remote = remoteString(key);
    // All three conditions must hold for the remote text to win: it is not empty, the test mode is
    // off and the fetch has ended. A text the client already holds is passed over while the fetch
    // is still running.
    if (!remote.empty() && !isTestMode_ && hasCompleteInitFirebase_) return remote;
    return engine::Resources::get().loadText(fallbackAsset);
}

using Text = FirebaseServiceController::Text;

// Hotel and level assets lie in folders of their own while the remote key stays bare: key "k" is
// asked remotely as "k" and falls back to "HotelsData/k". The getters without a folder use one
// name for both.
Text FirebaseServiceController::GetHotelData(const std::string& key) const { return GetRemoteText(key, "HotelsData/" + key); }
Text FirebaseServiceController::GetLevelData(const std::string& key) const { return GetRemoteText(key, "LevelsData/" + key); }
Text FirebaseServiceController::GetBoostsData(const std::string& key) const { return GetRemoteText(key, key); }
Text FirebaseServiceController::GetPassHelperData(const std::string& key) const { return GetRemoteText(key, key); }
Text FirebaseServiceController::GetPlayerClassifyData() const { return GetRemoteText("player_classify_data", "player_classify_data"); }
Text FirebaseServiceController::GetSkinData() const { return GetRemoteText("skin_data", "skin_data"); }
Text FirebaseServiceController::GetLuckyWheelPacks() const { return GetRemoteText("spin_packs", "spin_packs"); }
Text FirebaseServiceController::GetMarketData() const { return GetRemoteText("market_data", "market_data"); }
Text FirebaseServiceController::GetGiftBoxData() const { return GetRemoteText("gift_box_data", "gift_box_data"); }
Text FirebaseServiceController::GetMissionTargetConfigs() const { return GetRemoteText("mission_targets", "mission_targets"); }
Text FirebaseServiceController::GetLuckyWheelRatios() const { return GetRemoteText("lucky_wheel_ratio", "lucky_wheel_ratio"); }
Text FirebaseServiceController::GetAdRewardsData() const { return GetRemoteText("ad_rewards", "ad_rewards"); }

Text FirebaseServiceController::GetAOAConfig() const {
    // Read here for the log line alone; GetRemoteText reads the value again and makes the choice,
    // so the logged text can differ from the returned one while the fetch is running.
    std::string remote = remoteString("aoa_config");
    engine::log("[TavriAppOpenRouter]AOA Config Loaded: " + remote + " | isTestMode: " + (isTestMode_ ? "True" : "False") +
                " | hasCompleteInitFirebase: " + (hasCompleteInitFirebase_ ? "True" : "False"));
    return GetRemoteText("aoa_config", "aoa_config");
}

std::string FirebaseServiceController::GetVersion() const {
    std::string remote = remoteString("build_version");
    if (!remote.empty() && !isTestMode_ && hasCompleteInitFirebase_) return remote;
    std::string builtIn = engine::Resources::get().loadText("build_version").value_or("");
    // Cuts the built-in text before its first 'b': "1.4b27" gives "1.4". Without a 'b' find
    // returns npos and substr keeps the whole text, and an empty text stays empty. The remote
    // version above is returned uncut.
    return builtIn.substr(0, builtIn.find('b'));
}

bool FirebaseServiceController::ShouldShowGoodRate() const { return RemoteConfigClient().getValue("rate_us").asBool(); }

std::vector<std::string> FirebaseServiceController::parseIds(const std::string& text) {
    // Texts of up to four characters count as no list and give an empty result without the
    // warning, for example "[]" or "null".
    if (text.size() <= 4) return {};
    // With exceptions turned off, malformed JSON gives a discarded value. That is not an object,
    // so it ends in the warning below instead of a throw.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> ids;
    if (doc.is_object() && doc.contains("ids") && doc["ids"].is_array()) {
        // Entries that are not strings are skipped one by one: {"ids":["a",7,"b"]} gives "a" and
        // "b".
        for (const auto& id : doc["ids"])
            if (id.is_string()) ids.push_back(id.get<std::string>());
    } else {
        engine::logWarning("FirebaseServiceController: a device id list is malformed");
    }
    return ids;
}

std::vector<std::string> FirebaseServiceController::GetPlayTestIds() const { return parseIds(remoteString("test_ids")); }
std::vector<std::string> FirebaseServiceController::GetGameDesignerIds() const { return parseIds(remoteString("gd_ids")); }

std::string FirebaseServiceController::GetAdsInhouseUnlockData() const {
    std::string remote = remoteString("inhouse_unlock");
    if (!remote.empty() && !isTestMode_ && hasCompleteInitFirebase_) return remote;
    return "1_10";
}

std::string FirebaseServiceController::GetTestEnergyBuffRatio() const {
    std::string remote = remoteString("test_energy_ratio");
    // The remote text counts only if it holds a slash: "1/4" is taken, while "25" or an empty text
    // gives "2/5". Unlike GetRemoteText, this asks neither for the test mode nor for the end of
    // the fetch.
    return !remote.empty() && remote.find('/') != std::string::npos ? remote : "2/5";
}

// ---- analytics ----

int FirebaseServiceController::progress(int (GameProgressView::*read)() const) const {
    // Taking the getter as a member pointer puts the null check in one place. Until a progress
    // view is set every number reads as 0, and events are still sent.
    return progress_ ? (progress_.get()->*read)() : 0;
}

std::string FirebaseServiceController::LevelName() const {
    // Hotel and level joined by an underscore: hotel 2, level 7 gives "2_7". Without a progress
    // view the name is "0_0".
    return std::to_string(progress(&GameProgressView::CurrentHotel)) + "_" + std::to_string(progress(&GameProgressView::CurrentLevel));
}

void FirebaseServiceController::appMetricaLevelEvent(const std::string& name,
                                                     std::vector<std::pair<std::string, std::string>> params) {
    // The APIController takes the event when it exists; the bridge below is used only without one,
    // so an event is not sent twice.
    if (auto* api = APIController::TryInstance()) {
        api->SendEvent(name, params, true);
        return;
    }
    // The ordered variant keeps the parameters in the order they were added; the plain json type
    // would sort them by key.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : params) j[k] = v;
    AnalyticsBridge::get().appMetricaEvent({name, j.dump(), true});
}

void FirebaseServiceController::backendLevelLog(int status) {
    // The status codes follow from the calls in Tracklevel: 0 for start, 1 for win, 2 for lose and
    // 3 for quit. Every value, numbers included, is sent as text.
    AnalyticsBridge::get().backendLog({"LevelLog", {{"currentLevel", LevelName()},
                                                    {"status", std::to_string(status)},
                                                    {"group", ""},
                                                    {"userType", std::to_string(progress(&GameProgressView::PlayerClass))},
                                                    {"subGroup", ""}}});
}

void FirebaseServiceController::Tracklevel(const std::string& eventName, int timePlayed, int continuePlay) {
    std::string level = LevelName();
    // Sent for any event name, with the parameter key built from it: "win" gives "winTurn" = 1. A
    // name outside the four handled below produces this event and nothing else.
    platform::Analytics::get().logEvent("track_level", {text("level_name", level), number(eventName + "Turn", 1)});
    std::vector<std::pair<std::string, std::string>> params = {
        {"level_number", std::to_string(progress(&GameProgressView::CurrentLevel))},
        {"level_name", level},
        {"level_count", std::to_string(progress(&GameProgressView::GamesPlayed))},
        {"level_random", "0"},
        {"level_type", "normal"},
    };
    auto finish = [&](const char* result) {
        // Works on a copy, so the common parameters stay as they were built. Only the three
        // endings reach this lambda, hence timePlayed and continuePlay have no effect on a
        // "start".
        auto p = params;
        p.emplace_back("result", result);
        p.emplace_back("time", std::to_string(timePlayed));
        p.emplace_back("continue", std::to_string(continuePlay));
        appMetricaLevelEvent("level_finish", std::move(p));
    };
    if (eventName == "start") {
        appMetricaLevelEvent("level_start", params);
        backendLevelLog(0);
    } else if (eventName == "win") {
        backendLevelLog(1);
        finish("win");
    } else if (eventName == "lose") {
        finish("lose");
        backendLevelLog(2);
    } else if (eventName == "quit") {
        // A quit is reported under another name here: the result reads "game_closed", not "quit".
        finish("game_closed");
        backendLevelLog(3);
    }
}

void FirebaseServiceController::FirstWin() {
    // Adds one to LostCount so that the winning try is counted too: a LostCount of 3 gives 4, and
    // without a progress view the value is 1.
    platform::Analytics::get().logEvent("first_win",
                                        {text("level_name", LevelName()), number("numValue", progress(&GameProgressView::LostCount) + 1)});
}

void FirebaseServiceController::logCurrency(const char* event, const char* currency, const char* source, int amount,
                                            bool earn) {
    // The null test has to come first, because text() builds a std::string from the pointer and
    // that is undefined for null. A null source thus means no report, and test devices are left
    // out as well.
    if (!source || IsTestDevice()) return;
    platform::Analytics::get().logEvent(event, {text("virtual_currency_name", currency), number("value", amount),
                                                text("item_name", source)});
    // The amount goes out as given, with no sign added for spending; the direction shows only in
    // the event name and in flowType, so the callers must pass a matching pair of event and earn.
    AnalyticsBridge::get().backendLog({"ResourceLog", {{"targetLevel", LevelName()},
                                                       {"flowType", earn ? "earn" : "spend"},
                                                       {"currency", currency},
                                                       {"source", source},
                                                       {"sourceDetail", ""},
                                                       {"amount", std::to_string(amount)},
                                                       {"group", ""},
                                                       {"userType", std::to_string(progress(&GameProgressView::PlayerClass))},
                                                       {"subGroup", ""}}});
}

void FirebaseServiceController::LogGoldEarn(const char* source, int amount) {
    logCurrency("earn_virtual_currency", "gold", source, amount, true);
}
void FirebaseServiceController::LogGemEarn(const char* source, int amount) {
    logCurrency("earn_virtual_currency", "gem", source, amount, true);
}
void FirebaseServiceController::LogGoldSpend(const char* source, int amount) {
    logCurrency("spend_virtual_currency", "gold", source, amount, false);
}
void FirebaseServiceController::LogGemSpend(const char* source, int amount) {
    logCurrency("spend_virtual_currency", "gem", source, amount, false);
}

void FirebaseServiceController::LogFirstIAP(const char* source, const std::string& level) {
    if (!source || IsTestDevice()) return;
    // Unlike the other reports, the level comes from the caller instead of LevelName, and nothing
    // goes to the backend log.
    platform::Analytics::get().logEvent("first_inapp", {text("level_name", level), text("source", source)});
}

void FirebaseServiceController::TrackAdShow(const std::string& sourceName) {
    // Shown and viewed ads share this event name and differ by parameter, "adshow" here and
    // "adviewed" in TrackAdViewed. In the backend log actionType makes the same distinction.
    platform::Analytics::get().logEvent("track_ads_reward", {text("source", sourceName), number("adshow", 1)});
    AnalyticsBridge::get().backendLog({"AdsLog", {{"targetLevel", LevelName()},
                                                  {"adType", "videoReward"},
                                                  {"adWhere", sourceName},
                                                  {"group", ""},
                                                  {"userType", std::to_string(progress(&GameProgressView::PlayerClass))},
                                                  {"actionType", "show"},
                                                  {"subGroup", ""}}});
}

void FirebaseServiceController::TrackAdViewed(const std::string& sourceName) {
    platform::Analytics::get().logEvent("track_ads_reward", {text("source", sourceName), number("adviewed", 1)});
    AnalyticsBridge::get().backendLog({"AdsLog", {{"targetLevel", LevelName()},
                                                  {"adType", "videoReward"},
                                                  {"adWhere", sourceName},
                                                  {"group", ""},
                                                  {"userType", std::to_string(progress(&GameProgressView::PlayerClass))},
                                                  {"actionType", "view"},
                                                  {"subGroup", ""}}});
}

void FirebaseServiceController::TrackBuySkinDressRoom(const std::string& name) {
    platform::Analytics::get().logEvent("buy_skin_dressRoom", {text("source", name)});
}

void FirebaseServiceController::TrackOnClickDressRoom() {
    auto& prefs = engine::Prefs::get();
    int stored = prefs.getInt(kDressRoomDayKey, -1);
    int today = engine::Time::wall().localDateTime().dayOfYear;
    if (stored >= today) {
        engine::log("traking_daily_dressroom_new_day Fail");
        return;
    }
    engine::log("traking_daily_dressroom_new_day Success");
    platform::Analytics::get().logEvent("On_Click_DressRoom", {text("source", "daily_dressroom")});
    prefs.setInt(kDressRoomDayKey, today);
    prefs.save();
}

void FirebaseServiceController::LogDeleteAccount(const std::string& action) {
    platform::Analytics::get().logEvent("delete_account_data", {text("source", action)});
}

void FirebaseServiceController::trackVideoAds(const std::string& event, const std::string& adType,
                                              const std::string& placement, const std::string& result, int connection) {
    // The level name goes to Firebase only; the parameter list built below for the other service
    // leaves it out.
    platform::Analytics::get().logEvent(event, {text("level_name", LevelName()), text("ad_type", adType),
                                                text("placement", placement), text("result", result),
                                                number("connection", connection)});
    std::vector<std::pair<std::string, std::string>> params = {
        {"ad_type", adType}, {"placement", placement}, {"result", result}, {"connection", std::to_string(connection)}};
    if (auto* api = APIController::TryInstance()) {
        api->SendEvent(event, params, false);
        return;
    }
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : params) j[k] = v;
    AnalyticsBridge::get().appMetricaEvent({event, j.dump(), false});
}

void FirebaseServiceController::TrackVideoAdsAvailable(const std::string& adType, const std::string& placement,
                                                       const std::string& result, int connection) {
    trackVideoAds("video_ads_available", adType, placement, result, connection);
}

void FirebaseServiceController::TrackVideoAdsStarted(const std::string& adType, const std::string& placement,
                                                     const std::string& result, int connection) {
    trackVideoAds("video_ads_started", adType, placement, result, connection);
}

void FirebaseServiceController::TrackVideoAdsWatch(const std::string& adType, const std::string& placement,
                                                   const std::string& result, int connection) {
    trackVideoAds("video_ads_watch", adType, placement, result, connection);
}

// ---- account and cloud copy ----

const std::string& FirebaseServiceController::UserId() const {
    // The returned reference points either into firebaseUser_ or to the constant. A caller that
    // needs the id beyond the next sign-in or sign-out must copy it, since both replace or destroy
    // the stored user.
    return firebaseUser_ && !firebaseUser_->userId.empty() ? firebaseUser_->userId : kNotLoggedInText;
}

void FirebaseServiceController::signIn(const platform::AuthCredential& credential, bool facebook, SignInSuccess success,
                                       Fail fail) {
    engine::Weak<FirebaseServiceController> self(this);
    try {
        platform::FirebaseAuth::get().signInWithCredential(
            credential, [self, facebook, success, fail](const platform::AuthResult& result) {
                auto* s = self.get();
                // With the controller gone neither callback runs, so callers cannot count on an
                // answer in every case.
                if (!s) return;
                using Status = platform::AuthResult::Status;
                if (result.status == Status::Canceled) {
                    engine::logError("Firebase auth was canceled");
                    if (fail) fail("SignInWithCredentialAsync was canceled.");
                    return;
                }
                // A result that is not marked as faulted but carries no user is treated as an
                // error too, because the code below reads the user's fields.
                if (result.status == Status::Faulted || !result.user) {
                    engine::logError("Firebase auth failed");
                    if (fail) fail("SignInWithCredentialAsync encountered an error: " + result.error);
                    return;
                }
                // Stored before success is called: the explicit sign-ins start SaveDataToDatabase
                // from that callback, and it refuses to work without a user. The failure paths
                // above leave an earlier user in place.
                s->firebaseUser_ = FirebaseUser{result.user->userId, result.user->displayName};
                if (facebook)
                    engine::log("User signed in successfully: " + result.user->displayName + " (" + result.user->userId + ")");
                else
                    engine::log("Firebase auth completed | User ID:" + result.user->userId);
                if (success) success("Logged in successfully");
            });
    } catch (const std::exception& e) {
        // Covers a sign-in that throws while being started. The caller still gets its fail, with a
        // fixed text, and the exception's own text goes to the log.
        engine::logError(e.what());
        if (fail) fail("SignInWithCredentialAsync encountered an error:");
    }
}

void FirebaseServiceController::SignInWithAppleId(const std::string& identityToken, const std::string& authorizationCode,
                                                  const std::string& rawNonce, SignInSuccess success, Fail fail) {
    // The credential takes the raw nonce before the authorization code, the reverse of this
    // method's own parameters. All three are strings, so a swap would compile without complaint.
    signIn(platform::AuthCredential::Apple(identityToken, rawNonce, authorizationCode), false, std::move(success),
           std::move(fail));
}

void FirebaseServiceController::SignInWithFBToken(const std::string& token, SignInSuccess success, Fail fail) {
    signIn(platform::AuthCredential::Facebook(token), true, std::move(success), std::move(fail));
}

void FirebaseServiceController::SignOutAuth() {
    // Both steps are needed: without the reset UserId and the cloud methods would go on using the
    // old id, and without signOut the SDK would keep its session.
    firebaseUser_.reset();
    platform::FirebaseAuth::get().signOut();
}

namespace {

// What one cloud transaction found and decided.
struct CloudOutcome {
    // This flag, unreadable and cloudFurtherOn each name a reason why decideUpload held the local
    // record back; with none of them set, it returned the record for upload.
    bool noLocalRecord = false;
    // False means the account had no cloud copy yet, which SaveDataToDatabase reports as a first
    // sign-in.
    bool hadValue = false;
    bool unreadable = false;
    bool cloudFurtherOn = false;
    int cloudTotal = 0;
    int localTotal = 0;
};

// The upload rule both the sign-in and the pushes follow: the local record goes up unless the
// cloud copy cannot be read or has more levels done.
std::optional<std::string> decideUpload(const CloudRecord& record, const std::optional<std::string>& current,
                                        CloudOutcome& outcome) {
    auto local = record.LocalTotalLevel();
    // Noted before the early returns, so it is known whatever the decision turns out to be.
    outcome.hadValue = current.has_value();
    // Without a loaded record there is no count to compare, and nothing may replace the cloud
    // copy, not even an absent one.
    if (!local) {
        outcome.noLocalRecord = true;
        return std::nullopt;
    }
    outcome.localTotal = *local;
    if (current) {
        auto total = record.TotalLevelOf(*current);
        if (!total) {
            outcome.unreadable = true;
            return std::nullopt;
        }
        outcome.cloudTotal = *total;
        // Strictly more, so a tie goes to the local record: cloud 12 against local 10 holds the
        // upload back, while 10 or 8 against 10 lets the local record replace the cloud copy.
        if (*total > outcome.localTotal) {
            outcome.cloudFurtherOn = true;
            return std::nullopt;
        }
    }
    return record.RecordJson();
}

}  // namespace

void FirebaseServiceController::SaveDataToDatabase(SaveSuccess success, Fail fail) {
    if (!firebaseUser_ || firebaseUser_->userId.empty()) {
        if (fail) fail("Can't connect to database.");
        return;
    }
    if (!record_) {
        engine::logError("FirebaseServiceController: no game data to compare");
        if (fail) fail("Can't connect to database.");
        return;
    }
    // Shared by the two lambdas, because the transaction may answer after this method has
    // returned: the first writes what it found, the second turns it into a result for the caller.
    auto outcome = std::make_shared<CloudOutcome>();
    engine::Weak<FirebaseServiceController> self(this);
    try {
        platform::RealtimeDatabase::get().runTransaction(
            firebaseUser_->userId,
            [self, outcome](const std::optional<std::string>& current) -> std::optional<std::string> {
                auto* s = self.get();
                if (!s) return std::nullopt;
                return decideUpload(*s->record_, current, *outcome);
            },
            [self, outcome, success, fail](bool ok, bool, const std::optional<std::string>& value, const std::string& error) {
                auto* s = self.get();
                if (!s) return;
                // Checked before the outcome, which says why an upload was held back but not
                // whether the transaction itself went through.
                if (!ok) {
                    if (fail) fail("Can't connect to database: " + error);
                    return;
                }
                if (outcome->noLocalRecord) {
                    if (fail) fail("Can't connect to database: the game data is not loaded");
                    return;
                }
                if (outcome->unreadable) {
                    engine::logError("SaveDataToDatabase: the cloud copy is not a save record; it is kept");
                    if (fail) fail("Can't connect to database: the cloud copy cannot be read");
                    return;
                }
                // The one held-back upload that is not a failure: with 12 levels in the cloud and
                // 10 here, the cloud copy is adopted locally and success still follows.
                if (outcome->cloudFurtherOn) {
                    engine::log("SaveDataToDatabase: the cloud copy has " + std::to_string(outcome->cloudTotal) +
                                " levels done, the local " + std::to_string(outcome->localTotal) + "; the cloud copy is taken");
                    // The record is tested again because it may have changed since the transaction
                    // began. Each of the three gaps ends in the same failure, and success is not
                    // reported.
                    if (!value || !s->record_ || !s->record_->Adopt(*value)) {
                        if (fail) fail("Can't connect to database: the cloud copy cannot be read");
                        return;
                    }
                }
                // The second argument is true when the account had no cloud copy before. The
                // sign-in controllers pass it on to OnSignInSaved, where it decides about the
                // reward for a first sign-in.
                if (success) success("Data has saved", !outcome->hadValue);
            });
    } catch (const std::exception& e) {
        engine::logError(e.what());
        if (fail) fail("Can't connect to database.");
    }
}

void FirebaseServiceController::PostData() {
    if (!firebaseUser_ || firebaseUser_->userId.empty()) {
        engine::log("firebaseUser or firebaseUser.UserId is null");
        return;
    }
    if (!record_) {
        engine::logError("FirebaseServiceController: no game data to post");
        return;
    }
    auto outcome = std::make_shared<CloudOutcome>();
    // Holding the record itself keeps it alive until the transaction is over, even if the
    // controller goes away or gets another record; the callbacks here need nothing else of the
    // controller.
    std::shared_ptr<CloudRecord> record = record_;
    try {
        platform::RealtimeDatabase::get().runTransaction(
            firebaseUser_->userId,
            [record, outcome](const std::optional<std::string>& current) { return decideUpload(*record, current, *outcome); },
            [outcome](bool ok, bool stored, const std::optional<std::string>&, const std::string& error) {
                // A push reports to the log alone and never adopts the cloud copy, even one that
                // is further on; that happens only in SaveDataToDatabase.
                if (!ok) {
                    engine::logError("PostData failed: " + error);
                } else if (outcome->noLocalRecord) {
                    engine::logError("PostData: the game data is not loaded; nothing is posted");
                } else if (outcome->unreadable) {
                    engine::logError("PostData: the cloud copy is not a save record; it is kept");
                } else if (!stored) {
                    engine::logWarning("PostData: the cloud copy has " + std::to_string(outcome->cloudTotal) +
                                       " levels done, the local " + std::to_string(outcome->localTotal) +
                                       "; the cloud copy is kept");
                }
            });
    } catch (const std::exception& e) {
        engine::logError(e.what());
    }
}

void FirebaseServiceController::DeleteAccount() {
    if (!firebaseUser_ || firebaseUser_->userId.empty()) {
        // No cloud copy can be removed; wiping only the local progress would leave the cloud copy
        // to come back at the next sign-in.
        engine::logError("can't delete data");
        engine::logError("nobody is signed in to Firebase");
        return;
    }
    engine::Weak<FirebaseServiceController> self(this);
    // The cloud copy goes first and the local data only after the database has confirmed. A failed
    // removal leaves both as they were, and the player can try again.
    platform::RealtimeDatabase::get().removeValue(firebaseUser_->userId, [self](bool ok, const std::string& error) {
        auto* s = self.get();
        if (!s) return;
        if (!ok) {
            engine::logError("can't delete data");
            engine::logError(error);
            return;
        }
        s->wipeLocalData();
    });
}

void FirebaseServiceController::wipeLocalData() {
    if (wipe_) wipe_->ResetLevelToFirst();
    auto& prefs = engine::Prefs::get();
    // Clears every preference, not just those of the account, so the stored Apple user id goes as
    // well.
    prefs.deleteAll();
    prefs.save();
    // Only the game's own files: the data folder may hold others'.
    if (wipe_) engine::Paths::get().removeDataFiles(wipe_->GameFiles());
    // The fresh record is made after the files are removed and is written only further down, since
    // anything saved among GameFiles before the removal would be deleted with them.
    if (wipe_) wipe_->FreshRecord();
    if (auto* account = AccountTransactionController::TryInstance()) account->LogOut();
    // Covers a run without an account controller. After a LogOut that already dropped the user,
    // resetting the empty optional changes nothing.
    SignOutAuth();
    if (wipe_) {
        wipe_->SaveRecord();
        // Comes last, so that the scene starts with the fresh record saved and nobody signed in.
        // Without a wipe object no scene is loaded, and only the preferences and the sign-in are
        // cleared.
        wipe_->LoadScene("Reset");
    }
}

}  // namespace game
