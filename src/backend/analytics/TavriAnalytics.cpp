/*
 * Turns calls from the game into named events with text pairs and puts them on the shared
 * EventQueue. The fixed-shape calls go through logFields, which formats borrowed values straight
 * into the event, while LogEvent takes ready-made parameters and also serves CounterLog. Both
 * refuse a blank event name, put sdkVersion first and add utcTime after the caller's pairs. The
 * level and task calls without a duration consult the timers and then hand over to the overload
 * that takes one. Session time goes around the queue, as a query string given to the pipeline.
 */
#include "backend/analytics/TavriAnalytics.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

#include "backend/config/Constants.h"
#include "backend/analytics/EventQueue.h"
#include "backend/TavriClient.h"
#include "backend/analytics/TavriEventPipeline.h"
#include "backend/timers/TavriLevelDuration.h"
#include "backend/timers/TavriSessionTime.h"
#include "backend/timers/TavriTaskQuestDuration.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace backend {

// Both are raised before the matching event is built and queued, so listeners run first, on the
// caller's thread.
AnalyticsEvent<const std::string&, LevelTrackingStatus> TavriAnalytics::OnMainLevelLog;
AnalyticsEvent<const std::string&, const std::string&> TavriAnalytics::OnAdimpressionLog;

namespace {
// The tick value of the Unix epoch itself; ToTicks adds the 100-nanosecond units passed since
// then.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr size_t kAddedParameters = 4;  // sdkVersion, utcTime, and installChannel and uaCampaign at paging

// An empty string counts as blank, since all_of is true for an empty range. The unsigned char
// parameter matters because isspace is undefined for negative values.
bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// The names an event being built holds, as one bit of a small hash each: a name whose bit is
// clear is not in the event, so it is appended without a search.
class NameBits {
public:
    // False is certain; true may only mean that another name shares the bit, so the caller then
    // has to take the searching way.
    bool MayHold(std::string_view name) const { return (bits_ & Bit(name)) != 0; }
    void Add(std::string_view name) { bits_ |= Bit(name); }

private:
    static constexpr unsigned kBits = 64;
    // Weights that spread names of one length over the bits by their first and last letters.
    static constexpr size_t kLengthWeight = 31, kFirstLetterWeight = 7;
    // For "group" this gives 5 * 31 + 103 * 7 + 112 = 988, and 988 % 64 is bit 28; "subGroup"
    // gives 1165 and bit 13. Names equal in length, first and last letter always share a bit,
    // which costs a search but no correctness.
    static uint64_t Bit(std::string_view name) {
        size_t h = name.size();
        if (!name.empty())
            h = h * kLengthWeight + static_cast<unsigned char>(name.front()) * kFirstLetterWeight +
                static_cast<unsigned char>(name.back());
        return uint64_t{1} << (h % kBits);
    }
    uint64_t bits_ = 0;
};

// One pair of an analytics call: a name the call spells and its value, formatted as the pair
// joins the event, so that nothing is copied on the way.
class Field {
public:
    // Name and text are borrowed, not copied, so a Field must not outlive the strings of the call.
    // Temporaries in a logFields argument list last until that call returns.
    Field(std::string_view name, std::string_view text) : name_(name), text_(text) {}
    Field(std::string_view name, int64_t whole) : name_(name), kind_(Kind::Whole), whole_(whole) {}
    // Without this overload an int would convert equally well to int64_t and double, and the call
    // would be ambiguous.
    Field(std::string_view name, int whole) : Field(name, static_cast<int64_t>(whole)) {}
    Field(std::string_view name, double real) : name_(name), kind_(Kind::Real), real_(real) {}

