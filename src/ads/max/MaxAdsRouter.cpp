/*
 * Connects the MAX SDK to a single unit controller. On awake it subscribes to SDK events and
 * collects unit ids and config from the settings, the cache and the backend, later sources
 * overwriting earlier ones. On start it waits for the SDK, then for a limited time for the
 * backend, and creates the controller from what it has. The controller receives these values once,
 * at creation. Until then Controller() gives null, so events are not forwarded, ready checks
 * answer false and load or show requests are only counted.
 */
#include "ads/max/MaxAdsRouter.h"

#include <nlohmann/json.hpp>

#include "ads/ImpressionTracking.h"
#include "ads/max/MaxAdsRouterTracking.h"
#include "ads/max/MultipleAdUnitIdMaxAdsController.h"
#include "ads/max/OneAdUnitIdMaxAdsController.h"
#include "ads/max/TavriMaxInfo.h"
#include "ads/max/TavriMaxInitialization.h"
#include "backend/config/TavriApp.h"
#include "backend/TavriCore.h"
#include "backend/TavriInitialization.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

constexpr const char* kLog = "MaxAdsRouter - ";
using Format = platform::MaxSdk::Format;

// The events have different argument lists, hence the template; the common Connection result lets
// them all sit in one array.
template <class Event, class Fn>
engine::Connection subscribe(Event& event, Fn fn) {
    return event.connect(std::move(fn));
}

}  // namespace

MaxAdsRouter::~MaxAdsRouter() { *alive_ = false; }

void MaxAdsRouter::awake() { Create(); }

void MaxAdsRouter::start() { Start(); }

void MaxAdsRouter::onDestroy() {
    // The SDK and config handlers capture this object and the start routine reads its fields, so
    // all three are stopped before the component goes.
    UnsubscribeSdk();
    configListener_.disconnect();
    stopAllRoutines();
}

// controllerAds_ is a plain pointer and cannot tell whether its object still exists. It is handed
// out only while the weak handle to the same controller resolves.
IMaxAdsInterface* MaxAdsRouter::Controller() const { return controller_.get() ? controllerAds_ : nullptr; }

// ---- creation ----

void MaxAdsRouter::Create() {
    // The order of the steps sets the precedence: a cached config is applied before the backend's,
    // so the newer one wins.
    SubscribeSdk();
    ReadSettingsUnits();
    ReadCachedConfig();
    FollowBackendConfig();
}

