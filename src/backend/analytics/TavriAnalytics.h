#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "backend/analytics/AnalyticsTypes.h"
#include "backend/analytics/CounterItem.h"
#include "backend/analytics/EventItem.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Signal.h"

namespace backend {

// Listeners that any thread may connect or disconnect, with the Signal's delivery rules; one
// that throws is logged and the others run.
template <class... Args>
class AnalyticsEvent {
public:
    using Fn = std::function<void(Args...)>;
    engine::Connection connect(Fn fn) { return signal_.connect(std::move(fn)); }
    void clear() { signal_.disconnectAll(); }
    size_t size() const { return signal_.size(); }
    void invoke(const char* name, Args... args) {
        signal_.emitGuarded(
            [name](auto& call) {
                try {
                    call();
                } catch (const std::exception& ex) {
                    engine::logError(std::string("Exception in a listener of ") + name + ": " + ex.what());
                } catch (...) {
                    engine::logError(std::string("Exception in a listener of ") + name);
                }
            },
            args...);
    }

private:
    engine::SharedSignal<Args...> signal_;
};

// The backend's analytics calls: each builds one event and hands it to the shared queue.
class TavriAnalytics {
public:
    static AnalyticsEvent<const std::string&, LevelTrackingStatus> OnMainLevelLog;
    static AnalyticsEvent<const std::string&, const std::string&> OnAdimpressionLog;

    static std::string GetTavriSDKVersion();
    // sdkVersion, the pairs in order, then utcTime; refused for a blank name.
    static void LogEvent(const std::string& eventName, std::vector<Parameter> parameters);
    // 100-ns ticks since 0001-01-01 of a UTC time.
    static int64_t ToTicks(engine::SystemTime utc);
    static engine::SystemTime UtcNow();  // backend-corrected when a client lives

    static void LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, int duration,
                         const std::string& group = "", const std::string& userType = "", const std::string& subGroup = "");
    static void LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus,
                         const std::string& group = "", const std::string& userType = "", const std::string& subGroup = "");
    static void TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority,
                             TaskQuestStatus status, int duration, const std::string& group = "",
                             const std::string& userType = "", const std::string& subGroup = "");
    static void TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority,
                             TaskQuestStatus status, const std::string& group = "", const std::string& userType = "",
                             const std::string& subGroup = "");
    static void AdImpressionLog(const std::string& targetLevel, const std::string& adPlatform, const std::string& adSource,
                                const std::string& adType, const std::string& adUnitId, const std::string& placement,
                                const std::string& group, const std::string& userType, double value,
                                const std::string& subGroup = "");
    static void AdImpressionLog(const std::string& targetLevel, AdPlatform adPlatform, const std::string& adSource,
                                const std::string& adType, const std::string& adUnitId, const std::string& placement,
                                const std::string& group, const std::string& userType, double value,
                                const std::string& subGroup = "");
    static void AdsLog(const std::string& targetLevel, AdType adType, const std::string& adWhere, const std::string& group,
                       const std::string& userType, AdActionType actionType, const std::string& subGroup = "");
    static void ResourceLog(const std::string& targetLevel, FlowType flowType, const std::string& currency,
                            const std::string& source, const std::string& sourceDetail, int64_t amount,
                            const std::string& group = "", const std::string& userType = "", const std::string& subGroup = "");
    static void FunnelLog(const std::string& funnelName, int priority, const std::string& actionName,
                          const std::string& group = "", const std::string& subGroup = "", const std::string& userType = "");
    static void CounterLog(const std::vector<CounterItem>& counters, const std::string& counterType,
                           const std::string& group = "", const std::string& subGroup = "", const std::string& userType = "",
                           const std::string& mainLevel = "");
    static void TimePlayRealTimeLog(float timePlay);
    static void LogUserData(const std::string& label, const std::string& jsonContent);
    // The session-time report: ends the session; kept until the backend takes it.
    static void SessionTimeLog(bool isNewUser);
};

}  // namespace backend
