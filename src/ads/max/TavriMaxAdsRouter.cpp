/*
 * Starts the MAX and AppsFlyer SDKs and runs the app-open ad on top of the base router. Start
 * connects the listeners and then begins MAX initialization; when MAX reports that it is ready,
 * OnSdkInitialized sets the user id, starts AppsFlyer, loads the first app-open ad and waits for
 * the game to be ready to show it. After that, SDK events keep an ad loaded, and each return to
 * the foreground tries to show one. An empty AppOpenAdUnitId turns off the app-open part only.
 */
#include "ads/max/TavriMaxAdsRouter.h"

#include <algorithm>
#include <sstream>

#include "ads/appopen/AppOpenGate.h"
#include "ads/ImpressionTracking.h"
#include "ads/max/TavriMaxInitialization.h"
#include "backend/ads/TavriAdTracking.h"
#include "data/DataController.h"
#include "engine/Log.h"
#include "platform/appsflyer/AppsFlyer.h"
#include "platform/max/MaxSdk.h"
#include "services/analytics/APIController.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

constexpr const char* kAppOpenReload = "AppOpenReload";

void technical(const char* name) {
    if (auto* api = APIController::TryInstance()) api->SendTechnicalEvent(name);
}

std::string appSetId() {
    auto* api = APIController::TryInstance();
    return api ? api->AppSetId() : "";
}

void aoaLog(const std::string& text) { engine::log(std::string(TavriMaxAdsRouter::kAoaLog) + text); }

std::string revenueText(double revenue) {
    std::ostringstream out;
    out << revenue;
    return out.str();
}

}  // namespace

void TavriMaxAdsRouter::Start() {
    engine::log(std::string(kLog) + "Start");
    technical("applovin_max_init_start");
    technical("appsflyer_init_start");
    startRoutine(WaitAndLoadAds());
    InitializeAppOpenAdCallbacks();
    // Connected before InitMaxSDK, so the initialized event cannot arrive with nobody listening.
    initListener_ = platform::MaxSdk::get().OnSdkInitializedEvent.connect(
        [this](const platform::MaxSdkConfiguration&) { OnSdkInitialized(); });
    TavriMaxInitialization::InitMaxSDK();
}

void TavriMaxAdsRouter::OnSdkInitialized() {
    auto id = appSetId();
    auto& appsFlyer = platform::AppsFlyer::get();
    // The customer id is set before startSDK, so AppsFlyer already has it when it starts.
    appsFlyer.setCustomerUserId(id);
    appsFlyer.startSDK();
    platform::MaxSdk::get().setUserId(id);
    technical("appsflyer_init_finish");
    technical("applovin_max_init_finish");
    if (AppOpenAdUnitId.empty()) return;
    LoadAppOpen();
    startRoutine(StartShowAdAppOpenIfReady());
}

// ---- the MAX app-open ad ----

void TavriMaxAdsRouter::InitializeAppOpenAdCallbacks() {
    if (AppOpenAdUnitId.empty()) return;
    auto& e = platform::MaxSdk::get().AppOpen;
    // Collects each connection in appOpenSubscriptions_, so onDestroy can drop them together. The
    // handlers that capture this must not run after that.
    auto on = [this](auto& event, auto fn) {
        appOpenSubscriptions_ += event.connect(std::move(fn));
    };
    // One load after a close: the close, the failures and a show that finds nothing ready load again.
    on(e.OnAdHiddenEvent, [this](const std::string&, const platform::MaxAdInfo&) {
        aoaLog("App Open Ad Hidden");
        LoadAppOpen();
    });
    on(e.OnAdLoadedEvent, [this](const std::string&, const platform::MaxAdInfo&) {
        // Only a successful load ends the failure series; showing or closing an ad leaves the
        // count as it is.
        appOpenFailures_ = 0;
        aoaLog("App Open Ad Loaded");
    });
    on(e.OnAdLoadFailedEvent, [this](const std::string&, const platform::MaxErrorInfo& error) {
        aoaLog("App Open Ad Load Failed: " + error.message);
        RetryAppOpenLoad();
    });
    on(e.OnAdDisplayedEvent, [](const std::string&, const platform::MaxAdInfo&) { aoaLog("App Open Ad Displayed"); });
    on(e.OnAdDisplayFailedEvent,
       [this](const std::string&, const platform::MaxErrorInfo& error, const platform::MaxAdInfo&) {
           aoaLog("App Open Ad Display Failed: " + error.message);
           LoadAppOpen();
       });
    on(e.OnAdClickedEvent, [](const std::string&, const platform::MaxAdInfo&) { aoaLog("App Open Ad Clicked"); });
    on(e.OnAdRevenuePaidEvent, [this](const std::string& id, const platform::MaxAdInfo* info) {
        // The ad info may be null here. The payment is then still reported, with revenue 0, and
        // LogImpression receives the null pointer.
        double revenue = info ? info->revenue : 0;
        aoaLog("App Open Ad Revenue Paid: " + revenueText(revenue));
        backend::TavriAdTracking::OnAdRevenuePaid(backend::AdPlatform::Applovin, backend::AdType::appOpenAd, id, revenue);
        LogImpression(id, info);
    });
}

