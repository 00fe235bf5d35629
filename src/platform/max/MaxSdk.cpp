/*
 * Simulates an ad network whose answers come from a script. load and show take an outcome from the
 * script, update the state of the unit in units_, and queue the matching events through later(). A
 * unit is loading, then loaded, then on screen, and needs a fresh load after each full-screen
 * show. ready() reads that state, and the queued callbacks look the unit up again by format and id
 * when they run.
 */
#include "platform/max/MaxSdk.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Engine.h"
#include "platform/device/Deferred.h"

namespace platform {

namespace {

constexpr int kNoFillCode = 204;
constexpr int kDisplayFailCode = -23;
constexpr int kNotReadyCode = -24;

const char* formatText(MaxSdk::Format format) {
    switch (format) {
        case MaxSdk::Format::Rewarded: return "REWARDED";
        case MaxSdk::Format::Interstitial: return "INTER";
        case MaxSdk::Format::AppOpen: return "APPOPEN";
        case MaxSdk::Format::Banner: return "BANNER";
        case MaxSdk::Format::MRec: return "MREC";
    }
    return "";
}

const char* formatName(MaxSdk::Format format) {
    switch (format) {
        case MaxSdk::Format::Rewarded: return "rewarded";
        case MaxSdk::Format::Interstitial: return "interstitial";
        case MaxSdk::Format::AppOpen: return "appOpen";
        case MaxSdk::Format::Banner: return "banner";
        case MaxSdk::Format::MRec: return "mrec";
    }
    return "";
}

MaxLoadOutcome loadOutcome(const std::string& name) {
    if (name == "fill") return MaxLoadOutcome::Fill;
    if (name == "fail") return MaxLoadOutcome::Fail;
    if (name == "noAnswer") return MaxLoadOutcome::NoAnswer;
    if (name == "expired") return MaxLoadOutcome::Expired;
    throw std::invalid_argument("unknown load outcome: " + name);
}

MaxShowOutcome showOutcome(const std::string& name) {
    if (name == "complete") return MaxShowOutcome::Complete;
    if (name == "noReward") return MaxShowOutcome::NoReward;
    if (name == "displayFail") return MaxShowOutcome::DisplayFail;
    if (name == "throw") return MaxShowOutcome::Throw;
    throw std::invalid_argument("unknown show outcome: " + name);
}

// Only the keys present are changed, so scripts applied one after another add up. A "loads" or
// "shows" list replaces the queue left from before instead of extending it.
void applyFormat(MaxFormatScript& f, const nlohmann::json& s) {
    if (!s.is_object()) throw std::invalid_argument("a format's script is not an object");
    if (s.contains("load")) f.load = loadOutcome(s["load"].get<std::string>());
    if (s.contains("loads")) {
        f.loads.clear();
        for (const auto& v : s["loads"]) f.loads.push_back(loadOutcome(v.get<std::string>()));
    }
    if (s.contains("loadDelay")) f.loadDelay = s["loadDelay"].get<double>();
    if (s.contains("show")) f.show = showOutcome(s["show"].get<std::string>());
    if (s.contains("shows")) {
        f.shows.clear();
        for (const auto& v : s["shows"]) f.shows.push_back(showOutcome(v.get<std::string>()));
    }
    if (s.contains("showSeconds")) f.showSeconds = s["showSeconds"].get<double>();
    if (s.contains("revenue")) f.revenue = s["revenue"].get<double>();
    if (s.contains("revenueWithInfo")) f.revenueWithInfo = s["revenueWithInfo"].get<bool>();
    if (s.contains("network")) f.network = s["network"].get<std::string>();
    if (f.loadDelay < 0 || f.showSeconds < 0) throw std::invalid_argument("a delay is negative");
}

// Removes and returns the front of the queue, or returns the fallback once it is empty. With loads
// {Fail, Fill} and load NoAnswer, the first load fails, the second fills and every later one gets
// no answer.
template <class T>
T takeNext(std::vector<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T next = queue.front();
    queue.erase(queue.begin());
    return next;
}

}  // namespace

// self_ is a shared cell holding this object's address. Queued callbacks keep only a weak
// reference to it, so they never extend its life.
MaxSdk::MaxSdk(engine::Engine&) : self_(std::make_shared<MaxSdk*>(this)) {}

// Clearing the cell covers a callback that has already locked it and so keeps it alive beyond this
// destructor.
MaxSdk::~MaxSdk() { *self_ = nullptr; }

MaxSdk& MaxSdk::get() { return engine::Engine::current().service<MaxSdk>(); }

MaxSdk::Events& MaxSdk::events(Format format) {
    switch (format) {
        case Format::Rewarded: return Rewarded;
        case Format::Interstitial: return Interstitial;
        case Format::AppOpen: return AppOpen;
        case Format::Banner: return Banner;
        case Format::MRec: return MRec;
    }
    return Rewarded;
}

MaxFormatScript& MaxSdk::scriptOf(Format format) {
    switch (format) {
        case Format::Rewarded: return script_.rewarded;
        case Format::Interstitial: return script_.interstitial;
        case Format::AppOpen: return script_.appOpen;
        case Format::Banner: return script_.banner;
        case Format::MRec: return script_.mrec;
    }
    return script_.rewarded;
}

void MaxSdk::applyScript(const nlohmann::json& s) {
    if (s.contains("initialize")) script_.initialize = s["initialize"].get<bool>();
    if (s.contains("initDelay")) script_.initDelay = s["initDelay"].get<double>();
    if (s.contains("countryCode")) script_.countryCode = s["countryCode"].get<std::string>();
    if (s.contains("rewarded")) applyFormat(script_.rewarded, s["rewarded"]);
    if (s.contains("interstitial")) applyFormat(script_.interstitial, s["interstitial"]);
    if (s.contains("appOpen")) applyFormat(script_.appOpen, s["appOpen"]);
    if (s.contains("banner")) applyFormat(script_.banner, s["banner"]);
    if (s.contains("mrec")) applyFormat(script_.mrec, s["mrec"]);
    if (script_.initDelay < 0) throw std::invalid_argument("initDelay is negative");
}

// Every delayed event goes through here. The callback receives the object as a parameter instead
// of capturing this, and is dropped when the object no longer exists.
void MaxSdk::later(double seconds, std::function<void(MaxSdk&)> fn) {
    std::weak_ptr<MaxSdk*> weak = self_;
    runLater(seconds, [weak, fn = std::move(fn)] {
        auto p = weak.lock();
        if (p && *p) fn(**p);
    });
}

void MaxSdk::initializeSdk() {
    record("initializeSdk");
    if (!script_.initialize) return;
    // The delay is read now but the country code when the callback runs, so a code scripted in
    // between is used. The state is set before the event so that listeners can already query it.
    later(script_.initDelay, [](MaxSdk& sdk) {
        sdk.initialized_ = true;
        sdk.configuration_ = MaxSdkConfiguration{sdk.script_.countryCode};
        sdk.OnSdkInitializedEvent.invoke(nullptr, "MAX SDK initialised", sdk.configuration_);
    });
}

void MaxSdk::setUserId(const std::string& userId) {
    userId_ = userId;
    record("setUserId " + userId);
}

// The unit id also serves as the network placement, and the placement stays empty. Network and
// revenue are those scripted at the moment of the call.
MaxAdInfo MaxSdk::infoOf(Format format, const std::string& adUnitId) {
    const auto& f = scriptOf(format);
    return MaxAdInfo{adUnitId, formatText(format), f.network, adUnitId, "", f.revenue};
}

void MaxSdk::load(Format format, const std::string& adUnitId) {
    record(std::string("load ") + formatName(format) + " " + adUnitId);
    auto& unit = units_[{format, adUnitId}];
    // A load for an ad on screen is recorded but otherwise ignored; it raises no event and uses up
    // no entry of the loads queue.
    if (unit.onScreen) return;
    unit.loading = true;
    // A new load discards an ad that was already loaded, so the unit is not ready again until this
    // load fills.
    unit.loaded = unit.expired = false;
    // The number ties a callback to its own load. If a second load starts before the first
    // answers, the unit's attempt is 2 when the callback holding 1 runs, so that callback is
    // dropped and only the newer load reports.
    uint64_t attempt = ++unit.attempt;
    auto& f = scriptOf(format);
    auto outcome = takeNext(f.loads, f.load);
    // The unit stays in the loading state until another load replaces this one.
    if (outcome == MaxLoadOutcome::NoAnswer) return;
    later(f.loadDelay, [format, adUnitId, attempt, outcome](MaxSdk& sdk) {
        auto& u = sdk.units_[{format, adUnitId}];
        if (u.attempt != attempt || !u.loading) return;
        // Cleared before the events because a listener may call load again from inside one, and
        // clearing it afterwards would cancel that new load.
        u.loading = false;
        auto& events = sdk.events(format);
        if (outcome == MaxLoadOutcome::Fail) {
            events.OnAdLoadFailedEvent.invoke(nullptr, "MAX load failed", adUnitId, MaxErrorInfo{kNoFillCode, "No Fill"});
            return;
        }
        u.loaded = true;
        // An expired ad still raises the loaded event, but ready() returns false for it.
        u.expired = outcome == MaxLoadOutcome::Expired;
        events.OnAdLoadedEvent.invoke(nullptr, "MAX ad loaded", adUnitId, sdk.infoOf(format, adUnitId));
    });
}

// Uses find rather than operator[], so asking about an unknown unit creates no entry.
bool MaxSdk::ready(Format format, const std::string& adUnitId) const {
    auto it = units_.find({format, adUnitId});
    return it != units_.end() && it->second.loaded && !it->second.expired && !it->second.onScreen;
}

void MaxSdk::show(Format format, const std::string& adUnitId) {
    if (format == Format::Banner || format == Format::MRec) {
        showInline(format, adUnitId);
        return;
    }
    record(std::string("show ") + formatName(format) + " " + adUnitId);
    auto& f = scriptOf(format);
    // The outcome is taken before readiness is checked, so showing an ad that is not ready also
    // uses up one entry of the shows queue.
    auto outcome = takeNext(f.shows, f.show);
    if (outcome == MaxShowOutcome::Throw) throw std::runtime_error("the MAX show call failed");
    // Must be read before the flags are cleared below, or no ad would count as ready. The clearing
    // uses the ad up even when its display fails.
    bool wasReady = ready(format, adUnitId);
    auto& unit = units_[{format, adUnitId}];
    unit.loaded = unit.expired = false;
    auto info = infoOf(format, adUnitId);
    if (!wasReady || outcome == MaxShowOutcome::DisplayFail) {
        // Not being ready takes precedence over a scripted display failure, so that case reports
        // kNotReadyCode.
        MaxErrorInfo error = wasReady ? MaxErrorInfo{kDisplayFailCode, "Failed to display"}
                                      : MaxErrorInfo{kNotReadyCode, "Ad not ready"};
        later(0, [format, adUnitId, error, info](MaxSdk& sdk) {
            sdk.events(format).OnAdDisplayFailedEvent.invoke(nullptr, "MAX display failed", adUnitId, error, info);
        });
        return;
    }
    // Set at once, before the displayed event, so a second show in between fails as not ready and
    // a load is ignored.
    unit.onScreen = true;
    bool withInfo = f.revenueWithInfo;
    later(0, [format, adUnitId, info, withInfo](MaxSdk& sdk) {
        auto& events = sdk.events(format);
        events.OnAdDisplayedEvent.invoke(nullptr, "MAX ad displayed", adUnitId, info);
        // The pointer refers to the callback's own copy and is valid only during the event; a
        // listener that needs the data later must copy it.
        events.OnAdRevenuePaidEvent.invoke(nullptr, "MAX revenue paid", adUnitId, withInfo ? &info : nullptr);
    });
    bool reward = format == Format::Rewarded && outcome == MaxShowOutcome::Complete;
    later(f.showSeconds, [format, adUnitId, info, reward](MaxSdk& sdk) {
        auto& events = sdk.events(format);
        // The unit leaves the screen before the events are raised, so a listener of the hidden
        // event can load the next ad immediately; otherwise load would ignore the call.
        sdk.units_[{format, adUnitId}].onScreen = false;
        sdk.lastOnScreen_ = engine::Engine::current().clocks().realTime;
        // The reward precedes the hidden event, so a listener can decide at the close whether the
        // player earned it.
        if (reward) events.OnAdReceivedRewardEvent.invoke(nullptr, "MAX reward", adUnitId, MaxReward{"coins", 1}, info);
        events.OnAdHiddenEvent.invoke(nullptr, "MAX ad hidden", adUnitId, info);
    });
}

// Neither marks the unit as on screen nor clears loaded, so each call pays again while the ad is
// ready. The shows queue is not consulted, and a unit that is not ready raises no event.
void MaxSdk::showInline(Format format, const std::string& adUnitId) {
    record(std::string("show ") + formatName(format) + " " + adUnitId);
    if (!ready(format, adUnitId)) return;
    auto info = infoOf(format, adUnitId);
    bool withInfo = scriptOf(format).revenueWithInfo;
    later(0, [format, adUnitId, info, withInfo](MaxSdk& sdk) {
        sdk.events(format).OnAdRevenuePaidEvent.invoke(nullptr, "MAX revenue paid", adUnitId, withInfo ? &info : nullptr);
    });
}

void MaxSdk::click(Format format, const std::string& adUnitId) {
    auto info = infoOf(format, adUnitId);
    later(0, [format, adUnitId, info](MaxSdk& sdk) {
        sdk.events(format).OnAdClickedEvent.invoke(nullptr, "MAX ad clicked", adUnitId, info);
    });
}

// Counts units of one format; banners and MRECs give 0 because showInline never sets onScreen.
int MaxSdk::showing(Format format) const {
    int n = 0;
    for (const auto& [key, unit] : units_)
        if (key.first == format && unit.onScreen) ++n;
    return n;
}

}  // namespace platform