    std::string_view Name() const { return name_; }
    std::string Text() const {
        switch (kind_) {
            case Kind::Whole: return std::to_string(whole_);
            case Kind::Real: return Parameter::FormatDouble(real_);
            case Kind::Text: break;
        }
        return std::string(text_);
    }
    // isNew may be true only when the name is surely not in the item, as that branch does no
    // search. Text is passed on as a view; numbers are formatted first.
    void AddTo(EventItem& item, bool isNew) const {
        if (kind_ == Kind::Text) {
            if (isNew) item.AddNewParameter(name_, text_);
            else item.AddParameter(name_, text_);
        } else {
            if (isNew) item.AddNewParameter(name_, Text());
            else item.AddParameter(name_, Text());
        }
    }

private:
    // The kind tells which one of text_, whole_ and real_ holds the value; the other two keep
    // their defaults.
    enum class Kind { Text, Whole, Real };
    std::string_view name_;
    std::string_view text_;
    Kind kind_ = Kind::Text;
    int64_t whole_ = 0;
    double real_ = 0;
};

constexpr std::string_view kSdkVersionName = "sdkVersion";
constexpr std::string_view kUtcTimeName = "utcTime";

std::string utcTicks() { return std::to_string(TavriAnalytics::ToTicks(TavriAnalytics::UtcNow())); }

// False, with the error logged, for a blank event name.
bool namedEvent(std::string_view eventName) {
    if (!blank(eventName)) return true;
    engine::logError("eventName is null or empty!!");
    return false;
}

// An event of sdkVersion, room for its pairs to follow.
EventItem startEvent(std::string_view eventName, size_t pairs) {
    EventItem item{std::string(eventName)};
    // Room for the caller's pairs and the added ones is taken at once, so that the list need not
    // grow while it fills.
    item.parameters->reserve(pairs + kAddedParameters);
    item.AddNewParameter(kSdkVersionName, std::string_view(Constants::SdkVersion));
    return item;
}

// Each name is tested against the bits before its own bit is added, so a name repeated within the
// call takes the searching branch. A pair without a name is logged and left out, and the rest of
// the event still goes.
void logFields(std::string_view eventName, std::initializer_list<Field> fields) {
    if (!namedEvent(eventName)) return;
    EventItem item = startEvent(eventName, fields.size());
    NameBits names;
    names.Add(kSdkVersionName);
    for (const auto& f : fields) {
        if (f.Name().empty()) {
            engine::logError("Parameter name is null or empty!!");
            continue;
        }
        f.AddTo(item, !names.MayHold(f.Name()));
        names.Add(f.Name());
    }
    // A caller's pair may be named utcTime or share its bit, so the same test decides here. The
    // time is that of building the event, not of sending it.
    if (names.MayHold(kUtcTimeName)) item.AddParameter(kUtcTimeName, utcTicks());
    else item.AddNewParameter(kUtcTimeName, utcTicks());
    EventQueue::Shared().Enqueue(std::move(item));
}
}  // namespace

std::string TavriAnalytics::GetTavriSDKVersion() { return Constants::SdkVersion; }

// One second after the epoch is 1000000000 ns, or 10000000 ticks, giving 621355968010000000. The
// division drops what is below 100 ns.
int64_t TavriAnalytics::ToTicks(engine::SystemTime utc) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(utc.time_since_epoch()).count();
    return ns / 100 + kUnixEpochTicks;
}

// Sources are tried in order: the pipeline's server time, which may be unset or give no value,
// then the client's, then the current engine's wall clock. The system clock comes last, so a time
// is returned even with no engine running.
engine::SystemTime TavriAnalytics::UtcNow() {
    if (auto* p = TavriEventPipeline::TryInstance())
        if (p->Link().serverUtcNow)
            if (auto t = p->Link().serverUtcNow()) return *t;
    if (auto* client = TavriClient::GetInstance()) return client->GetServerUtcTime();
    if (engine::Engine::tryCurrent()) return engine::Time::wall().utcNow();
    return engine::SystemWallClock().utcNow();
}

