/*
 * Boots and drives the controller that serves rewarded ads and interstitials. awake resolves the
 * unit ids and lays the cached configuration, then the backend's, over the defaults. start runs a
 * routine that waits for the SDK, creates the controller and hands it everything it needs before
 * the first load. Later configurations update the router's record first and reach the controller
 * if one exists. Public operations look the controller up at each call and have a fallback when
 * there is none. The load-disable windows live in Prefs and are consulted before the loads
 * requested here.
 */
#include "ads/admob/AdmobAdsRouter.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "ads/admob/AdmobAdsRouterSettingsHelper.h"
#include "ads/admob/AdmobAdsRouterTracking.h"
#include "ads/admob/MultipleAdUnitIdAdmobAdsController.h"
#include "ads/admob/OneAdUnitIdAdmobAdsController.h"
#include "ads/admob/TavriAdmobInitialization.h"
#include "backend/TavriCore.h"
#include "backend/TavriInitialization.h"
#include "backend/Utils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

// A tick is 100 nanoseconds, so a window of 30 seconds spans 300000000 ticks.
constexpr double kTicksPerSecond = 10000000.0;

std::string logText(const std::string& text) { return std::string(AdmobAdsRouter::kLog) + text; }

}  // namespace

// Defined here because the header only forward-declares TavriCore, which client_ refers to, while
// this file includes its header.
AdmobAdsRouter::~AdmobAdsRouter() = default;

// controller_ notices when the component is destroyed, whereas controllerAds_ is a plain pointer
// that would dangle. The plain one is handed out only while the weak one still resolves, so fetch
// it anew instead of keeping the result.
IAdmobRewardInterController* AdmobAdsRouter::Controller() const { return controller_.get() ? controllerAds_ : nullptr; }

// ---- creation ----

void AdmobAdsRouter::awake() {
    platform::MobileAds::get().SetRaiseAdEventsOnMainThread(true);
    // Missing settings are only counted: both id lists then come back empty and the boot still
    // goes on, reporting the empty ids later.
    if (!backend::TavriInitialization::Settings()) AdmobAdsRouterTracking::CounterLogOnce("Router_TavriSettings_Null");
    auto lists = AdmobAdsRouterSettingsHelper::ResolveFromTavriSettings();
    _rewardAdUnitIds = std::move(lists.rewarded);
    _interAdUnitIds = std::move(lists.interstitial);
    // The cache goes first and the backend second, because the later merge wins. The previous
    // run's values still serve while the backend has no configuration.
    ReadCachedConfig();
    try {
        if (auto* client = backend::TavriCore::TryInstance()) {
            client_.reset(client);
            const auto& current = client->GetCurrentConfig();
            if (current && current->data && !current->data->empty()) LoadConfigData(*current->data);
            // The listener captures a bare this, so it must be disconnected before the router goes
            // away; onDestroy does that.
            configListener_ = client->OnGetConfig.connect(
                [this](const backend::ConfigResponse& response) { OnTavriConfigReceived(response); });
        }
    } catch (const std::exception& e) {
        engine::logError(logText(std::string("Config subscription failed: ") + e.what()));
    }
}

// Text that no longer parses throws before the assignment, so the defaults stay in force. The
// stored text is left alone until a good configuration overwrites it.
void AdmobAdsRouter::ReadCachedConfig() {
    auto cached = engine::Prefs::get().getString(PREF_KEY_ADMOB_CONFIG);
    if (cached.empty()) return;
    try {
        _admobConfig = AdmobConfig::Merge(_admobConfig, AdmobConfig::Parse(cached));
        ApplyAdmobConfigToRouter();
    } catch (const std::exception& e) {
        engine::logWarning(logText(std::string("Failed to parse cached admobConfig: ") + e.what()));
    }
}

// Parsing and merging come before the cache is written, so an entry that fails to parse leaves
// both the record and the stored text as they were. A configuration without "admobConfig", or with
// null there, is no error and changes nothing.
void AdmobAdsRouter::LoadConfigData(const std::string& text) {
    if (text.empty()) return;
    try {
        auto root = nlohmann::json::parse(text);
        if (!root.is_object()) return ConfigParseFailed("the configuration is not a JSON object");
        auto it = root.find("admobConfig");
        if (it == root.end() || it->is_null()) return;
        auto entry = AdmobConfig::EntryText(*it);
        auto incoming = AdmobConfig::Parse(entry);
        _admobConfig = AdmobConfig::Merge(_admobConfig, incoming);
        auto& prefs = engine::Prefs::get();
        // The incoming entry is cached, not the merged record. An optional flag that only an
        // earlier entry carried holds for this run but is not restored at the next start.
        prefs.setString(PREF_KEY_ADMOB_CONFIG, entry);
        prefs.save();
        ApplyAdmobConfigToRouter();
    } catch (const std::exception& e) {
        ConfigParseFailed(e.what());
    }
}