void MaxAdsRouter::SubscribeSdk() {
    auto& sdk = platform::MaxSdk::get();
    auto& r = sdk.Rewarded;
    auto& i = sdk.Interstitial;
    // Looks the controller up when an event fires, because the subscriptions are made long before
    // the controller exists.
    auto c = [this] { return Controller(); };
    engine::Connection made[] = {
        subscribe(r.OnAdLoadedEvent, [this, c](const std::string& id, const platform::MaxAdInfo&) {
            // Loading, a failed load and display clear the click flag and a click sets it. Hiding
            // leaves it alone, so after the ad closes it still tells whether the ad was clicked.
            isRewardedClick = false;
            if (auto* ctl = c()) ctl->OnRewardLoaded(id);
        }),
        subscribe(r.OnAdLoadFailedEvent, [this, c](const std::string& id, const platform::MaxErrorInfo&) {
            isRewardedClick = false;
            if (auto* ctl = c()) ctl->OnRewardLoadFailed(id);
        }),
        subscribe(r.OnAdDisplayedEvent, [this](const std::string& id, const platform::MaxAdInfo&) {
            isRewardedClick = false;
            engine::log("MaxSdk - Reward - ShowSuccess(" + id + ")");
        }),
        subscribe(r.OnAdClickedEvent, [this](const std::string& id, const platform::MaxAdInfo&) {
            isRewardedClick = true;
            engine::log("MaxSdk - Reward - Click(" + id + ")");
        }),
        subscribe(r.OnAdRevenuePaidEvent, [this](const std::string& id, const platform::MaxAdInfo* info) {
            // Revenue events have two handlers: this one records the impression, the next informs
            // the controller.
            LogImpression(id, info);
        }),
        subscribe(r.OnAdRevenuePaidEvent, [c](const std::string& id, const platform::MaxAdInfo* info) {
            // Missing ad info is passed on as a revenue of 0, so the controller still hears of the
            // event.
            if (auto* ctl = c()) ctl->OnRewardRevenuePaid(id, info ? info->revenue : 0);
        }),
        subscribe(r.OnAdHiddenEvent, [c](const std::string& id, const platform::MaxAdInfo&) {
            if (auto* ctl = c()) ctl->OnRewardHidden(id);
        }),
        subscribe(r.OnAdDisplayFailedEvent,
                  [c](const std::string& id, const platform::MaxErrorInfo&, const platform::MaxAdInfo&) {
                      if (auto* ctl = c()) ctl->OnRewardFailedToDisplay(id);
                  }),
        subscribe(r.OnAdReceivedRewardEvent,
                  [c](const std::string& id, const platform::MaxReward&, const platform::MaxAdInfo&) {
                      if (auto* ctl = c()) ctl->OnRewardReceived(id);
                  }),
        subscribe(i.OnAdLoadedEvent, [this, c](const std::string& id, const platform::MaxAdInfo&) {
            isInterstitialClick = false;
            if (auto* ctl = c()) ctl->OnInterstitialLoaded(id);
        }),
        subscribe(i.OnAdLoadFailedEvent, [this, c](const std::string& id, const platform::MaxErrorInfo&) {
            isInterstitialClick = false;
            if (auto* ctl = c()) ctl->OnInterstitialLoadFailed(id);
        }),
        subscribe(i.OnAdDisplayedEvent, [this](const std::string& id, const platform::MaxAdInfo&) {
            isInterstitialClick = false;
            engine::log("MaxSdk - Inter - ShowSuccess(" + id + ")");
        }),
        subscribe(i.OnAdClickedEvent, [this](const std::string& id, const platform::MaxAdInfo&) {
            isInterstitialClick = true;
            engine::log("MaxSdk - Inter - Click(" + id + ")");
        }),
        subscribe(i.OnAdHiddenEvent, [c](const std::string& id, const platform::MaxAdInfo&) {
            if (auto* ctl = c()) ctl->OnInterstitialHidden(id);
        }),
        subscribe(i.OnAdDisplayFailedEvent,
                  [this, c](const std::string& id, const platform::MaxErrorInfo&, const platform::MaxAdInfo&) {
                      isInterstitialClick = false;
                      if (auto* ctl = c()) ctl->OnInterstitialFailedToDisplay(id);
                  }),
        subscribe(i.OnAdRevenuePaidEvent, [this](const std::string& id, const platform::MaxAdInfo* info) {
            LogImpression(id, info);
        }),
        subscribe(i.OnAdRevenuePaidEvent, [c](const std::string& id, const platform::MaxAdInfo* info) {
            if (auto* ctl = c()) ctl->OnInterRevenuePaid(id, info ? info->revenue : 0);
        }),
    };
    // Drops the handlers of an earlier run, so that subscribing again does not deliver an event
    // twice.
    subscriptions_.clear();
    for (auto& c : made) subscriptions_ += std::move(c);
}

void MaxAdsRouter::UnsubscribeSdk() {
    subscriptions_.clear();
}

void MaxAdsRouter::ReadSettingsUnits() {
    auto settings = backend::TavriInitialization::Settings();
    if (!settings) {
        MaxAdsRouterTracking::CounterLogOnce("Router_TavriSettings_Null");
        engine::logError(std::string(kLog) + "TavriSettings not found");
        return;
    }
    // A unit missing from the settings leaves the id as it was. Ids from the server replace these
    // later.
    if (auto unit = settings->GetMAXAdUnit(kRewardDefault)) _rewardAdUnitId = unit->adUnitId;
    if (auto unit = settings->GetMAXAdUnit(kInterstitialDefault)) _interstitialAdUnitId = unit->adUnitId;
}

void MaxAdsRouter::ReadCachedConfig() {
    auto cached = engine::Prefs::get().getString(PREF_KEY_MAX_CONFIG);
    if (cached.empty()) return;
    try {
        // The assignment happens only after Parse has returned, so a cached text that fails to
        // parse leaves the current config untouched.
        _maxConfig = MaxConfig::Parse(cached);
        ApplyConfig();
    } catch (const std::exception& e) {
        engine::logWarning(std::string(kLog) + "Failed to parse cached MaxConfig: " + e.what());
    }
}