void TavriAnalytics::LogEvent(const std::string& eventName, std::vector<Parameter> parameters) {
    if (!namedEvent(eventName)) return;
    EventItem item = startEvent(eventName, parameters.size());
    for (auto& p : parameters) {
        // The name can be absent as well as empty, so it is tested before it is read. Only this
        // pair is dropped.
        if (!p.name || p.name->empty()) {
            engine::logError("Parameter name is null or empty!!");
            continue;
        }
        item.AddParameter(std::move(p));
    }
    // Added without assuming the name is new, since the caller's list may already hold a utcTime.
    item.AddParameter(kUtcTimeName, utcTicks());
    EventQueue::Shared().Enqueue(std::move(item));
}

// The call takes userType before subGroup, while the event lists subGroup first. All are strings,
// so a swapped pair would compile unnoticed.
void TavriAnalytics::LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, int duration,
                              const std::string& group, const std::string& userType, const std::string& subGroup) {
    OnMainLevelLog.invoke("OnMainLevelLog", currentLevel, levelStatus);
    logFields("level_log", {{"currentLevel", currentLevel}, {"levelStatus", ToName(levelStatus)},
                           {"duration", duration}, {"group", group}, {"subGroup", subGroup},
                           {"userType", userType}});
}

void TavriAnalytics::LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, const std::string& group,
                              const std::string& userType, const std::string& subGroup) {
    int duration = 0;
    // A start sets the timer going and reports 0; every other status ends the level and reports
    // what EndLevel returns.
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
    logFields("task_quest_log", {{"targetLevel", targetLevel}, {"taskName", taskName},
                                {"taskPriority", taskPriority}, {"status", ToName(status)},
                                {"duration", duration}, {"group", group}, {"subGroup", subGroup},
                                {"userType", userType}});
}

void TavriAnalytics::TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority,
                                  TaskQuestStatus status, const std::string& group, const std::string& userType,
                                  const std::string& subGroup) {
    // Checked here as well as in the overload called below, so that a blank name never reaches the
    // timers.
    if (blank(taskName)) {
        engine::logError("taskName is null or empty!!");
        return;
    }
    int duration = 0;
    if (status == TaskQuestStatus::start) {
        TavriTaskQuestDuration::StartTask(taskName);
    } else {
        // The duration is read before the timer is removed. Only done removes it, so another
        // status in between leaves it for a later call.
        duration = TavriTaskQuestDuration::GetTaskDuration(taskName);
        if (status == TaskQuestStatus::done) TavriTaskQuestDuration::RemoveTask(taskName);
    }
    TaskQuestLog(targetLevel, taskName, taskPriority, status, duration, group, userType, subGroup);
}

void TavriAnalytics::AdImpressionLog(const std::string& targetLevel, const std::string& adPlatform,
                                     const std::string& adSource, const std::string& adType, const std::string& adUnitId,
                                     const std::string& placement, const std::string& group, const std::string& userType,
                                     double value, const std::string& subGroup) {
    OnAdimpressionLog.invoke("OnAdimpressionLog", targetLevel, adType);
    logFields("ad_impression_log", {{"targetLevel", targetLevel}, {"adPlatform", adPlatform}, {"adSource", adSource},
                                   {"adType", adType}, {"value", value}, {"group", group}, {"subGroup", subGroup},
                                   {"userType", userType}, {"adUnitId", adUnitId}, {"placement", placement}});
}

// Ends in the overload taking the platform as text, so listeners are told once whichever overload
// is called.
void TavriAnalytics::AdImpressionLog(const std::string& targetLevel, AdPlatform adPlatform, const std::string& adSource,
                                     const std::string& adType, const std::string& adUnitId, const std::string& placement,
                                     const std::string& group, const std::string& userType, double value,
                                     const std::string& subGroup) {
    AdImpressionLog(targetLevel, ToName(adPlatform), adSource, adType, adUnitId, placement, group, userType, value, subGroup);
}

void TavriAnalytics::AdsLog(const std::string& targetLevel, AdType adType, const std::string& adWhere,
                            const std::string& group, const std::string& userType, AdActionType actionType,
                            const std::string& subGroup) {
    // The enums go out as numbers here and in resource_log, whereas level_log and task_quest_log
    // send theirs as names.
    logFields("ads_log", {{"targetLevel", targetLevel}, {"adType", ToNumber(adType)}, {"adWhere", adWhere},
                         {"group", group}, {"subGroup", subGroup}, {"userType", userType},
                         {"actionType", ToNumber(actionType)}});
}

