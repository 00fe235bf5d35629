#pragma once
#include "engine/util/CallRecord.h"
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Listeners.h"

namespace engine {
class Engine;
}

namespace platform {

// What the network tells of one ad.
struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "REWARDED", "INTER", "APPOPEN", "BANNER" or "MREC"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    double revenue = 0;
};

struct MaxErrorInfo {
    int code = 0;
    std::string message;
};

struct MaxReward {
    std::string label;
    int amount = 0;
};

struct MaxSdkConfiguration {
    std::string countryCode;
};

// How the stand-in network answers a load: an ad after the delay, a failure after the delay,
// no answer ever, or an ad that reports loaded but has expired (never ready).
enum class MaxLoadOutcome { Fill, Fail, NoAnswer, Expired };
// How a show goes: shown and paid (rewarded ads: the reward before the close), shown and closed
// without the reward, a display failure, or a show call that throws.
enum class MaxShowOutcome { Complete, NoReward, DisplayFail, Throw };

struct MaxFormatScript {
    MaxLoadOutcome load = MaxLoadOutcome::Fill;
    std::vector<MaxLoadOutcome> loads;  // taken first, one per load
    double loadDelay = 0.5;             // real time
    MaxShowOutcome show = MaxShowOutcome::Complete;
    std::vector<MaxShowOutcome> shows;  // taken first, one per show
    double showSeconds = 1.0;           // real time an ad stays on screen
    double revenue = 0.0125;
    bool revenueWithInfo = true;        // the paid event carries the ad information
    std::string network = "AppLovin";
};

struct MaxScript {
    bool initialize = true;  // false: the SDK never reports initialised
    double initDelay = 0.1;
    std::string countryCode = "US";
    MaxFormatScript rewarded, interstitial, appOpen, banner, mrec;
};

// Stand-in of the MAX mediation SDK: initialisation, load, readiness and show per unit and
// format. Every callback comes later on the main thread, never inside the call. Calls are recorded.
// Banners and MRECs are not full-screen: a loaded one shown pays one impression per show (each
// refresh) and stays loaded; they have no displayed, hidden or display-failure events.
class MaxSdk {
public:
    enum class Format { Rewarded, Interstitial, AppOpen, Banner, MRec };

    // The callbacks of one format, every unit.
    struct Events {
        engine::Listeners<const std::string&, const MaxAdInfo&> OnAdLoadedEvent;
        engine::Listeners<const std::string&, const MaxErrorInfo&> OnAdLoadFailedEvent;
        engine::Listeners<const std::string&, const MaxAdInfo&> OnAdDisplayedEvent;
        engine::Listeners<const std::string&, const MaxAdInfo&> OnAdClickedEvent;
        engine::Listeners<const std::string&, const MaxAdInfo*> OnAdRevenuePaidEvent;  // null: no ad information
        engine::Listeners<const std::string&, const MaxAdInfo&> OnAdHiddenEvent;
        engine::Listeners<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> OnAdDisplayFailedEvent;
        engine::Listeners<const std::string&, const MaxReward&, const MaxAdInfo&> OnAdReceivedRewardEvent;
    };

    static constexpr const char* kSdkVersion = "13.0.0-standin";

    explicit MaxSdk(engine::Engine&);
    ~MaxSdk();
    static MaxSdk& get();

    MaxScript& script() { return script_; }
    // A device profile's "max" section: {"initialize", "initDelay", "countryCode",
    // "rewarded": {...}, "interstitial": {...}, "appOpen": {...}, "banner": {...}, "mrec": {...}}; a format takes "load" (fill|fail|noAnswer|expired),
    // "loads" (a list of those), "loadDelay", "show" (complete|noReward|displayFail|throw),
    // "shows", "showSeconds", "revenue", "revenueWithInfo", "network". Throws on a bad value.
    void applyScript(const nlohmann::json& section);

    engine::Listeners<const MaxSdkConfiguration&> OnSdkInitializedEvent;
    Events Rewarded, Interstitial, AppOpen, Banner, MRec;
    Events& events(Format format);

    void initializeSdk();
    bool isInitialized() const { return initialized_; }
    const MaxSdkConfiguration& configuration() const { return configuration_; }
    void setUserId(const std::string& userId);
    const std::string& userId() const { return userId_; }

    void loadRewardedAd(const std::string& adUnitId) { load(Format::Rewarded, adUnitId); }
    bool isRewardedAdReady(const std::string& adUnitId) const { return ready(Format::Rewarded, adUnitId); }
    void loadAppOpenAd(const std::string& adUnitId) { load(Format::AppOpen, adUnitId); }
    bool isAppOpenAdReady(const std::string& adUnitId) const { return ready(Format::AppOpen, adUnitId); }
    void showAppOpenAd(const std::string& adUnitId) { show(Format::AppOpen, adUnitId); }

    void load(Format format, const std::string& adUnitId);
    bool ready(Format format, const std::string& adUnitId) const;
    // Throws std::runtime_error when the script says the show call throws.
    void show(Format format, const std::string& adUnitId);
    // The player taps the ad on screen (tests).
    void click(Format format, const std::string& adUnitId);

    const std::vector<std::string>& calls() const { return calls_.items(); }
    // Ads of that format on screen now, and the real time the last ad of any format left the
    // screen (negative: none yet).
    int showing(Format format) const;
    double lastOnScreenRealTime() const { return lastOnScreen_; }

private:
    struct Unit {
        bool loading = false;
        bool loaded = false;
        bool expired = false;
        bool onScreen = false;
        uint64_t attempt = 0;
    };
    using Key = std::pair<Format, std::string>;
    MaxFormatScript& scriptOf(Format format);
    void showInline(Format format, const std::string& adUnitId);
    MaxAdInfo infoOf(Format format, const std::string& adUnitId);
    void later(double seconds, std::function<void(MaxSdk&)> fn);
    void record(const std::string& call) { calls_.push_back(call); }

    MaxScript script_;
    bool initialized_ = false;
    MaxSdkConfiguration configuration_;
    std::string userId_;
    std::map<Key, Unit> units_;
    engine::CallRecord<std::string> calls_;
    double lastOnScreen_ = -1;
    std::shared_ptr<MaxSdk*> self_;
};

}  // namespace platform