// Counted once a run, but logged at every failure.
void AdmobAdsRouter::ConfigParseFailed(const std::string& why) {
    AdmobAdsRouterTracking::CounterLogOnce("Router_Config_ParseException");
    engine::logError(logText("Config parse error: " + why));
}

// A flag absent from the record leaves the router's current value, which starts as true.
void AdmobAdsRouter::ApplyAdmobConfigToRouter() {
    if (_admobConfig.isAutoLoadRewardVideo) _autoLoadRewardVideo = *_admobConfig.isAutoLoadRewardVideo;
    if (_admobConfig.isAutoLoadInterstitial) _autoLoadInterstitial = *_admobConfig.isAutoLoadInterstitial;
}

// Before the boot has made a controller only the record changes, and the boot routine hands it
// over later. LoadConfigData catches its own parse errors, so after a bad text the controller gets
// the unchanged record again.
void AdmobAdsRouter::OnTavriConfigReceived(const backend::ConfigResponse& response) {
    if (!response.data || response.data->empty()) return;
    LoadConfigData(*response.data);
    try {
        if (auto* c = Controller()) {
            ApplyAdmobConfigToRouter();
            c->SetAdmobConfig(_admobConfig);
        }
    } catch (const std::exception& e) {
        engine::logError(logText(std::string("Config hand-over failed: ") + e.what()));
    }
}

void AdmobAdsRouter::onDestroy() {
    configListener_.disconnect();
    stopAllRoutines();
}

// ---- boot ----

void AdmobAdsRouter::start() { startRoutine(WaitAndBootControllers()); }

// The returned function may be called after the router is gone: the weak reference is tested
// before this is used, and the text is then empty, as it is when the getter throws. The pointer
// names a virtual member, so the subclass's override runs.
TextGetter AdmobAdsRouter::Getter(std::string (AdmobAdsRouter::*getter)()) {
    engine::Weak<engine::Component> self(this);
    return [this, self, getter]() -> std::string {
        if (!self.get()) return "";
        try {
            return (this->*getter)();
        } catch (const std::exception& e) {
            engine::logError(logText(std::string("Tracking getter failed: ") + e.what()));
            return "";
        }
    };
}

bool AdmobAdsRouter::CreateController() {
    // One kind with two ids is enough to choose the multiple controller for both kinds: rewarded
    // {a, b} with interstitial {c} gives the multiple one, while {a} with {c}, or two empty lists,
    // gives the single one.
    bool multiple = _rewardAdUnitIds.size() > 1 || _interAdUnitIds.size() > 1;
    const char* name = multiple ? "MultipleAdUnitIdAdmobAdsController" : "OneAdUnitIdAdmobAdsController";
    auto& object = gameObject().createChild(name);
    AdmobAdsControllerBase* controller = nullptr;
    if (multiple) controller = &object.addComponent<MultipleAdUnitIdAdmobAdsController>();
    else controller = &object.addComponent<OneAdUnitIdAdmobAdsController>();
    engine::log(logText(std::string("Created ") + name));
    // Both pointers must be set together and name the same component, since Controller() tests one
    // and returns the other.
    controller_.reset(controller);
    controllerAds_ = controller;
    return controller != nullptr;
}

engine::Routine AdmobAdsRouter::WaitAndBootControllers() {
    while (!TavriAdmobInitialization::IsInitSuccess()) co_await engine::nextFrame();
    if (!CreateController()) {
        engine::logError(logText("Controller not created"));
        co_return;
    }
    auto* c = Controller();
    // Host, getters, configuration and ids all go in before the first load, so that no load starts
    // on a half-configured controller.
    c->SetHostRouter(this);
    c->SetTrackingSources(Getter(&AdmobAdsRouter::GetTargetLevel), Getter(&AdmobAdsRouter::GetGroup),
                          Getter(&AdmobAdsRouter::GetSubGroup), Getter(&AdmobAdsRouter::GetUserType));
    c->SetAdmobConfig(_admobConfig);
    // An empty id is reported but does not end the boot; it only rules out the automatic load of
    // that kind below.
    if (PrimaryRewardAdUnitId().empty()) {
        AdmobAdsRouterTracking::CounterLogOnce("Router_RewardAdUnitId_Empty");
        engine::logError(logText("RewardAdUnitId is empty"));
    }
    if (PrimaryInterstitialAdUnitId().empty()) {
        AdmobAdsRouterTracking::CounterLogOnce("Router_InterAdUnitId_Empty");
        engine::logError(logText("InterstitialAdUnitId is empty"));
    }
    c->SetRewardAdUnitIds(_rewardAdUnitIds);
    c->SetInterstitialAdUnitIds(_interAdUnitIds);
    // The window check runs only when the other conditions hold, as it may delete an expired entry
    // from Prefs.
    if (_autoLoadRewardVideo && !PrimaryRewardAdUnitId().empty() && !IsRewardLoadLocallyDisabled()) c->LoadRewardedVideo();
    if (_autoLoadInterstitial && !PrimaryInterstitialAdUnitId().empty() && !IsInterLoadLocallyDisabled())
        c->LoadInterstitial();
    try {
        OnAdmobAdsRouterReady();
    } catch (const std::exception& e) {
        engine::logError(logText(std::string("OnAdmobAdsRouterReady failed: ") + e.what()));
    }
}

