/*
 * Takes AdMob app-open and interstitial ads from setup through loading to the end of a show. A
 * return to the foreground goes from OnAppStateChanged through the gate to ShowAppOpenAd, which
 * claims the show, waits briefly in DelayedShow and calls ExecuteShowAppOpenAd; the ad's closed or
 * failed event then reaches EndShow. The loading screen enters through BeginOpenAppAdLoadingFlow,
 * which leads to ShowFirst, where a ready interstitial is preferred. _isClosed, pauseMarked_ and
 * _onAdClosed carry the state of the show in progress, and EndShow settles all three.
 */
#include "ads/appopen/AppOpenRouter.h"

#include <nlohmann/json.hpp>

#include "ads/admob/AdmobAdsRouterSettingsHelper.h"
#include "ads/admob/AdmobMediationTracking.h"
#include "ads/appopen/AppOpenGate.h"
#include "ads/admob/TavriAdmobInitialization.h"
#include "backend/ads/TavriAdTracking.h"
#include "backend/TavriCore.h"
#include "backend/TavriInitialization.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

const char* boolText(bool value) { return value ? "True" : "False"; }

const char* adTypeName(backend::AdType type) { return type == backend::AdType::appOpenAd ? "appOpenAd" : "interstitial"; }

void markPause() {
    if (auto* client = backend::TavriCore::TryInstance()) client->MarkApplicationPause();
}

void markResume() {
    if (auto* client = backend::TavriCore::TryInstance()) client->OnApplicationResume();
}

}  // namespace

// ---- creation and start ----

void AppOpenRouter::awake() { OnCreate(); }

void AppOpenRouter::SetupAppOpenAd(const std::string& unitId) {
    appOpenUnitId_ = unitId;
    _admobAppOpen = std::make_unique<AdmobAppOpen>(unitId);
    using T = backend::AdType;
    // The callbacks hold a raw this, so each tests the weak handle first and does nothing once the
    // router is gone. unitId is captured by copy because the reference may not outlive this call.
    engine::Weak<engine::Component> self(this);
    auto& w = *_admobAppOpen;
    w.SetEventOnAdOnAdPaid([this, self, unitId](const platform::AdValue& v) {
        if (self.get()) OnAdPaid(T::appOpenAd, unitId, v);
    });
    w.SetEventOnAdClicked([this, self, unitId] {
        if (self.get()) OnAdClicked(T::appOpenAd, unitId);
    });
    w.SetEventOnAdImpressionRecorded([this, self, unitId] {
        if (self.get()) OnAdImpressionRecorded(T::appOpenAd, unitId);
    });
    w.SetEventOnAdFullScreenContentOpened([this, self, unitId] {
        if (self.get()) OnAdFullScreenContentOpened(T::appOpenAd, unitId);
    });
    w.SetEventOnAdFullScreenContentClosed([this, self, unitId] {
        if (self.get()) OnAdFullScreenContentClosed(T::appOpenAd, unitId);
    });
    w.SetEventOnAdFullScreenContentFailed([this, self, unitId](const platform::AdError& e) {
        if (self.get()) OnAdFullScreenContentFailed(T::appOpenAd, unitId, e);
    });
}

void AppOpenRouter::SetupInterstitial(const std::vector<std::string>& unitIds) {
    _admobInterstitialAppOpen = std::make_unique<AdmobInterstitialAppOpen>(unitIds);
    using T = backend::AdType;
    engine::Weak<engine::Component> self(this);
    auto& w = *_admobInterstitialAppOpen;
    w.SetEventOnAdOnAdPaid(AdmobInterstitialAppOpen::UnitPaidCallback(
        [this, self](const std::string& unit, const platform::AdValue& v) {
            if (self.get()) OnAdPaid(T::interstitial, unit, v);
        }));
    w.SetEventOnAdClicked(AdmobInterstitialAppOpen::UnitCallback([this, self](const std::string& unit) {
        if (self.get()) OnAdClicked(T::interstitial, unit);
    }));
    w.SetEventOnAdImpressionRecorded(AdmobInterstitialAppOpen::UnitCallback([this, self](const std::string& unit) {
        if (self.get()) OnAdImpressionRecorded(T::interstitial, unit);
    }));
    w.SetEventOnAdFullScreenContentOpened(AdmobInterstitialAppOpen::UnitCallback([this, self](const std::string& unit) {
        if (self.get()) OnAdFullScreenContentOpened(T::interstitial, unit);
    }));
    w.SetEventOnAdFullScreenContentClosed(AdmobInterstitialAppOpen::UnitCallback([this, self](const std::string& unit) {
        if (self.get()) OnAdFullScreenContentClosed(T::interstitial, unit);
    }));
    w.SetEventOnAdFullScreenContentFailed(AdmobInterstitialAppOpen::UnitFailedCallback(
        [this, self](const std::string& unit, const platform::AdError& e) {
            if (self.get()) OnAdFullScreenContentFailed(T::interstitial, unit, e);
        }));
}

