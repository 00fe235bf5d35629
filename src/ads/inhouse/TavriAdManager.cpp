/*
 * Builds the ad objects on first use, answers whether an ad is ready and turns show requests into
 * AdsEvents. The queries and requests run EnsureInitialized first, so they work even before awake.
 * A show request must then pass a cooldown, kept separately for videos and interstitials, before
 * its event is raised; the listeners do the rest. Readiness takes no event but asks the presenters
 * through the coordinator. CustomAdsController adds the rule of one instance per engine.
 */
#include "ads/inhouse/TavriAdManager.h"

#include "ads/inhouse/AdInhouseController.h"
#include "ads/inhouse/TavriAdManagerTracking.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PerEngine.h"

namespace game {

namespace {
// Real time is a sum of frame steps; a request this much short of the interval still passes, so
// one made a whole interval after the last is never refused for a rounding error.
constexpr double kClockSlackSeconds = 1e-6;

// 2 -> "2", 1.5 -> "1.5".
std::string seconds(float value) {
    // std::to_string gives six decimals, so there is a point to stop at and zeros before it
    // survive: "10.000000" becomes "10." and then "10".
    std::string s = std::to_string(value);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void TavriAdManager::EnsureInitialized() {
    if (_isInitialized) return;
    try {
        AdOuthouseModel model;
        if (!adOuthouseView) {
            auto* view = gameObject().getComponent<AdOuthouseView>();
            adOuthouseView = view ? view : &gameObject().addComponent<AdOuthouseView>();
        }
        _presenter = std::make_unique<AdOuthousePresenter>(adOuthouseView, std::move(model));
        auto* coordinator = gameObject().getComponent<AdsCoordinator>();
        _coordinator = coordinator ? coordinator : &gameObject().addComponent<AdsCoordinator>();
        IAdInhousePresenter* inhouse = adInhouseController ? &adInhouseController->Presenter() : nullptr;
        // The coordinator gets a plain pointer to a presenter this manager owns, so each newly
        // made presenter has to be bound again.
        _coordinator->Bind(inhouse, _presenter.get());
        _presenter->Initialize();
        for (auto* component : gameObject().getComponentsInChildren<engine::Component>()) {
            // The in-house controller is passed over, as it is not an out-house router. Components
            // inactive at this moment are skipped as well; one enabled later must be added through
            // AddAdOutHouseController.
            if (!component->isActiveAndEnabled() || dynamic_cast<AdInhouseController*>(component)) continue;
            if (auto* router = dynamic_cast<IAdsInterface*>(component)) _presenter->AddAdOutHouseController(router);
        }
        // Set only after every step has succeeded. After an exception the next call repeats the
        // setup, and the lookups above then find the components already added instead of adding
        // second ones.
        _isInitialized = true;
    } catch (const std::exception& e) {
        TavriAdManagerTracking::MgrInitEx();
        engine::logError(std::string("[TavriAdManager] EnsureInitialized: ") + e.what());
        throw;
    }
}

void TavriAdManager::AddAdOutHouseController(IAdsInterface* router) {
    EnsureInitialized();
    _presenter->AddAdOutHouseController(router);
}

bool TavriAdManager::CanShowAds(const std::string&) {
    EnsureInitialized();
    // The name plays no part, and the cooldown is not consulted.
    return true;
}

bool TavriAdManager::IsRewardVideoAdsReady() {
    try {
        EnsureInitialized();
        // The reference is weak, so the coordinator can be gone although setup once succeeded.
        auto* c = _coordinator.get();
        if (!c) return false;
        if (c->GetInhousePresenter() && c->GetInhousePresenter()->IsVideoRewardAdsReady()) return true;
        return c->GetOuthousePresenter() && c->GetOuthousePresenter()->IsVideoRewardAdsReady();
    } catch (const std::exception& e) {
        TavriAdManagerTracking::MgrIsRewardVideoReadyEx();
        engine::logError(std::string("[TavriAdManager] IsRewardVideoAdsReady: ") + e.what());
        // A failure reads as "not ready" instead of reaching the caller. If setup itself threw, it
        // has been counted there and is counted here under a second name.
        return false;
    }
}

bool TavriAdManager::IsInterstitialReady() {
    try {
        EnsureInitialized();
        auto* c = _coordinator.get();
        if (!c) return false;
        if (c->GetInhousePresenter() && c->GetInhousePresenter()->IsInterstitialAdsReady()) return true;
        return c->GetOuthousePresenter() && c->GetOuthousePresenter()->IsInterstitialAdsReady();
    } catch (const std::exception& e) {
        TavriAdManagerTracking::MgrIsInterstitialReadyEx();
        engine::logError(std::string("[TavriAdManager] IsInterstitialReady: ") + e.what());
        return false;
    }
}

// With a minimum of 2 and a last request at 10, one at 11.5 is blocked and one at 12 passes. A
// blocked request leaves `last` alone, so repeated taps do not lengthen the wait.
bool TavriAdManager::TryConsumeAdShowCooldown(double& last, float minSeconds, const AdsCallback& onThrottleError, const char* label) {
    const double t = engine::Time::realTime();
    if (t - last < minSeconds - kClockSlackSeconds) {
        engine::logWarning("Spam click blocked! Vui lòng đợi " + seconds(minSeconds) + " giây để thao tác tiếp. [" + label + "]");
        if (onThrottleError) onThrottleError();
        return false;
    }
    // The time is taken when the request is accepted, before anyone serves it, so a show that
    // fails still starts the wait.
    last = t;
    return true;
}

void TavriAdManager::ShowVideoAds(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail, AdsCallback onThrottleError) {
    EnsureInitialized();
    // When blocked, only onThrottleError runs; the other three callbacks are dropped uncalled.
    if (!TryConsumeAdShowCooldown(_lastVideoAdShowRequestRealtime, minSecondsBetweenVideoAdShows, onThrottleError, "Video reward")) return;
    AdsEvents::RaiseVideoAdRequested(std::move(onUserEarnedReward), std::move(onAdClosed), std::move(onShowFail));
}

void TavriAdManager::ShowInterstitial(AdsCallback onShowCompleted, AdsCallback onAdClosed, AdsCallback onShowFail, AdsCallback onThrottleError) {
    EnsureInitialized();
    if (!TryConsumeAdShowCooldown(_lastInterstitialAdShowRequestRealtime, minSecondsBetweenInterstitialAdShows, onThrottleError, "Interstitial")) return;
    AdsEvents::RaiseInterstitialRequested(std::move(onShowCompleted), std::move(onAdClosed), std::move(onShowFail));
}

namespace {
struct CustomAdsInstance {
    engine::Weak<CustomAdsController> instance;
};
}  // namespace

CustomAdsController* CustomAdsController::Instance() { return engine::PerEngine<CustomAdsInstance>::Get().instance.get(); }

void CustomAdsController::start() {
    EnsureInitialized();
    auto& slot = engine::PerEngine<CustomAdsInstance>::Get().instance;
    // A second instance destroys its own game object and leaves the first in the slot. The
    // comparison with `this` keeps the holder from destroying itself if start runs again.
    if (slot && slot.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    slot = this;
    engine::Engine::current().dontDestroyOnLoad(gameObject());
}

void CustomAdsController::onDestroy() {
    auto& slot = engine::PerEngine<CustomAdsInstance>::Get().instance;
    // A duplicate being destroyed must not clear the slot that the surviving instance holds.
    if (slot.get() == this) slot.reset();
}

}  // namespace game