void MaxAdsRouter::FollowBackendConfig() {
    auto* client = backend::TavriCore::TryInstance();
    // Without a client neither backend answer is requested here, so the wait in WaitAndLoadAds
    // runs to its time-out and the settings' units and cached config are used.
    if (!client) return;
    client_.reset(client);
    const auto& current = client->GetCurrentConfig();
    // A config that has already arrived is used directly instead of waiting for an event that may
    // have passed. Otherwise the listener takes over, and the unit ids are requested once it
    // fires.
    if (current && current->data && !current->data->empty()) {
        LoadConfigText(*current->data);
        RequestServerUnitIds();
        return;
    }
    configListener_ = client->OnGetConfig.connect([this](const backend::ConfigResponse& config) { OnConfig(config); });
}

void MaxAdsRouter::OnConfig(const backend::ConfigResponse& config) {
    // An empty config is still an answer: the flag is set so that the start does not sit out the
    // time-out for it.
    if (!config.data || config.data->empty()) _loadConfigFromServerFinish = true;
    else LoadConfigText(*config.data);
    RequestServerUnitIds();
}

void MaxAdsRouter::LoadConfigText(const std::string& text) {
    ReadConfigText(text);
    // Reached even when the text could not be parsed, since ReadConfigText handles the parse
    // errors itself; the start then goes on with the earlier config.
    _loadConfigFromServerFinish = true;
}

void MaxAdsRouter::ReadConfigText(const std::string& text) {
    try {
        auto root = nlohmann::json::parse(text);
        if (!root.is_object()) return ConfigParseFailed("the configuration is not a JSON object");
        auto it = root.find("maxConfig");
        // The entry may be an object or a string that itself holds the config. Null, an empty
        // string and an empty object all count as absent and leave both the current config and the
        // cache alone.
        bool present = it != root.end() && !it->is_null() && !(it->is_string() && it->get<std::string>().empty()) &&
                       !(it->is_object() && it->empty());
        if (present) {
            _maxConfig = MaxConfig::Parse(*it);
            auto& prefs = engine::Prefs::get();
            // Stored only after Parse succeeded, so a broken config cannot replace a good cached
            // one. An object is dumped to text and a string is kept as it is, which gives
            // ReadCachedConfig text to parse in both cases.
            prefs.setString(PREF_KEY_MAX_CONFIG, it->is_string() ? it->get<std::string>() : it->dump());
            prefs.save();
            ApplyConfig();
        }
    } catch (const std::exception& e) {
        ConfigParseFailed(e.what());
    }
}

void MaxAdsRouter::ConfigParseFailed(const std::string& why) {
    MaxAdsRouterTracking::CounterLogOnce("Router_Config_ParseException");
    engine::logError(std::string(kLog) + "Config parse error: " + why);
}

void MaxAdsRouter::ApplyConfig() {
    // The auto-load settings are optional: an absent one keeps the value set before, while an
    // explicit false turns loading off.
    if (_maxConfig.isAutoLoadRewardVideo) _autoLoadRewardVideo = *_maxConfig.isAutoLoadRewardVideo;
    if (_maxConfig.isAutoLoadInterstitial) _autoLoadInterstitial = *_maxConfig.isAutoLoadInterstitial;
    // Zero or less counts as not set: after a cached 8, a backend config with 0 leaves the wait at
    // 8 s.
    if (_maxConfig.delayTimeoutSecond > 0) _delayTimeoutSecond = _maxConfig.delayTimeoutSecond;
}

void MaxAdsRouter::RequestServerUnitIds() {
    // The reply comes even on failure (empty), with the error after it: an empty reply is judged
    // a frame later, once an error had its chance to arrive.
    auto errored = std::make_shared<bool>(false);
    // The reply can arrive after the router is gone. The handlers hold only this weak token and
    // test it before they touch any member.
    std::weak_ptr<bool> alive = alive_;
    backend::TavriApp::GetMaxAdUnitIds(
        [this, alive, errored](const backend::TavriApp::MaxAdUnitIds& ids) {
            if (alive.expired()) return;
            // Set for an empty reply too, because the waiting start needs to know only that the
            // request is over.
            _getAdUnitIdFromServerFinish = true;
            if (ids.empty()) {
                engine::Engine::current().post([alive, errored] {
                    if (alive.expired() || *errored) return;
                    MaxAdsRouterTracking::CounterLogOnce("Router_Server_AdUnitId_ResultNull");
                    engine::logWarning(std::string(kLog) + "GetMaxAdUnitIds returned no unit ids");
                });
                return;
            }
            using F = backend::MAXInfo::MAXAdFormat;
            // The formats are replaced independently: one with no ids in the reply keeps the unit
            // from the settings.
            if (auto it = ids.find(F::Rewarded); it != ids.end() && !it->second.empty()) {
                _rewardAdUnitIds = it->second;
                // The last id of the list becomes the single unit: "a", "b", "c" gives "c".
                _rewardAdUnitId = it->second.back();
            }
            if (auto it = ids.find(F::Interstitial); it != ids.end() && !it->second.empty()) {
                _interAdUnitIds = it->second;
                _interstitialAdUnitId = it->second.back();
            }
        },
        [this, alive, errored](int64_t code, const std::string& text) {
            if (alive.expired()) return;
            *errored = true;
            // An error also ends the wait, and the start goes on with the units it already has.
            _getAdUnitIdFromServerFinish = true;
            MaxAdsRouterTracking::CounterLogOnce("Router_Server_AdUnitId_Error|" + std::to_string(code));
            engine::logError(std::string(kLog) + "GetMaxAdUnitIds error: " + text);
        });
}