void TavriAnalytics::ResourceLog(const std::string& targetLevel, FlowType flowType, const std::string& currency,
                                 const std::string& source, const std::string& sourceDetail, int64_t amount,
                                 const std::string& group, const std::string& userType, const std::string& subGroup) {
    // amount stays 64 bits wide up to its formatting and is sent as given; flowType does not alter
    // its sign.
    logFields("resource_log", {{"targetLevel", targetLevel}, {"flowType", ToNumber(flowType)}, {"currency", currency},
                              {"source", source}, {"sourceDetail", sourceDetail}, {"amount", amount}, {"group", group},
                              {"subGroup", subGroup}, {"userType", userType}});
}

void TavriAnalytics::FunnelLog(const std::string& funnelName, int priority, const std::string& actionName,
                               const std::string& group, const std::string& subGroup, const std::string& userType) {
    // Unlike the level and task calls, this one takes subGroup before userType.
    logFields("funnel_log", {{"funnelName", funnelName}, {"actionName", actionName},
                            {"priority", priority}, {"group", group}, {"subGroup", subGroup},
                            {"userType", userType}});
}

void TavriAnalytics::CounterLog(const std::vector<CounterItem>& counters, const std::string& counterType,
                                const std::string& group, const std::string& subGroup, const std::string& userType,
                                const std::string& mainLevel) {
    std::vector<Parameter> pairs{{"counterType", counterType}, {"group", group}, {"subGroup", subGroup},
                                 {"userType", userType}, {"mainLevel", mainLevel}};
    // Counters of one name are added up, in the order names first appear: coins 5, gems 1, coins 3
    // give coins 8, gems 1. A vector keeps that order where a map would sort.
    std::vector<std::pair<std::string, int64_t>> sums;
    for (const auto& c : counters) {
        auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == c.paramterName; });
        if (it == sums.end()) sums.emplace_back(c.paramterName, c.value);
        else it->second += c.value;
    }
    for (const auto& [name, sum] : sums) pairs.emplace_back(name, sum);
    LogEvent("counter_log", pairs);
}

void TavriAnalytics::TimePlayRealTimeLog(float timePlay) {
    double t = std::trunc(static_cast<double>(timePlay));
    // Written as a negated test so that NaN is turned away too. A play time of 0.9 truncates to 0
    // and is not logged; 12.7 is logged as 12.
    if (!(t >= 1)) return;
    // Casting a double beyond the int range is undefined, so larger values, infinity included, are
    // held at the int maximum.
    int seconds = t > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(t);
    engine::log("TimePlayRealTimeLog: " + std::to_string(seconds));
    logFields("time_play_realtime_log", {{"duration", seconds}});
}

void TavriAnalytics::LogUserData(const std::string& label, const std::string& jsonContent) {
    // Only empty strings are refused; a label of spaces passes. The content is sent as it stands,
    // without being parsed as JSON.
    if (label.empty()) {
        engine::logError("the label is Null or Empty");
        return;
    }
    if (jsonContent.empty()) {
        engine::logError("the jsonContent is Null or Empty");
        return;
    }
    logFields("user_data_log", {{"label", label}, {"content", jsonContent}});
}

void TavriAnalytics::SessionTimeLog(bool isNewUser) {
    int seconds = TavriSessionTime::GetDuration();
    auto* pipeline = TavriEventPipeline::TryInstance();
    if (seconds <= 0 || !pipeline) return;
    bool first = TavriSessionTime::IsFirstSessionTime();
    // For a new user's first session of 90 seconds the query is
    // "?duration=90&isFirstSessionTime=True". Both conditions must hold for True.
    std::string query = "?duration=" + std::to_string(seconds) + "&isFirstSessionTime=" + ((isNewUser && first) ? "True" : "False");
    pipeline->QueueSessionTime(query);
}

}  // namespace backend
