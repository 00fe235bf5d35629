#pragma once
#include "engine/util/CallRecord.h"
#include <cstdint>
#include <functional>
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

// A paid event's value: micros of the currency.
struct AdValue {
    int64_t Value = 0;
    std::string CurrencyCode = "USD";
};

struct AdError {
    int code = 0;
    std::string message;
    std::string GetMessage() const { return message; }
};

struct AdmobReward {
    std::string Type = "coins";
    double Amount = 1;
};

// The network that served an ad; asking its name can throw when scripted so.
struct AdapterResponseInfo {
    std::string adSourceName;
    bool throwsOnName = false;
    std::string AdSourceName() const;
};

struct ResponseInfo {
    std::string responseId;
    std::unique_ptr<AdapterResponseInfo> loadedAdapter;  // null: no adapter entry
    const AdapterResponseInfo* GetLoadedAdapterResponseInfo() const { return loadedAdapter.get(); }
    std::string ToString() const;
};

struct InitializationStatus {
    std::map<std::string, std::string> adapterStatusMap;  // adapter -> "Ready"
};

// A banner view (Banner) is not full-screen: shown, it pays one impression per show (each refresh)
// and stays until destroyed; it never counts as an ad on screen.
enum class AdmobFormat { Rewarded, Interstitial, AppOpen, Banner, RewardedInterstitial };
const char* ToString(AdmobFormat format);

// How a load answers: an ad, an error, a call with neither, or no call ever.
enum class AdmobLoadOutcome { Fill, Fail, Neither, NoAnswer };
// How a show goes: opened, paid, impression, (rewarded: the reward), closed; closed without the
// reward; a full-screen failure; a show call that throws.
enum class AdmobShowOutcome { Complete, NoReward, DisplayFail, Throw };
// What the response information of a loaded ad holds.
enum class AdmobAdapterInfo { Present, Missing, Throws, NoResponse };

struct AdmobFormatScript {
    AdmobLoadOutcome load = AdmobLoadOutcome::Fill;
    std::vector<AdmobLoadOutcome> loads;  // taken first, one per load
    double loadDelay = 0.5;               // real time
    double expireSeconds = -1;            // real time after the load; negative: never expires
    AdmobShowOutcome show = AdmobShowOutcome::Complete;
    std::vector<AdmobShowOutcome> shows;  // taken first, one per show
    double showSeconds = 1.0;             // real time an ad stays on screen
    int64_t revenueMicros = 12500;
    AdmobAdapterInfo adapter = AdmobAdapterInfo::Present;
    std::string adSource = "AdMob Network";
};

class MobileAds;

// One loaded ad of any format. Callbacks come later on the main thread. Once shown, or once
// expired, it cannot be shown again; destroying it while on screen ends its show without events.
class AdmobAd : public std::enable_shared_from_this<AdmobAd> {
public:
    AdmobAd(MobileAds& sdk, AdmobFormat format, std::string unitId, uint64_t serial);
    ~AdmobAd();

    AdmobFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    uint64_t serial() const { return serial_; }
    bool CanShowAd() const;
    // Throws std::runtime_error when the script says the call throws. Rewarded ads call
    // onEarned on the reward.
    void Show(std::function<void(const AdmobReward&)> onEarned = {});
    void Destroy();
    bool destroyed() const { return destroyed_; }
    bool fullScreen() const { return format_ != AdmobFormat::Banner; }
    bool onScreen() const { return onScreen_; }
    // Null when scripted to have no response information.
    const ResponseInfo* GetResponseInfo() const { return response_.get(); }

