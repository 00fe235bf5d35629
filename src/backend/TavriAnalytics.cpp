/*
 * Builds named analytics events and puts them in the shared EventQueue. The typed log methods
 * arrange their arguments as parameters and pass them to LogEvent, which adds the SDK version and
 * the time and enqueues the item. Overloads without a duration first consult the level or task
 * timers, then call the overload that takes one. SessionTimeLog is the exception: it gives a query
 * string to the running pipeline and queues no event.
 */
#include "backend/TavriAnalytics.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <limits>

#include "backend/Constants.h"
#include "backend/EventQueue.h"
#include "backend/TavriClient.h"
#include "backend/TavriEventPipeline.h"
#include "backend/TavriLevelDuration.h"
#include "backend/TavriSessionTime.h"
#include "backend/TavriTaskQuestDuration.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace backend {

// Static, so one set of listeners serves the process. LevelLog and AdImpressionLog call them
// before their event is queued.
AnalyticsEvent<const std::string&, LevelTrackingStatus> TavriAnalytics::OnMainLevelLog;
AnalyticsEvent<const std::string&, const std::string&> TavriAnalytics::OnAdimpressionLog;

namespace {
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr size_t kAddedParameters = 4;  // sdkVersion, utcTime, and installChannel and uaCampaign at paging

bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

std::string TavriAnalytics::GetTavriSDKVersion() { return Constants::SdkVersion; }

int64_t TavriAnalytics::ToTicks(engine::SystemTime utc) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(utc.time_since_epoch()).count();
    // Nanoseconds become ticks of 100 ns, counted from the year 1 and not from 1970. One second
    // after the Unix epoch gives 10000000 + 621355968000000000 = 621355968010000000.
    return ns / 100 + kUnixEpochTicks;
}

engine::SystemTime TavriAnalytics::UtcNow() {
    // Sources are tried from best to last resort: the pipeline's server time, the client's, the
    // engine's wall clock and, with no engine running, the system clock. An empty answer from the
    // pipeline moves on to the next.
    if (auto* p = TavriEventPipeline::TryInstance())
        if (p->Link().serverUtcNow)
            if (auto t = p->Link().serverUtcNow()) return *t;
    if (auto* client = TavriClient::GetInstance()) return client->GetServerUtcTime();
    if (engine::Engine::tryCurrent()) return engine::Time::wall().utcNow();
    return engine::SystemWallClock().utcNow();
}

void TavriAnalytics::LogEvent(const std::string& eventName, std::vector<Parameter> parameters) {
    if (blank(eventName)) {
        engine::logError("eventName is null or empty!!");
        return;
    }
    EventItem item(eventName);
    // Dereferences the list at once, so it relies on the EventItem constructor having created it.
    item.parameters->reserve(parameters.size() + kAddedParameters);
    // Order matters, as AddParameter replaces an earlier entry of the same name. A caller's own
    // sdkVersion wins over this one, while a caller's utcTime loses to the one added last.
    item.AddParameter(Parameter("sdkVersion", GetTavriSDKVersion()));
    for (auto& p : parameters) {
        if (!p.name || p.name->empty()) {
            engine::logError("Parameter name is null or empty!!");
            // Only the nameless parameter is dropped; the event still goes out with the rest.
            continue;
        }
        item.AddParameter(std::move(p));
    }
    // The time is that of the call, not of the later sending, so an event that waits in the queue
    // keeps its moment.
    item.AddParameter(Parameter("utcTime", ToTicks(UtcNow())));
    EventQueue::Shared().Enqueue(std::move(item));
}

void TavriAnalytics::LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, int duration,
                              const std::string& group, const std::string& userType, const std::string& subGroup) {
    OnMainLevelLog.invoke("OnMainLevelLog", currentLevel, levelStatus);
    LogEvent("level_log", {{"currentLevel", currentLevel}, {"levelStatus", ToName(levelStatus)},
                           {"duration", static_cast<int64_t>(duration)}, {"group", group}, {"subGroup", subGroup},
                           {"userType", userType}});
}