// ---- start ----

void MaxAdsRouter::Start() { startRoutine(WaitAndLoadAds()); }

// Waits for SDK initialisation without a limit, since nothing can be loaded before it. The backend
// answers get a limited wait after that, and the controller is created whether or not they came.
engine::Routine MaxAdsRouter::WaitAndLoadAds() {
    while (!TavriMaxInitialization::IsInitSuccess()) co_await engine::nextFrame();
    // The clock starts only once the SDK is ready. With a limit of 5 s and the SDK ready at 12 s,
    // the wait ends at about 17 s at the latest.
    double begin = engine::Engine::current().clocks().time;
    while ((!_getAdUnitIdFromServerFinish || !_loadConfigFromServerFinish) &&
           engine::Engine::current().clocks().time - begin < _delayTimeoutSecond)
        co_await engine::nextFrame();
    // The loop ends either on both answers or on the time limit, so the flags are tested again to
    // tell which it was.
    if (!_getAdUnitIdFromServerFinish || !_loadConfigFromServerFinish) {
        MaxAdsRouterTracking::CounterLogOnce("Router_WaitAndLoad_Timeout");
        engine::logWarning(std::string(kLog) + "Timeout/Fail waiting server: UnitId=" +
                           (_getAdUnitIdFromServerFinish ? "True" : "False") +
                           ", Config=" + (_loadConfigFromServerFinish ? "True" : "False"));
    }
    // Has to come before the SDK configuration is handled and the units are reported, so both of
    // those find the controller in place.
    CreateController();
    if (const auto& configuration = TavriMaxInitialization::GetSdkConfiguration()) {
        // A failure here is logged and counted, and SendMaxInfo below still runs.
        try {
            OnMaxSdkInitializedEventSuccess(*configuration);
        } catch (const std::exception& e) {
            MaxAdsRouterTracking::CounterLogOnce("Router_InitSdk_Exception");
            engine::logError(std::string(kLog) + "OnMaxSdkInitializedEventSuccess failed: " + e.what());
        }
    }
    SendMaxInfo();
}

void MaxAdsRouter::CreateController() {
    // One format with several ids is enough to choose the multi-unit controller for both: three
    // rewarded ids and one interstitial id give the multiple one, one id each gives the single
    // one.
    bool multiple = _rewardAdUnitIds.size() > 1 || _interAdUnitIds.size() > 1;
    auto& object = gameObject().createChild(multiple ? "MultipleAdUnitIdMaxAdsController" : "OneAdUnitIdMaxAdsController");
    MaxAdsControllerBase* controller = nullptr;
    if (multiple) controller = &object.addComponent<MultipleAdUnitIdMaxAdsController>();
    else controller = &object.addComponent<OneAdUnitIdMaxAdsController>();
    // The two members refer to the same object: the weak handle tracks its lifetime, the plain
    // pointer gives access to the ad interface.
    controller_.reset(controller);
    controllerAds_ = controller;
    // The config and all ids are handed over before the first load below, which depends on them.
    controller->SetMaxConfig(_maxConfig);
    // An empty id is reported but does not stop the setup, so the other format can still work.
    if (_rewardAdUnitId.empty()) {
        MaxAdsRouterTracking::CounterLogOnce("Router_RewardAdUnitId_Empty");
        engine::logError(std::string(kLog) + "RewardAdUnitId is empty!");
    } else {
        controller->SetRewardAdUnitId(_rewardAdUnitId);
    }
    if (_interstitialAdUnitId.empty()) {
        MaxAdsRouterTracking::CounterLogOnce("Router_InterAdUnitId_Empty");
        engine::logError(std::string(kLog) + "InterstitialAdUnitId is empty!");
    } else {
        controller->SetInterstitialAdUnitId(_interstitialAdUnitId);
    }
    // A list with one id is passed on as well, even to the single-unit controller.
    if (!_rewardAdUnitIds.empty()) controller->SetRewardAdUnitIds(_rewardAdUnitIds);
    if (!_interAdUnitIds.empty()) controller->SetInterstitialAdUnitIds(_interAdUnitIds);
    // With auto load off, this setup starts no load; the first one is left to a later
    // LoadRewardedVideo call.
    if (_autoLoadRewardVideo) {
        controller->LoadRewardedVideo();
    } else {
        MaxAdsRouterTracking::CounterLogOnce("Router_AutoLoad_Reward_Disabled");
        engine::logWarning(std::string(kLog) + "Auto load of rewarded ads is disabled");
    }
    if (_autoLoadInterstitial) {
        controller->LoadInterstitial();
    } else {
        MaxAdsRouterTracking::CounterLogOnce("Router_AutoLoad_Inter_Disabled");
        engine::logWarning(std::string(kLog) + "Auto load of interstitials is disabled");
    }
}