    engine::Listeners<const AdValue&> OnAdPaid;
    engine::Listeners<> OnAdClicked;
    engine::Listeners<> OnAdImpressionRecorded;
    engine::Listeners<> OnAdFullScreenContentOpened;
    engine::Listeners<> OnAdFullScreenContentClosed;
    engine::Listeners<const AdError&> OnAdFullScreenContentFailed;

private:
    friend class MobileAds;
    MobileAds* sdk_;
    AdmobFormat format_;
    std::string unitId_;
    uint64_t serial_;
    double expiresAt_ = -1;  // real time; negative: never
    bool shown_ = false, onScreen_ = false, destroyed_ = false;
    std::unique_ptr<ResponseInfo> response_;
};

using AdmobAdPtr = std::shared_ptr<AdmobAd>;
// A load's answer: the ad or null, the error or null.
using AdmobLoadDone = std::function<void(AdmobAdPtr ad, const AdError* error)>;

// Stand-in of the mobile ads SDK of the AdMob network: start with a status, loads of rewarded,
// interstitial, app-open, rewarded-interstitial ads and banner views per unit, their shows and events, and the app-state notifier fed
// by the engine's pause hooks. Its consent form is ConsentPlatform's, whose script the "admob"
// section may carry under "consent". Every call is recorded.
class MobileAds {
public:
    explicit MobileAds(engine::Engine& engine);
    ~MobileAds();
    static MobileAds& get();

    // Script: {"initialize": true, "initDelay": s, "rewarded"|"interstitial"|"appOpen"|"banner"|
    // "rewardedInterstitial": {"load":
    // "fill"|"fail"|"neither"|"noAnswer", "loads": [...], "loadDelay", "expireSeconds", "show":
    // "complete"|"noReward"|"displayFail"|"throw", "shows": [...], "showSeconds", "revenueMicros",
    // "adapter": "present"|"missing"|"throws"|"noResponse", "adSource"}, "consent": {...}}.
    // Throws on a bad value.
    void applyScript(const nlohmann::json& section);
    bool& initializeAnswers() { return initialize_; }
    double& initDelay() { return initDelay_; }
    AdmobFormatScript& script(AdmobFormat format);

    void Initialize(std::function<void(const InitializationStatus&)> done);
    void SetRaiseAdEventsOnMainThread(bool on) { raiseOnMainThread_ = on; record("raiseAdEventsOnMainThread"); }
    bool raiseAdEventsOnMainThread() const { return raiseOnMainThread_; }
    void Load(AdmobFormat format, const std::string& unitId, AdmobLoadDone done);

    // The player taps the ad on screen (tests).
    void click(AdmobFormat format, const std::string& unitId);
    // Ads of any format on screen now, and the real time the last one left the screen (negative: never shown).
    int adsOnScreen() const;
    double lastOnScreenRealTime() const { return lastOnScreen_; }
    const std::vector<std::string>& calls() const { return calls_.items(); }
    int loadsOf(AdmobFormat format) const;

    // Foreground and background of the app, from the engine's pause hooks.
    enum class AppState { Foreground, Background };
    engine::Listeners<AppState> AppStateChanged;

private:
    friend class AdmobAd;
    void later(double seconds, std::function<void(MobileAds&)> fn);
    void record(const std::string& call) { calls_.push_back(call); }
    void showAd(AdmobAd& ad, std::function<void(const AdmobReward&)> onEarned);
    void showBanner(AdmobAd& ad);
    void forget(AdmobAd& ad);
    std::unique_ptr<ResponseInfo> responseOf(const AdmobFormatScript& f, uint64_t serial) const;

    engine::Engine& engine_;
    bool initialize_ = true;
    double initDelay_ = 0.1;
    bool initialized_ = false;
    bool raiseOnMainThread_ = false;
    AdmobFormatScript rewarded_, interstitial_, appOpen_, banner_, rewardedInterstitial_;
    std::vector<AdmobAd*> live_;
    double lastOnScreen_ = -1;
    uint64_t nextSerial_ = 1;
    engine::CallRecord<std::string> calls_;
    engine::Connection pauseListener_;
    std::shared_ptr<MobileAds*> self_;
};

const char* ToString(MobileAds::AppState state);

}  // namespace platform