void TavriAnalytics::LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, const std::string& group,
                              const std::string& userType, const std::string& subGroup) {
    int duration = 0;
    // A start has nothing to measure and reports 0. Any other status ends the level's timer and
    // reports what it gives.
    if (levelStatus == LevelTrackingStatus::start) TavriLevelDuration::StartLevel(currentLevel);
    else duration = TavriLevelDuration::EndLevel(currentLevel);
    LevelLog(currentLevel, levelStatus, duration, group, userType, subGroup);
}

void TavriAnalytics::TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority,
                                  TaskQuestStatus status, int duration, const std::string& group,
                                  const std::string& userType, const std::string& subGroup) {
    if (blank(taskName)) {
        engine::logError("taskName is null or empty!!");
        return;
    }
    LogEvent("task_quest_log", {{"targetLevel", targetLevel}, {"taskName", taskName},
                                {"taskPriority", static_cast<int64_t>(taskPriority)}, {"status", ToName(status)},
                                {"duration", static_cast<int64_t>(duration)}, {"group", group}, {"subGroup", subGroup},
                                {"userType", userType}});
}

void TavriAnalytics::TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority,
                                  TaskQuestStatus status, const std::string& group, const std::string& userType,
                                  const std::string& subGroup) {
    // Checked here as well as in the overload called below, because the timers would otherwise be
    // touched for a task without a name.
    if (blank(taskName)) {
        engine::logError("taskName is null or empty!!");
        return;
    }
    int duration = 0;
    if (status == TaskQuestStatus::start) {
        TavriTaskQuestDuration::StartTask(taskName);
    } else {
        duration = TavriTaskQuestDuration::GetTaskDuration(taskName);
        // Only done removes the timer. Other statuses read the duration so far and leave the task
        // in place, so a later report can still measure it.
        if (status == TaskQuestStatus::done) TavriTaskQuestDuration::RemoveTask(taskName);
    }
    TaskQuestLog(targetLevel, taskName, taskPriority, status, duration, group, userType, subGroup);
}

void TavriAnalytics::AdImpressionLog(const std::string& targetLevel, const std::string& adPlatform,
                                     const std::string& adSource, const std::string& adType, const std::string& adUnitId,
                                     const std::string& placement, const std::string& group, const std::string& userType,
                                     double value, const std::string& subGroup) {
    OnAdimpressionLog.invoke("OnAdimpressionLog", targetLevel, adType);
    LogEvent("ad_impression_log", {{"targetLevel", targetLevel}, {"adPlatform", adPlatform}, {"adSource", adSource},
                                   {"adType", adType}, {"value", value}, {"group", group}, {"subGroup", subGroup},
                                   {"userType", userType}, {"adUnitId", adUnitId}, {"placement", placement}});
}

void TavriAnalytics::AdImpressionLog(const std::string& targetLevel, AdPlatform adPlatform, const std::string& adSource,
                                     const std::string& adType, const std::string& adUnitId, const std::string& placement,
                                     const std::string& group, const std::string& userType, double value,
                                     const std::string& subGroup) {
    // Passes the platform on by name. The listeners are called by the other overload alone, so
    // they hear of the impression once.
    AdImpressionLog(targetLevel, ToName(adPlatform), adSource, adType, adUnitId, placement, group, userType, value, subGroup);
}

void TavriAnalytics::AdsLog(const std::string& targetLevel, AdType adType, const std::string& adWhere,
                            const std::string& group, const std::string& userType, AdActionType actionType,
                            const std::string& subGroup) {
    // The ad type and the action go out as numbers here, whereas level_log and task_quest_log send
    // their status by name.
    LogEvent("ads_log", {{"targetLevel", targetLevel}, {"adType", ToNumber(adType)}, {"adWhere", adWhere},
                         {"group", group}, {"subGroup", subGroup}, {"userType", userType},
                         {"actionType", ToNumber(actionType)}});
}