void TavriMaxAdsRouter::LoadAppOpen() {
    if (!AppOpenAdUnitId.empty()) platform::MaxSdk::get().loadAppOpenAd(AppOpenAdUnitId);
}

void TavriMaxAdsRouter::RetryAppOpenLoad() {
    // Failures load again after a growing rest in game time, not at once in a tight loop.
    appOpenFailures_ += 1;
    // With retryDelay 3 the waits are 3, 6, 9 and so on up to 18 at the sixth failure, and stay at
    // 18 from then on. A retryDelay of zero or less counts as 1, so the wait is never zero.
    double wait = static_cast<double>(std::max(1, _maxConfig.retryDelay)) * std::min(kAppOpenRetrySteps, appOpenFailures_);
    invoke(kAppOpenReload, wait, [this] { LoadAppOpen(); });
}

bool TavriMaxAdsRouter::GetCanShow() { return AppOpenGate::get().LevelAllows(kAoaLog); }

// Checks run from the level rule to ad readiness to the claim. The claim on the shared gate comes
// last, so a call that has no ad to show does not take it.
void TavriMaxAdsRouter::ShowAdAppOpenIfReady() {
    if (AppOpenAdUnitId.empty()) return;
    if (!GetCanShow()) {
        aoaLog("Cannot show AOA");
        return;
    }
    auto& sdk = platform::MaxSdk::get();
    if (!sdk.isAppOpenAdReady(AppOpenAdUnitId)) {
        // Nothing is shown later on behalf of this call; the load only prepares an ad for a
        // following attempt.
        sdk.loadAppOpenAd(AppOpenAdUnitId);
        aoaLog("App Open Ad Not Ready");
        return;
    }
    if (!AppOpenGate::get().TryClaim(kAoaLog)) return;
    try {
        sdk.showAppOpenAd(AppOpenAdUnitId);
        aoaLog("App Open Ad Shown");
    } catch (const std::exception& e) {
        // An exception from the SDK call is handled like a display failure event: it is logged and
        // a new ad is loaded.
        aoaLog(std::string("App Open Ad Display Failed: ") + e.what());
        LoadAppOpen();
    }
}

engine::Routine TavriMaxAdsRouter::StartShowAdAppOpenIfReady() {
    aoaLog("Start Show Ad App Open If Ready");
    // Checks once per frame, with no time limit, until Firebase has finished its initialization
    // and the player data is loaded. Both objects are looked up again each time, so either may
    // appear after the wait has begun.
    for (;;) {
        auto* firebase = FirebaseServiceController::TryInstance();
        auto* data = DataController::Required("TavriMaxAdsRouter");
        if (firebase && firebase->HasCompleteInitFirebase() && data && data->IsLoaded()) break;
        co_await engine::nextFrame();
    }
    ShowAdAppOpenIfReady();
}

void TavriMaxAdsRouter::onApplicationPause(bool paused) {
    if (!paused) ShowAdAppOpenIfReady();
}

void TavriMaxAdsRouter::onDestroy() {
    // The listeners capture this, so they are disconnected before the base class tears down.
    initListener_.disconnect();
    appOpenSubscriptions_.clear();
    MaxAdsRouter::onDestroy();
}

}  // namespace game
