#pragma once
#include <string>

#include "backend/analytics/AnalyticsTypes.h"
#include "platform/max/MaxSdk.h"

namespace game {

struct MaxConfig;

// What the MAX unit controllers say and count for one format: rewarded ads ("Reward") or
// interstitials ("Inter"). Both formats run the same steps with these texts.
struct MaxAdFormat {
    platform::MaxSdk::Format sdkFormat;
    backend::AdType adType;
    const char* word;         // "Reward" or "Inter"
    const char* logPrefix;    // "MaxSdk - Reward - "
    const char* notReadyLog;  // the show-without-a-ready-unit line
    const char* firstLoad;
    const char* firstShow;
    const char* firstShowSuccess;
    const char* loadNoUnit;
    const char* loadTimeout;
    const char* unitDisabled;
    const char* showNotReady;
    const char* showException;
    const char* displayFailed;
    const char* stateInconsistent;
    const char* loadInvokeName;  // the delayed call by name that loads again
    void (*triggerStartLoad)(const std::string&);
    void (*triggerLoaded)(const std::string&);
    void (*triggerLoadFail)(const std::string&);
    void (*triggerStartShow)(const std::string&);

    int retryMax(const MaxConfig& config) const;
    int timeoutSeconds(const MaxConfig& config) const;
    std::string log(const std::string& what) const { return std::string(logPrefix) + what; }
    std::string log(const char* what, const std::string& id) const { return log(std::string(what) + "(" + id + ")"); }

    static const MaxAdFormat& Rewarded();
    static const MaxAdFormat& Interstitial();
};

}  // namespace game