void TavriAnalytics::ResourceLog(const std::string& targetLevel, FlowType flowType, const std::string& currency,
                                 const std::string& source, const std::string& sourceDetail, int64_t amount,
                                 const std::string& group, const std::string& userType, const std::string& subGroup) {
    LogEvent("resource_log", {{"targetLevel", targetLevel}, {"flowType", ToNumber(flowType)}, {"currency", currency},
                              {"source", source}, {"sourceDetail", sourceDetail}, {"amount", amount}, {"group", group},
                              {"subGroup", subGroup}, {"userType", userType}});
}

void TavriAnalytics::FunnelLog(const std::string& funnelName, int priority, const std::string& actionName,
                               const std::string& group, const std::string& subGroup, const std::string& userType) {
    LogEvent("funnel_log", {{"funnelName", funnelName}, {"actionName", actionName},
                            {"priority", static_cast<int64_t>(priority)}, {"group", group}, {"subGroup", subGroup},
                            {"userType", userType}});
}

void TavriAnalytics::CounterLog(const std::vector<CounterItem>& counters, const std::string& counterType,
                                const std::string& group, const std::string& subGroup, const std::string& userType,
                                const std::string& mainLevel) {
    std::vector<Parameter> pairs{{"counterType", counterType}, {"group", group}, {"subGroup", subGroup},
                                 {"userType", userType}, {"mainLevel", mainLevel}};
    // A list instead of a map keeps the counters in the order they first appear. Coin 2, gem 1,
    // coin 3 becomes coin 5, gem 1. The sums are needed because LogEvent keeps just the last
    // parameter of a name.
    std::vector<std::pair<std::string, int64_t>> sums;
    for (const auto& c : counters) {
        auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == c.paramterName; });
        if (it == sums.end()) sums.emplace_back(c.paramterName, c.value);
        else it->second += c.value;
    }
    // Added after the fixed fields, so a counter called group would take the place of that field
    // in LogEvent.
    for (const auto& [name, sum] : sums) pairs.emplace_back(name, sum);
    LogEvent("counter_log", pairs);
}

void TavriAnalytics::TimePlayRealTimeLog(float timePlay) {
    // Whole seconds only: 59.9 is reported as 59, and 0.9 is not reported.
    double t = std::trunc(static_cast<double>(timePlay));
    // Written as a negation so that NaN, for which every comparison is false, is turned away too.
    if (!(t >= 1)) return;
    // Converting a double beyond the int range is undefined, so large values are cut to the
    // maximum before the cast.
    int seconds = t > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(t);
    engine::log("TimePlayRealTimeLog: " + std::to_string(seconds));
    LogEvent("time_play_realtime_log", {{"duration", static_cast<int64_t>(seconds)}});
}

void TavriAnalytics::LogUserData(const std::string& label, const std::string& jsonContent) {
    if (label.empty()) {
        engine::logError("the label is Null or Empty");
        return;
    }
    if (jsonContent.empty()) {
        engine::logError("the jsonContent is Null or Empty");
        return;
    }
    // The content travels as plain text; it is not parsed or checked as JSON here.
    LogEvent("user_data_log", {{"label", label}, {"content", jsonContent}});
}

void TavriAnalytics::SessionTimeLog(bool isNewUser) {
    int seconds = TavriSessionTime::GetDuration();
    auto* pipeline = TavriEventPipeline::TryInstance();
    // Without a pipeline nothing could carry the query, and a session of zero seconds is not
    // reported.
    if (seconds <= 0 || !pipeline) return;
    bool first = TavriSessionTime::IsFirstSessionTime();
    // The flag is True only for a new user's first session. For 90 seconds that gives
    // ?duration=90&isFirstSessionTime=True.
    std::string query = "?duration=" + std::to_string(seconds) + "&isFirstSessionTime=" + ((isNewUser && first) ? "True" : "False");
    pipeline->QueueSessionTime(query);
}

}  // namespace backend