void MaxAdsRouter::SendMaxInfo() {
    using F = backend::MAXInfo::MAXAdFormat;
    std::vector<backend::MAXAdUnit> units;
    // Units of other formats are kept as they are. Rewarded and interstitial entries are left out
    // here and added again below from the ids the router now holds.
    for (auto& unit : TavriMaxInfo::GetMAXAdUnits())
        if (unit.adFormat != static_cast<int>(F::Rewarded) && unit.adFormat != static_cast<int>(F::Interstitial))
            units.push_back(unit);
    auto add = [&units](F format, const std::vector<std::string>& ids, const char* name, const std::string& fallback) {
        // Without a server list the format is reported as one unit under its default name, with
        // the single id the router holds.
        if (ids.empty()) {
            units.push_back(backend::MAXAdUnit{name, fallback, static_cast<int>(format)});
            return;
        }
        // Server ids come without names, so the id doubles as the name. With rewarded ids "r1" and
        // "r2" and no interstitial list, the report gains "r1", "r2" and one default interstitial
        // entry.
        for (const auto& id : ids) units.push_back(backend::MAXAdUnit{id, id, static_cast<int>(format)});
    };
    add(F::Rewarded, _rewardAdUnitIds, kRewardDefault, _rewardAdUnitId);
    add(F::Interstitial, _interAdUnitIds, kInterstitialDefault, _interstitialAdUnitId);
    TavriMaxInfo::SendMaxInfo(units);
}

// ---- router operations ----

bool MaxAdsRouter::IsVideoRewardAdsReady() {
    // No controller yet, or one already destroyed, reads as not ready.
    auto* c = Controller();
    return c && c->IsVideoRewardAdsReady();
}

bool MaxAdsRouter::IsInterstitialAdsReady() {
    auto* c = Controller();
    return c && c->IsInterstitialAdsReady();
}

void MaxAdsRouter::LoadRewardedVideo() {
    if (auto* c = Controller()) c->LoadRewardedVideo();
    else MaxAdsRouterTracking::CounterLogOnce("Router_Controller_Null");
}

void MaxAdsRouter::LoadInterstitial() {
    if (auto* c = Controller()) c->LoadInterstitial();
    else MaxAdsRouterTracking::CounterLogOnce("Router_Controller_Null");
}

void MaxAdsRouter::ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) {
    if (auto* c = Controller()) c->ShowVideoAds(std::move(onUserEarnedReward), std::move(onAdClosed), std::move(onShowFail));
    else MaxAdsRouterTracking::CounterLogOnce("Router_Controller_Null");
}

void MaxAdsRouter::ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) {
    if (auto* c = Controller()) c->ShowInterstitial(std::move(onAdClosed), std::move(onShowFail));
    else MaxAdsRouterTracking::CounterLogOnce("Router_Controller_Null");
}

void MaxAdsRouter::LogImpression(const std::string& adUnitId, const platform::MaxAdInfo* adInfo) {
    // The event may come without ad info, and then there is no impression to record.
    if (!adInfo) return;
    // Passes getters instead of values, so the level, groups and user type are read when the
    // tracker asks for them.
    MAXImpressionTracking::LogImpression(*adInfo, adUnitId, [this] { return GetTargetLevel(); },
                                         [this] { return GetGroup(); }, [this] { return GetSubGroup(); },
                                         [this] { return GetUserType(); });
}

}  // namespace game