// ---- router operations ----

void AdmobAdsRouter::LoadRewardedVideo() {
    auto* c = Controller();
    if (!c) {
        AdmobAdsRouterTracking::CounterLogOnce("Router_Controller_Null");
        return;
    }
    if (!IsRewardLoadLocallyDisabled()) c->LoadRewardedVideo();
}

void AdmobAdsRouter::LoadInterstitial() {
    auto* c = Controller();
    if (!c) {
        AdmobAdsRouterTracking::CounterLogOnce("Router_Controller_Null");
        return;
    }
    if (!IsInterLoadLocallyDisabled()) c->LoadInterstitial();
}

bool AdmobAdsRouter::IsVideoRewardAdsReady() {
    auto* c = Controller();
    return c && c->IsVideoRewardAdsReady();
}

bool AdmobAdsRouter::IsInterstitialAdsReady() {
    auto* c = Controller();
    return c && c->IsInterstitialAdsReady();
}

void AdmobAdsRouter::ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) {
    if (auto* c = Controller()) {
        // Only the rewarded mark is reset, before the new ad can be clicked. An interstitial's
        // mark stays until the next interstitial or ReleaseMarkAdClick.
        isRewardedClick = false;
        c->ShowVideoAds(std::move(onUserEarnedReward), std::move(onAdClosed), std::move(onShowFail));
        return;
    }
    AdmobAdsRouterTracking::CounterLogOnce("Router_Controller_Null");
    // Without a controller the failure callback runs before this method returns, and the other two
    // are never called.
    if (onShowFail) onShowFail();
}

void AdmobAdsRouter::ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) {
    if (auto* c = Controller()) {
        isInterstitialClick = false;
        c->ShowInterstitial(std::move(onAdClosed), std::move(onShowFail));
        return;
    }
    AdmobAdsRouterTracking::CounterLogOnce("Router_Controller_Null");
    if (onShowFail) onShowFail();
}

// The slot is resolved through the settings at each call; an unknown slot or one without an id
// counts as not ready.
bool AdmobAdsRouter::IsRewardSlotReady(const std::string& slot) {
    auto* c = Controller();
    if (!c) return false;
    auto id = AdmobAdsRouterSettingsHelper::TryGetRewardSlotAdUnitId(slot);
    return id && c->IsRewardAdUnitIdReady(*id);
}

bool AdmobAdsRouter::IsInterSlotReady(const std::string& slot) {
    auto* c = Controller();
    if (!c) return false;
    auto id = AdmobAdsRouterSettingsHelper::TryGetInterSlotAdUnitId(slot);
    return id && c->IsInterstitialAdUnitIdReady(*id);
}

// ---- load-disable windows ----

void AdmobAdsRouter::SaveDisable(const char* key, double durationSeconds) {
    if (durationSeconds <= 0) {
        ClearDisable(key);
        return;
    }
    // The absolute end is stored, so the window survives a restart. A new call replaces the old
    // end, even with an earlier one: 1.5 seconds puts it 15000000 ticks from now.
    auto until = backend::Utils::UtcNowTicks() + static_cast<int64_t>(durationSeconds * kTicksPerSecond);
    auto& prefs = engine::Prefs::get();
    prefs.setString(key, std::to_string(until));
    prefs.save();
}

void AdmobAdsRouter::ClearDisable(const char* key) {
    auto& prefs = engine::Prefs::get();
    prefs.deleteKey(key);
    prefs.save();
}

// Removes both keys with a single save, where the two separate clears would save twice.
void AdmobAdsRouter::ClearLocalDisableLoadRewardAndInter() {
    auto& prefs = engine::Prefs::get();
    prefs.deleteKey(PREF_KEY_DISABLE_REWARD);
    prefs.deleteKey(PREF_KEY_DISABLE_INTER);
    prefs.save();
}

// Reading also tidies up: an end that has passed, or text that is not wholly a number, is deleted
// and counts as no window.
bool AdmobAdsRouter::IsLocalLoadDisableActive(const char* key) {
    auto& prefs = engine::Prefs::get();
    if (!prefs.hasKey(key)) return false;
    auto text = prefs.getString(key);
    int64_t until = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), until);
    // The pointer test rejects trailing characters, so "123abc" does not pass as 123. An end equal
    // to the current tick is already over.
    if (ec == std::errc() && ptr == text.data() + text.size() && until > backend::Utils::UtcNowTicks()) return true;
    ClearDisable(key);
    return false;
}

}  // namespace game