void AppOpenRouter::GetAdSettingTavri() {
    auto settings = backend::TavriInitialization::Settings();
    if (!settings) return;
    auto has = [&](const char* name) {
        auto it = settings->dictAndroidAdmobUnitIds.find(name);
        return it != settings->dictAndroidAdmobUnitIds.end() ? it->second.adUnitId : std::string();
    };
    if (auto unit = has("AppOpen"); !unit.empty()) SetupAppOpenAd(unit);
    auto waterfall = AdmobAdsRouterSettingsHelper::ResolveInterOpenFromTavriSettings();
    // The single InterAppOpen unit is used only when the waterfall is empty, as a list of one.
    // With neither, no interstitial wrapper is made and the later null checks skip that format.
    if (waterfall.empty())
        if (auto legacy = has("InterAppOpen"); !legacy.empty()) waterfall.push_back(legacy);
    if (!waterfall.empty()) SetupInterstitial(waterfall);
}

void AppOpenRouter::start() {
    SetOverlay(false);
    auto& prefs = engine::Prefs::get();
    // Read before the 0 is written: the first run finds no key and gets true, the next run reads 0
    // and gets false. It is set before the routines start because WaitSdkInitSuccess consults it.
    _isNewUser = prefs.getInt(kIsNewUserKey, 1) == 1;
    prefs.setInt(kIsNewUserKey, 0);
    prefs.save();
    startRoutine(LoadTavriConfig());
    startRoutine(WaitSdkInitSuccess());
    auto& sdk = platform::MobileAds::get();
    engine::Weak<engine::Component> self(this);
    appStateListener_ = sdk.AppStateChanged.connect([this, self](platform::MobileAds::AppState state) {
        if (self.get()) OnAppStateChanged(state);
    });
    sdk.SetRaiseAdEventsOnMainThread(true);
    if (_isNewUser) InitOtherMediationSdk();
}

void AppOpenRouter::onDestroy() {
    // Events are cut first, then a show in progress is ended while the wrappers still exist, so
    // the resume mark and the pending callback are not lost.
    appStateListener_.disconnect();
    CancelOpenAppAdLoadingWait();
    if (!_isClosed) EndShow();
    _admobAppOpen.reset();
    _admobInterstitialAppOpen.reset();
}

engine::Routine AppOpenRouter::LoadTavriConfig() {
    // Polls once a frame until the backend has a config. Empty data or no admobConfig entry leaves
    // _admobConfig unset, and the loading flow then uses its default delay.
    for (;;) {
        auto* client = backend::TavriCore::TryInstance();
        if (client && client->GetCurrentConfig()) break;
        co_await engine::nextFrame();
    }
    const auto& config = backend::TavriCore::TryInstance()->GetCurrentConfig();
    if (!config->data || config->data->empty()) co_return;
    try {
        auto root = nlohmann::json::parse(*config->data);
        if (!root.is_object()) co_return;
        auto it = root.find("admobConfig");
        if (it == root.end() || it->is_null()) co_return;
        _admobConfig = AdmobConfig::Parse(AdmobConfig::EntryText(*it));
        if (_admobInterstitialAppOpen) _admobInterstitialAppOpen->SetCanShow(_admobConfig->canShowInterAppOpen);
    } catch (const std::exception& e) {
        engine::logError(std::string(LogPrefix()) + " admobConfig cannot be read: " + e.what());
    }
}

engine::Routine AppOpenRouter::WaitSdkInitSuccess() {
    engine::log("AOA: Wait Sdk Init Success");
    while (!TavriAdmobInitialization::GetAdmobInitializationStatus()) co_await engine::nextFrame();
    engine::log("AOA: Admob Sdk Init Success  ");
    bool canPreload = engine::Prefs::get().getInt(AdmobAppOpen::_playPrefCanPreloadAOA, 0) == 1;
    if (_admobAppOpen && canPreload) {
        engine::log("AOA: Preloading App Open Ad");
        _admobAppOpen->LoadAd();
    } else {
        engine::log(std::string("AOA: ") + boolText(!_admobAppOpen) + " or " + boolText(canPreload));
        engine::log("AOA: _admobAppOpen is null or cannot preload");
    }
    // Stricter than the app-open case above: a new user's first run preloads no interstitial even
    // when preloading is on.
    if (_admobInterstitialAppOpen && _admobInterstitialAppOpen->CanShow() && !_isNewUser && canPreload) {
        engine::log("AOA: Preloading Interstitial App Open Ad");
        _admobInterstitialAppOpen->LoadAd();
    } else {
        engine::log("AOA: _admobInterstitialAppOpen is null or cannot preload");
    }
}

