/*
 * Plays an ad network from scripts: loads produce ads and shows produce their events, both by
 * timers. Load picks an outcome, waits, then hands the caller a shared AdmobAd; that ad's Show
 * comes back here through showAd, which queues the events. The SDK does not own the ads: live_
 * holds bare pointers that each ad adds in its constructor and removes in its destructor, and
 * clicks, on-screen counts and teardown walk that list. Delayed work passes through later, which
 * drops it once the SDK object is gone.
 */
#include "platform/admob/MobileAds.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/util/JsonNumber.h"
#include "platform/consent/ConsentPlatform.h"
#include "platform/device/Deferred.h"

namespace platform {

namespace {

constexpr int kNoFillCode = 3;
constexpr int kDisplayFailCode = 1;
constexpr int kNotReadyCode = 2;

AdmobLoadOutcome loadOutcome(const std::string& name) {
    if (name == "fill") return AdmobLoadOutcome::Fill;
    if (name == "fail") return AdmobLoadOutcome::Fail;
    if (name == "neither") return AdmobLoadOutcome::Neither;
    if (name == "noAnswer") return AdmobLoadOutcome::NoAnswer;
    throw std::invalid_argument("unknown load outcome: " + name);
}

AdmobShowOutcome showOutcome(const std::string& name) {
    if (name == "complete") return AdmobShowOutcome::Complete;
    if (name == "noReward") return AdmobShowOutcome::NoReward;
    if (name == "displayFail") return AdmobShowOutcome::DisplayFail;
    if (name == "throw") return AdmobShowOutcome::Throw;
    throw std::invalid_argument("unknown show outcome: " + name);
}

AdmobAdapterInfo adapterInfo(const std::string& name) {
    if (name == "present") return AdmobAdapterInfo::Present;
    if (name == "missing") return AdmobAdapterInfo::Missing;
    if (name == "throws") return AdmobAdapterInfo::Throws;
    if (name == "noResponse") return AdmobAdapterInfo::NoResponse;
    throw std::invalid_argument("unknown adapter information: " + name);
}

double number(const nlohmann::json& s, const char* key) { return engine::JsonNumber::get<double>(s[key], key); }

// Absent keys keep their present values, so sections can be applied on top of each other. A given
// "loads" or "shows" replaces the queue instead of adding to it.
void applyFormat(AdmobFormatScript& f, const nlohmann::json& s) {
    if (!s.is_object()) throw std::invalid_argument("a format's script is not an object");
    if (s.contains("load")) f.load = loadOutcome(s["load"].get<std::string>());
    if (s.contains("loads")) {
        f.loads.clear();
        for (const auto& v : s["loads"]) f.loads.push_back(loadOutcome(v.get<std::string>()));
    }
    if (s.contains("loadDelay")) f.loadDelay = number(s, "loadDelay");
    if (s.contains("expireSeconds")) f.expireSeconds = number(s, "expireSeconds");
    if (s.contains("show")) f.show = showOutcome(s["show"].get<std::string>());
    if (s.contains("shows")) {
        f.shows.clear();
        for (const auto& v : s["shows"]) f.shows.push_back(showOutcome(v.get<std::string>()));
    }
    if (s.contains("showSeconds")) f.showSeconds = number(s, "showSeconds");
    if (s.contains("revenueMicros")) f.revenueMicros = engine::JsonNumber::get<int64_t>(s["revenueMicros"], "revenueMicros");
    if (s.contains("adapter")) f.adapter = adapterInfo(s["adapter"].get<std::string>());
    if (s.contains("adSource")) f.adSource = s["adSource"].get<std::string>();
    // expireSeconds is not checked here because a negative value is meaningful: the ad never
    // expires.
    if (f.loadDelay < 0 || f.showSeconds < 0) throw std::invalid_argument("a delay is negative");
    if (f.revenueMicros < 0) throw std::invalid_argument("revenueMicros is negative");
}

// Removes and returns the head of the queue, or gives the fallback once it is empty. With loads
// {Fail, Fail} and load Fill, two loads fail and the later ones fill. The queue must be the
// script's own, not a copy, or the same entry would come back each time.
template <class T>
T takeNext(std::vector<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T next = queue.front();
    queue.erase(queue.begin());
    return next;
}

double realNow() { return engine::Engine::current().clocks().realTime; }

}  // namespace

const char* ToString(AdmobFormat format) {
    switch (format) {
        case AdmobFormat::Rewarded: return "rewarded";
        case AdmobFormat::Interstitial: return "interstitial";
        case AdmobFormat::AppOpen: return "appOpen";
        case AdmobFormat::Banner: return "banner";
        case AdmobFormat::RewardedInterstitial: return "rewardedInterstitial";
    }
    return "unknown";
}

const char* ToString(MobileAds::AppState state) {
    return state == MobileAds::AppState::Foreground ? "Foreground" : "Background";
}

std::string AdapterResponseInfo::AdSourceName() const {
    if (throwsOnName) throw std::runtime_error("the adapter's source name is unavailable");
    return adSourceName;
}

// Reads the name field directly rather than through AdSourceName(), so logging a response works
// even when the adapter is scripted to throw.
std::string ResponseInfo::ToString() const {
    return "{ResponseId: " + responseId + ", Adapter: " + (loadedAdapter ? loadedAdapter->adSourceName : "none") + "}";
}

// ---- one ad ----

AdmobAd::AdmobAd(MobileAds& sdk, AdmobFormat format, std::string unitId, uint64_t serial)
    : sdk_(&sdk), format_(format), unitId_(std::move(unitId)), serial_(serial) {
    // This bare pointer stays valid because the ad's destructor takes it out again through forget.
    sdk.live_.push_back(this);
}

AdmobAd::~AdmobAd() {
    if (sdk_) sdk_->forget(*this);
}

// The expiry moment itself is already too late: an ad answered at real time 10 with expireSeconds
// 5 can be shown at 14.9 but not at 15.
bool AdmobAd::CanShowAd() const {
    if (destroyed_ || shown_) return false;
    return expiresAt_ < 0 || engine::Engine::current().clocks().realTime < expiresAt_;
}

void AdmobAd::Show(std::function<void(const AdmobReward&)> onEarned) {
    if (!sdk_) throw std::runtime_error("the ads SDK is gone");
    sdk_->showAd(*this, std::move(onEarned));
}

// Ends the ad's use while its holders may still keep the object; a second call does nothing.
// Events still waiting check destroyed_ and are dropped.
void AdmobAd::Destroy() {
    if (destroyed_) return;
    if (sdk_) sdk_->record(std::string("destroy ") + ToString(format_) + " " + unitId_);
    destroyed_ = true;
    // Must run before onScreen_ is cleared. Once it is cleared, forget leaves the time alone, so
    // releasing the object later does not move it.
    if (onScreen_ && fullScreen() && sdk_) sdk_->lastOnScreen_ = realNow();
    onScreen_ = false;
}

// ---- the SDK ----

MobileAds::MobileAds(engine::Engine& engine) : engine_(engine), self_(std::make_shared<MobileAds*>(this)) {
    pauseListener_ = engine.addApplicationPauseListener([this](bool paused) {
        record(paused ? "appState Background" : "appState Foreground");
        AppStateChanged.invoke(nullptr, "app state changed", paused ? AppState::Background : AppState::Foreground);
    });
}

// Clearing the cell behind self_ turns waiting timers into no-ops. The pause listener captures
// this, so it is disconnected. Ads that outlive the SDK lose their back pointer: their destructors
// then skip forget, and Show throws.
MobileAds::~MobileAds() {
    *self_ = nullptr;
    pauseListener_.disconnect();
    for (auto* ad : live_) ad->sdk_ = nullptr;
}

MobileAds& MobileAds::get() { return engine::Engine::current().service<MobileAds>(); }

AdmobFormatScript& MobileAds::script(AdmobFormat format) {
    switch (format) {
        case AdmobFormat::Rewarded: return rewarded_;
        case AdmobFormat::Interstitial: return interstitial_;
        case AdmobFormat::AppOpen: return appOpen_;
        case AdmobFormat::Banner: return banner_;
        case AdmobFormat::RewardedInterstitial: return rewardedInterstitial_;
    }
    return rewarded_;
}

void MobileAds::applyScript(const nlohmann::json& s) {
    if (s.contains("initialize")) initialize_ = s["initialize"].get<bool>();
    if (s.contains("initDelay")) initDelay_ = number(s, "initDelay");
    if (initDelay_ < 0) throw std::invalid_argument("initDelay is negative");
    if (s.contains("rewarded")) applyFormat(rewarded_, s["rewarded"]);
    if (s.contains("interstitial")) applyFormat(interstitial_, s["interstitial"]);
    if (s.contains("appOpen")) applyFormat(appOpen_, s["appOpen"]);
    if (s.contains("banner")) applyFormat(banner_, s["banner"]);
    if (s.contains("rewardedInterstitial")) applyFormat(rewardedInterstitial_, s["rewardedInterstitial"]);
    if (s.contains("consent")) {
        if (!s["consent"].is_object()) throw std::invalid_argument("consent is not an object");
        engine_.service<ConsentPlatform>().applyScript(s["consent"]);
    }
}

// The timer holds a weak reference to the cell behind self_, not to the SDK, so fn runs only while
// the SDK exists. fn gets the SDK as its argument; callbacks should use that instead of capturing
// this.
void MobileAds::later(double seconds, std::function<void(MobileAds&)> fn) {
    std::weak_ptr<MobileAds*> weak = self_;
    runLater(seconds, [weak, fn = std::move(fn)] {
        auto p = weak.lock();
        if (p && *p) fn(**p);
    });
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> done) {
    record("initialize");
    // With the script's "initialize" off, done is never called, so callers cannot count on an
    // answer.
    if (!initialize_) return;
    later(initDelay_, [done = std::move(done)](MobileAds& sdk) {
        sdk.initialized_ = true;
        InitializationStatus status;
        status.adapterStatusMap["GADMobileAds"] = "Ready";
        if (done) done(status);
    });
}

std::unique_ptr<ResponseInfo> MobileAds::responseOf(const AdmobFormatScript& f, uint64_t serial) const {
    // There are three degrees of absence: NoResponse gives no information at all, Missing gives
    // information without an adapter, and Throws gives an adapter whose AdSourceName() throws.
    if (f.adapter == AdmobAdapterInfo::NoResponse) return nullptr;
    auto info = std::make_unique<ResponseInfo>();
    info->responseId = "response-" + std::to_string(serial);
    if (f.adapter != AdmobAdapterInfo::Missing)
        info->loadedAdapter = std::make_unique<AdapterResponseInfo>(
            AdapterResponseInfo{f.adSource, f.adapter == AdmobAdapterInfo::Throws});
    return info;
}

void MobileAds::Load(AdmobFormat format, const std::string& unitId, AdmobLoadDone done) {
    record(std::string("load ") + ToString(format) + " " + unitId);
    auto& f = script(format);
    // The outcome is taken at the call, not when the answer is due, so overlapping loads use the
    // queue in call order. NoAnswer uses up its entry too.
    auto outcome = takeNext(f.loads, f.load);
    if (outcome == AdmobLoadOutcome::NoAnswer) return;
    later(f.loadDelay, [format, unitId, outcome, done = std::move(done)](MobileAds& sdk) {
        if (!done) return;
        if (outcome == AdmobLoadOutcome::Fail) {
            // The error lives on this stack frame; done may use the pointer only during the call
            // and must copy what it keeps.
            AdError error{kNoFillCode, "No fill."};
            done(nullptr, &error);
            return;
        }
        if (outcome == AdmobLoadOutcome::Neither) {
            done(nullptr, nullptr);
            return;
        }
        // Read again at answer time, so script changes made during the delay reach this ad's
        // response and expiry, although its outcome and delay were fixed at the call.
        const auto& script = sdk.script(format);
        auto serial = sdk.nextSerial_++;
        // Shared ownership is required, since shows and clicks reach the ad through
        // weak_from_this. If done does not keep the pointer, the ad is destroyed right after it
        // returns.
        auto ad = std::make_shared<AdmobAd>(sdk, format, unitId, serial);
        ad->response_ = sdk.responseOf(script, serial);
        if (script.expireSeconds >= 0) ad->expiresAt_ = realNow() + script.expireSeconds;
        done(ad, nullptr);
    });
}

void MobileAds::showAd(AdmobAd& ad, std::function<void(const AdmobReward&)> onEarned) {
    if (!ad.fullScreen()) {
        showBanner(ad);
        return;
    }
    record(std::string("show ") + ToString(ad.format_) + " " + ad.unitId_);
    auto& f = script(ad.format_);
    auto outcome = takeNext(f.shows, f.show);
    // Thrown before shown_ is set, so the ad stays showable and a second try can succeed. The
    // scripted entry is used up all the same.
    if (outcome == AdmobShowOutcome::Throw) throw std::runtime_error("the ad's show call failed");
    // Each event holds the ad while its listeners run, so a listener may let go of it.
    std::weak_ptr<AdmobAd> weak = ad.weak_from_this();
    // Locks and checks anew for each event, so when a listener of one event destroys the ad, the
    // events after it are not raised.
    auto alive = [weak]() -> std::shared_ptr<AdmobAd> {
        auto p = weak.lock();
        return p && !p->destroyed_ ? p : nullptr;
    };
    // Has to be read before shown_ is set, because CanShowAd is false from then on. Showing an ad
    // twice therefore reports "not ready" for the second call, while the first show runs on.
    bool wasReady = ad.CanShowAd();
    ad.shown_ = true;
    if (!wasReady || outcome == AdmobShowOutcome::DisplayFail) {
        AdError error = wasReady ? AdError{kDisplayFailCode, "Failed to show the ad."}
                                 : AdError{kNotReadyCode, "The ad is not ready to be shown."};
        later(0, [alive, error](MobileAds&) {
            if (auto a = alive()) a->OnAdFullScreenContentFailed.invoke(nullptr, "AdMob show failed", error);
        });
        return;
    }
    ad.onScreen_ = true;
    // Amounts are in millionths: the default 12500 is 0.0125 USD. The value is fixed at the show
    // call, so later script changes do not alter it.
    AdValue value{f.revenueMicros, "USD"};
    later(0, [alive, value](MobileAds&) {
        if (auto a = alive()) a->OnAdFullScreenContentOpened.invoke(nullptr, "AdMob ad opened");
        if (auto a = alive()) a->OnAdImpressionRecorded.invoke(nullptr, "AdMob impression");
        if (auto a = alive()) a->OnAdPaid.invoke(nullptr, "AdMob ad paid", value);
    });
    // Complete and NoReward run the same course and differ only here; an interstitial or app-open
    // ad earns nothing even with Complete.
    bool reward = (ad.format_ == AdmobFormat::Rewarded || ad.format_ == AdmobFormat::RewardedInterstitial) &&
                  outcome == AdmobShowOutcome::Complete;
    later(f.showSeconds, [alive, reward, onEarned = std::move(onEarned)](MobileAds& sdk) {
        auto a = alive();
        if (!a || !a->onScreen_) return;
        // State is updated before the callbacks, so a listener that asks adsOnScreen() no longer
        // counts this ad and already sees the new leaving time.
        a->onScreen_ = false;
        sdk.lastOnScreen_ = realNow();
        if (reward && onEarned) onEarned(AdmobReward{});
        // The reward comes before the close event. The ad is checked again because onEarned may
        // have destroyed it, in which case no close event follows.
        if ((a = alive())) a->OnAdFullScreenContentClosed.invoke(nullptr, "AdMob ad closed");
    });
}

// Banners skip the "shows" queue, the expiry check and shown_, so the same banner can be shown
// again and pays each time: three shows give three impressions and three payments.
void MobileAds::showBanner(AdmobAd& ad) {
    record(std::string("show ") + ToString(ad.format_) + " " + ad.unitId_);
    if (ad.destroyed_) return;
    ad.onScreen_ = true;
    std::weak_ptr<AdmobAd> weak = ad.weak_from_this();
    AdValue value{script(ad.format_).revenueMicros, "USD"};
    later(0, [weak, value](MobileAds&) {
        auto alive = [&weak]() -> std::shared_ptr<AdmobAd> {
            auto p = weak.lock();
            return p && !p->destroyed_ ? p : nullptr;
        };
        if (auto a = alive()) a->OnAdImpressionRecorded.invoke(nullptr, "AdMob impression");
        if (auto a = alive()) a->OnAdPaid.invoke(nullptr, "AdMob ad paid", value);
    });
}

void MobileAds::click(AdmobFormat format, const std::string& unitId) {
    // Live ads stand in creation order, so with two matching ads on screen the older one gets the
    // click, and only that one.
    for (auto* ad : live_)
        if (ad->format_ == format && ad->unitId_ == unitId && ad->onScreen_) {
            std::weak_ptr<AdmobAd> weak = ad->weak_from_this();
            later(0, [weak](MobileAds&) {
                auto p = weak.lock();
                if (p && !p->destroyed_) p->OnAdClicked.invoke(nullptr, "AdMob ad clicked");
            });
            return;
        }
}

int MobileAds::adsOnScreen() const {
    return static_cast<int>(
        std::count_if(live_.begin(), live_.end(), [](const AdmobAd* a) { return a->onScreen_ && a->fullScreen(); }));
}

int MobileAds::loadsOf(AdmobFormat format) const {
    // The trailing space matters: without it, counting "load rewarded" would also count the "load
    // rewardedInterstitial" calls.
    auto prefix = std::string("load ") + ToString(format) + " ";
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

void MobileAds::forget(AdmobAd& ad) {
    // Dropping the last reference to a full-screen ad while it shows counts as leaving the screen
    // now. Without a current engine there is no clock to ask, so the former time stays.
    if (ad.onScreen_ && ad.fullScreen()) lastOnScreen_ = engine::Engine::tryCurrent() ? realNow() : lastOnScreen_;
    std::erase(live_, &ad);
}

}  // namespace platform
