/*
 * Forwards ad callbacks of the MAX SDK to the backend's ad tracking under the Applovin platform.
 * One component, made by Initialize and kept across scene loads, connects its handlers in awake
 * and drops them in onDestroy. Rewarded and interstitial ads go through Subscribe, which keeps a
 * click flag per format and catches failed reports; banners and MRECs go through SubscribeInline,
 * which does neither. The static LoadAd and ShowAd report what the game asks for and need no
 * instance.
 */
#include "ads/max/TavriMaxTracking.h"

#include <stdexcept>

#include "backend/ads/TavriAdTracking.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

namespace {

using backend::AdPlatform;
using backend::TavriAdTracking;

// Reports one callback; a failing report is logged.
void report(const char* what, const std::function<void()>& fn) {
    // The exception ends here instead of reaching the code that raised the event. The log line
    // names the callback, as in "TavriMaxTracking - clicked: " followed by the exception's text.
    try {
        fn();
    } catch (const std::exception& e) {
        engine::logError(std::string("TavriMaxTracking - ") + what + ": " + e.what());
    }
}

template <class Event, class Fn>
engine::Connection subscribe(Event& event, Fn fn) {
    return event.connect(std::move(fn));
}

}  // namespace

TavriMaxTracking* TavriMaxTracking::Instance() { return engine::Engine::current().findObjectOfType<TavriMaxTracking>(true); }

void TavriMaxTracking::Initialize() {
    // A second tracker would connect its own handlers and report each callback twice.
    if (Instance()) return;
    auto& engine = engine::Engine::current();
    auto& object = engine.createObject(kObjectName);
    object.addComponent<TavriMaxTracking>();
    engine.dontDestroyOnLoad(object);
}

void TavriMaxTracking::LoadAd(backend::AdType adType, const std::string& adUnitId) {
    TavriAdTracking::LoadAd(AdPlatform::Applovin, adType, adUnitId);
}

// Reports the request to show. For a full-screen ad the outcome comes later, from the displayed or
// display-failed callback.
void TavriMaxTracking::ShowAd(backend::AdType adType, const std::string& adUnitId) {
    TavriAdTracking::OnAdShow(AdPlatform::Applovin, adType, adUnitId);
}

void TavriMaxTracking::awake() {
    auto& sdk = platform::MaxSdk::get();
    Subscribe(sdk.Rewarded, backend::AdType::videoReward, isRewardedVideoClicked);
    Subscribe(sdk.Interstitial, backend::AdType::interstitial, isIntersitialClicked);
    SubscribeInline(sdk.Banner, backend::AdType::banner);
    SubscribeInline(sdk.MRec, backend::AdType::MREC);
}

// The handlers made by Subscribe write to this component's flags through raw pointers, so the
// connections must go before the component does.
void TavriMaxTracking::onDestroy() {
    subscriptions_.clear();
}

// `clicked` has to outlive the connections, because the handlers keep its address after this call
// returns; awake passes members of this component. There is one flag per format, shared by its ad
// units.
void TavriMaxTracking::Subscribe(platform::MaxSdk::Events& e, backend::AdType type, bool& clicked) {
    bool* flag = &clicked;
    subscriptions_ += (subscribe(e.OnAdLoadedEvent, [type, flag](const std::string& id, const platform::MaxAdInfo&) {
        *flag = false;
        report("loaded", [&] { TavriAdTracking::OnAdLoaded(AdPlatform::Applovin, type, id); });
    }));
    subscriptions_ += (subscribe(e.OnAdLoadFailedEvent, [type](const std::string& id, const platform::MaxErrorInfo&) {
        report("load failed", [&] { TavriAdTracking::OnAdLoadFailed(AdPlatform::Applovin, type, id); });
    }));
    // Clearing the flag here opens a new count: displayed, click, click, hidden gives one
    // OnAdClick, and the next displayed ad can report one again.
    subscriptions_ += (subscribe(e.OnAdDisplayedEvent, [type, flag](const std::string& id, const platform::MaxAdInfo&) {
        *flag = false;
        report("displayed", [&] { TavriAdTracking::OnAdShowSuccess(AdPlatform::Applovin, type, id); });
    }));
    subscriptions_ += (subscribe(e.OnAdClickedEvent, [type, flag](const std::string& id, const platform::MaxAdInfo&) {
        // The flag is set before the report, so a click whose report throws is still used up and
        // is not sent on the next click.
        if (*flag) return;
        *flag = true;
        report("clicked", [&] { TavriAdTracking::OnAdClick(AdPlatform::Applovin, type, id); });
    }));
    subscriptions_ += (subscribe(e.OnAdHiddenEvent, [type, flag](const std::string& id, const platform::MaxAdInfo&) {
        *flag = false;
        report("hidden", [&] { TavriAdTracking::OnAdHidden(AdPlatform::Applovin, type, id); });
    }));
    subscriptions_ += (subscribe(
        e.OnAdDisplayFailedEvent, [type, flag](const std::string& id, const platform::MaxErrorInfo&, const platform::MaxAdInfo&) {
            *flag = false;
            report("display failed", [&] { TavriAdTracking::OnAdShowFailed(AdPlatform::Applovin, type, id); });
        }));
    subscriptions_ += (subscribe(e.OnAdRevenuePaidEvent, [type](const std::string& id, const platform::MaxAdInfo* info) {
        // This event passes its information by pointer, so null is possible; with no revenue to
        // read, the error is logged and nothing is reported.
        if (!info) {
            engine::logError("TavriMaxTracking - revenue paid: the paid event has no ad information");
            return;
        }
        report("revenue paid", [&] { TavriAdTracking::OnAdRevenuePaid(AdPlatform::Applovin, type, id, info->revenue); });
    }));
}

// Banners and MRECs: no click flag, and a paid impression is also their show. Their failures are
// not caught here; the SDK's event guard logs them.
void TavriMaxTracking::SubscribeInline(platform::MaxSdk::Events& e, backend::AdType type) {
    subscriptions_ += (subscribe(e.OnAdLoadedEvent, [type](const std::string& id, const platform::MaxAdInfo&) {
        TavriAdTracking::OnAdLoaded(AdPlatform::Applovin, type, id);
    }));
    subscriptions_ += (subscribe(e.OnAdLoadFailedEvent, [type](const std::string& id, const platform::MaxErrorInfo&) {
        TavriAdTracking::OnAdLoadFailed(AdPlatform::Applovin, type, id);
    }));
    subscriptions_ += (subscribe(e.OnAdClickedEvent, [type](const std::string& id, const platform::MaxAdInfo&) {
        TavriAdTracking::OnAdClick(AdPlatform::Applovin, type, id);
    }));
    subscriptions_ += (subscribe(e.OnAdRevenuePaidEvent, [type](const std::string& id, const platform::MaxAdInfo* info) {
        // The show is reported before the null check, so an event without ad information still
        // counts as a show; the throw then skips the revenue report.
        TavriAdTracking::OnAdShowSuccess(AdPlatform::Applovin, type, id);
        if (!info) throw std::runtime_error("the paid event has no ad information");
        TavriAdTracking::OnAdRevenuePaid(AdPlatform::Applovin, type, id, info->revenue);
    }));
}

}  // namespace game