void AppOpenRouter::PreLoadAd() { startRoutine(WaitSdkInitSuccess()); }

// ---- the gate ----

void AppOpenRouter::SetCanShowAOA(bool value) {
    auto& prefs = engine::Prefs::get();
    int v = value ? 1 : 0;
    if (_admobAppOpen && prefs.getInt(AdmobAppOpen::plfCanShow, 1) != v) {
        _admobAppOpen->SetCanShow(value);
        _admobAppOpen->SetCanPreload(value);
    }
    if (_admobInterstitialAppOpen && prefs.getInt(AdmobAppOpen::_playPrefCanPreloadAOA, 0) != v)
        _admobInterstitialAppOpen->SetCanPreload(value);
}

void AppOpenRouter::SetCanPreload(bool value) {
    engine::Prefs::get().setInt(AdmobAppOpen::_playPrefCanPreloadAOA, value ? 1 : 0);
}

// Not a plain query: the gate's answer also goes through SetCanShowAOA, which updates the wrappers
// when the stored value differs.
bool AppOpenRouter::CanShowAOA() {
    bool gate = GetCanShow();
    SetCanShowAOA(gate);
    return gate;
}

// ---- return to the foreground ----

void AppOpenRouter::OnAppStateChanged(platform::MobileAds::AppState state) {
    engine::log(std::string("AppOpen: App State changed to : ") + platform::ToString(state));
    if (state != platform::MobileAds::AppState::Foreground) return;
    try {
        if (CanShowAOA()) ShowAppOpenAd();
    } catch (const std::exception& e) {
        engine::logError(std::string("OnAppStateChanged show ad error: ") + e.what());
    }
}

// Without a ready ad this only starts a load for a later return; a caller that needs its callback
// tests readiness first, as ShowFirst does.
void AppOpenRouter::ShowAppOpenAd(AdCallback executeFinishCallBack) {
    if (!_admobAppOpen) return;
    if (!IsAppOpenAdReady()) {
        _admobAppOpen->LoadAd();
        return;
    }
    // The claim comes before the delay, so another foreground event during the wait is refused by
    // the cooldown. A refusal runs the callback at once, as no ad event will do it.
    if (!AppOpenGate::get().TryClaim(LogPrefix())) {
        if (executeFinishCallBack) executeFinishCallBack();
        return;
    }
    startRoutine(DelayedShow(std::move(executeFinishCallBack)));
}

engine::Routine AppOpenRouter::DelayedShow(AdCallback executeFinishCallBack) {
    co_await engine::waitSeconds(DelayShowAppOpenAdSeconds());
    // During the wait the callback stays in the routine's own parameter and enters _onAdClosed
    // only now, so an EndShow in between cannot run it early.
    _onAdClosed = std::move(executeFinishCallBack);
    ExecuteShowAppOpenAd();
}

bool AppOpenRouter::ExecuteShowAppOpenAd() {
    // A return that follows a tapped ad can be skipped: the mark is released and the callback
    // runs. RunPending is enough here, as this call has not yet set the overlay or the pause mark.
    if (IsRewardOrInterClicked() && !AllowShowAOAWhenClickAds()) {
        ReleaseMarkAdClick();
        RunPending();
        return false;
    }
    ReleaseMarkAdClick();
    _isClosed = false;
    // An ad that expired during the wait, a full-screen ad that came up meanwhile, a closed
    // switch or a failing show all end the show here, so nothing waits for events that never come.
    if (!_admobAppOpen || !_admobAppOpen->IsReady() || AppOpenGate::FullScreenBusy()) {
        EndShow();
        // A ready ad that was only held back by another full-screen ad is kept; a new load starts
        // only for one that is not ready.
        if (_admobAppOpen && !_admobAppOpen->IsReady()) _admobAppOpen->LoadAd();
        return false;
    }
    // The overlay and the pause mark come before ShowAd, so an event raised inside that call
    // already finds them set and EndShow can undo them.
    SetOverlay(true);
    markPause();
    pauseMarked_ = true;
    if (!_admobAppOpen->ShowAd()) {
        EndShow();
        return false;
    }
    return true;
}

// ---- the first show ----

void AppOpenRouter::ShowFirst(AdCallback executeFinishCallBack) {
    engine::Weak<engine::Component> self(this);
    // Wraps the caller's callback so that a returning player's InitOtherMediationSdk runs before
    // it; a new user had that call in start. The weak handle guards only the router's part, and cb
    // runs even when the router is gone.
    auto finish = [this, self, cb = std::move(executeFinishCallBack)] {
        if (self.get() && !_isNewUser) InitOtherMediationSdk();
        if (cb) cb();
    };
    if (!CanShowAOA()) {
        finish();
        return;
    }
    // TryClaim stands last because it spends the claim: an interstitial that is not ready or is
    // switched off must leave it for the app-open ad below. After a refusal here, a ready app-open
    // ad still goes through ShowAppOpenAd, which makes its own claim or runs finish.
    if (IsInterstitialAdReady() && _admobInterstitialAppOpen->CanShow() && AppOpenGate::get().TryClaim(LogPrefix())) {
        _isClosed = false;
        markPause();
        pauseMarked_ = true;
        // The interstitial ends through this callback, not through _onAdClosed. A false result
        // ends the show at once, so the pause mark does not stay open.
        if (!_admobInterstitialAppOpen->ShowAd([this, self, finish] {
                if (self.get()) EndShow();
                finish();
            }))
            EndShow();
        return;
    }
    if (IsAppOpenAdReady()) {
        ShowAppOpenAd(finish);
        return;
    }
    finish();
}

void AppOpenRouter::BeginOpenAppAdLoadingFlow(float loadingProgressEnd, ApplyProgress applyProgress,
                                              AdCallback onShowFirstFinished) {
    if (!applyProgress) {
        engine::logWarning("[AppOpenRouter] BeginOpenAppAdLoadingFlow: applyProgress is null.");
        ShowFirst(std::move(onShowFirstFinished));
        return;
    }
    // With no config the bar gets 6 s. If the gate is open and the ad is ready after 2 s,
    // OpenAppAdLoadingWait asks for the rest in 0.1 s, so the flow can end near 2.1 s; with the
    // gate shut the bar gets 0.1 s from the start.
    float delay = _admobConfig ? _admobConfig->aoaLoadingDelay : DefaultAoaLoadingDelaySeconds;
    bool gate = CanShowAOA();
    engine::Weak<engine::Component> self(this);
    // Held through a shared pointer because std::function copies its target: a plain captured bool
    // would be set in one copy of complete only.
    auto done = std::make_shared<bool>(false);
    auto complete = [this, self, done, cb = std::move(onShowFirstFinished)] {
        if (!self.get() || *done) return;  // the second call of the progress callback finds it done
        *done = true;
        // The bar may run out before an ad is ready; the polling must stop then, or it would drive
        // the bar again after the flow has ended.
        CancelOpenAppAdLoadingWait();
        ShowFirst(cb);
    };
    applyProgress(loadingProgressEnd, gate ? delay : AoaLoadingFastWhenCannotShowSeconds, complete);
    // applyProgress may call complete before it returns, and in that case no wait may start.
    if (gate && !*done)
        _openAppAdLoadingWaitCoroutine = startRoutine(OpenAppAdLoadingWait(loadingProgressEnd, applyProgress, complete));
}

engine::Routine AppOpenRouter::OpenAppAdLoadingWait(float loadingProgressEnd, ApplyProgress applyProgress,
                                                    std::function<void()> complete) {
    for (;;) {
        // When an interstitial wrapper exists only its readiness counts; the app-open ad is looked
        // at only without one. The loop has no limit of its own and relies on
        // CancelOpenAppAdLoadingWait to stop it.
        bool ready = _admobInterstitialAppOpen ? _admobInterstitialAppOpen->IsReady() : IsAppOpenAdReady();
        if (ready) break;
        co_await engine::nextFrame();
    }
    // Cleared before applyProgress, as complete may run inside it and CancelOpenAppAdLoadingWait
    // would otherwise try to stop the routine that is executing.
    _openAppAdLoadingWaitCoroutine = {};
    applyProgress(loadingProgressEnd, AoaLoadingRushWhenReadySeconds, complete);
}

void AppOpenRouter::CancelOpenAppAdLoadingWait() {
    if (_openAppAdLoadingWaitCoroutine.running()) stopRoutine(_openAppAdLoadingWaitCoroutine);
    _openAppAdLoadingWaitCoroutine = {};
}

// ---- ad events ----

void AppOpenRouter::SetOverlay(bool shown) {
    if (auto* overlay = popupOverlayOpenAds.get()) overlay->setActive(shown);
}

void AppOpenRouter::RunPending() {
    // The slot is emptied before the call, so the callback runs once even if it leads to another
    // EndShow. The explicit nullptr is needed because a moved-from callback need not be empty.
    auto pending = std::move(_onAdClosed);
    _onAdClosed = nullptr;
    if (!pending) return;
    try {
        pending();
    } catch (const std::exception& e) {
        engine::logError(std::string(LogPrefix()) + " finish callback failed: " + e.what());
    }
}

// May run twice for one show, for example from a failed event and then from a false result of
// ShowAd: the second pass finds pauseMarked_ false and no callback left. The callback comes last,
// when the router already counts as closed.
void AppOpenRouter::EndShow() {
    _isClosed = true;
    SetOverlay(false);
    if (pauseMarked_) {
        pauseMarked_ = false;
        markResume();
    }
    RunPending();
}

void AppOpenRouter::Track(void (*report)(backend::AdPlatform, backend::AdType, const std::string&),
                          backend::AdType type, const std::string& unitId) {
    report(backend::AdPlatform::GoogleMobileAds, type, unitId);
}

void AppOpenRouter::OnAdPaid(backend::AdType type, const std::string& unitId, const platform::AdValue& value) {
    // Builds a getter that asks the router when it is called, not now, and gives an empty text
    // once the router is gone. A pointer to a virtual method still reaches the derived router's
    // override.
    auto getter = [this](std::string (AppOpenRouter::*fn)()) {
        engine::Weak<engine::Component> self(this);
        return TextGetter([this, self, fn]() -> std::string { return self.get() ? (this->*fn)() : ""; });
    };
    auto target = getter(&AppOpenRouter::GetTargetLevel), group = getter(&AppOpenRouter::GetGroup),
         subGroup = getter(&AppOpenRouter::GetSubGroup), userType = getter(&AppOpenRouter::GetUserType);
    // Only app-open revenue is reported to TavriAdTracking from here; an interstitial payment goes
    // to LogImpression alone.
    if (type == backend::AdType::appOpenAd) {
        backend::TavriAdTracking::OnAdRevenuePaid(backend::AdPlatform::GoogleMobileAds, type, unitId,
                                                  AdmobMediationTracking::GetAdmobRevenue(value));
        if (_admobAppOpen && _admobAppOpen->GetAppOpenAd())
            AdmobMediationTracking::LogImpression(_admobAppOpen->GetAppOpenAd(), value, appOpenUnitId_, target, group,
                                                  subGroup, userType);
        return;
    }
    if (_admobInterstitialAppOpen)
        AdmobMediationTracking::LogImpression(_admobInterstitialAppOpen->GetInterstitialAd(), value, unitId, target,
                                              group, subGroup, userType);
}

void AppOpenRouter::OnAdFullScreenContentOpened(backend::AdType type, const std::string& unitId) {
    if (type == backend::AdType::appOpenAd) Track(backend::TavriAdTracking::OnAdShowSuccess, type, unitId);
}

void AppOpenRouter::OnAdClicked(backend::AdType type, const std::string& unitId) {
    Track(backend::TavriAdTracking::OnAdClick, type, unitId);
}

void AppOpenRouter::OnAdFullScreenContentFailed(backend::AdType type, const std::string& unitId,
                                                const platform::AdError& error) {
    engine::logWarning(std::string(LogPrefix()) + " " + adTypeName(type) + " failed to show: " + error.GetMessage());
    if (type == backend::AdType::appOpenAd) {
        Track(backend::TavriAdTracking::OnAdShowFailed, type, unitId);
        EndShow();
        return;
    }
    // An interstitial's finish belongs to the callback that ShowFirst gives to ShowAd, so the
    // event only marks it closed; the EndShow made there sends the resume. The closed event below
    // splits the work the same way.
    _isClosed = true;
}

void AppOpenRouter::OnAdFullScreenContentClosed(backend::AdType type, const std::string& unitId) {
    engine::log("OnAdFullScreenContentClosed");
    if (type == backend::AdType::appOpenAd) {
        Track(backend::TavriAdTracking::OnAdHidden, type, unitId);
        EndShow();
        return;
    }
    _isClosed = true;
}

}  // namespace game
