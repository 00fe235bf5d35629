#include "app/HeadlessClock.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "data/DataController.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"

namespace app {

namespace {
using Duration = std::chrono::system_clock::duration;
// Stamps beyond these are no times a clock has shown: the clock's nanoseconds end in April 2262,
// so the last year ParseIso takes is 2260 and a run started then still has a year to go.
constexpr int kLatestYear = 2260;
constexpr double kLatestEnd = 9183110399.0;                     // 2260-12-31T23:59:59 UTC, since 1970
constexpr std::chrono::seconds kLatestStamp{9183110399LL - 946684800LL};  // the same, since 2000

Duration seconds(double s) { return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s)); }

// Where the data folder's last run ended, as its preferences hold it.
std::optional<engine::SystemTime> recordedEnd(const engine::Prefs& prefs) {
    const auto stored = prefs.getString(HeadlessClock::kEndKey, "");
    char* end = nullptr;
    const double s = std::strtod(stored.c_str(), &end);
    if (stored.empty() || !end || *end != '\0' || !(s > 0) || s > kLatestEnd) return std::nullopt;
    return engine::SystemTime(seconds(s));
}

// The time stamps a save record holds (the game's, of the local wall clock); none when the file
// cannot be read.
std::vector<double> saveStamps(const std::string& path) {
    std::vector<double> stamps;
    try {
        const auto record = game::DataController::ReadSaveFile(path);
        stamps = {record.heartTimeStamp, record.unlimitedHeartTimeStamp, record.firstDayTimeStamp};
        for (const auto& item : record.items) stamps.push_back(item.timeStamp);
        for (const auto& event : record.eventProgresses) stamps.push_back(event.firstSpawn);
        for (const auto& sale : record.progressSales) stamps.push_back(sale.timeStamp);
    } catch (const std::exception&) {
        stamps.clear();  // the game reports an unreadable save itself
    }
    const double latest = std::chrono::duration<double>(kLatestStamp).count();
    std::erase_if(stamps, [latest](double s) { return !(s > 0) || s > latest; });
    return stamps;
}
}  // namespace

HeadlessClock::HeadlessClock(const engine::Engine& engine, engine::SystemTime start)
    : engine_(engine), start_(start), origin_(engine.clocks().realTime) {}

engine::SystemTime HeadlessClock::utcNow() const {
    return start_ + seconds(engine_.clocks().realTime - origin_ + skipped_);
}

void HeadlessClock::Skip(double s) {
    if (s > 0) skipped_ += s;
}

std::optional<engine::SystemTime> HeadlessClock::ParseIso(const std::string& text) {
    engine::DateTime t;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                    &consumed) != 6)
        return std::nullopt;
    std::string rest = text.substr(static_cast<size_t>(consumed));
    if (!rest.empty() && rest[0] == '.') {
        size_t digits = 1;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        if (digits == 1) return std::nullopt;
        const std::string fraction = (rest.substr(1, digits - 1) + "000").substr(0, 3);
        t.millisecond = std::stoi(fraction);
        rest = rest.substr(digits);
    }
    if (rest == "Z") rest.clear();
    if (!rest.empty()) return std::nullopt;
    const bool valid = t.year >= 1970 && t.year <= kLatestYear && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 &&
                       t.hour <= 23 && t.minute <= 59 && t.second <= 59;
    if (!valid) return std::nullopt;
    const auto time = t.toTime();
    const auto back = engine::DateTime::fromTime(time);
    if (back.day != t.day || back.month != t.month) return std::nullopt;  // no 31 February
    return time;
}

std::string HeadlessClock::FormatIso(engine::SystemTime time) {
    const auto t = engine::DateTime::fromTime(time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

HeadlessClock& HeadlessClock::Install(engine::Engine& engine, const std::optional<std::string>& iso) {
    engine::SystemTime start = engine::ManualWallClock::defaultStart();
    if (iso) {
        if (auto parsed = ParseIso(*iso)) start = *parsed;
    } else if (auto seen = LatestSeen(engine)) {
        start = *seen;
    }
    auto clock = std::make_shared<HeadlessClock>(engine, start);
    auto& ref = *clock;
    engine.setWallClock(std::move(clock));
    return ref;
}

std::optional<engine::SystemTime> HeadlessClock::LatestSeen(engine::Engine& engine) {
    std::optional<engine::SystemTime> latest;
    auto consider = [&latest](engine::SystemTime t) {
        if (!latest || t > *latest) latest = t;
    };
    if (auto end = recordedEnd(engine.service<engine::Prefs>())) consider(*end);
    // A headless clock keeps local time as UTC, so a stamp of the local wall clock reads as UTC here.
    for (double stamp : saveStamps(engine.service<engine::Paths>().dataFile(game::DataController::kFileName)))
        if (stamp > 0) consider(game::Utils::ConvertFromUnixTime(stamp).toTime());
    return latest;
}

HeadlessClock* HeadlessClock::Of(engine::Engine& engine) { return dynamic_cast<HeadlessClock*>(&engine.wallClock()); }

void HeadlessClock::RecordEnd(engine::Engine& engine) {
    const auto now = engine.wallClock().utcNow();
    auto& prefs = engine.service<engine::Prefs>();
    if (auto end = recordedEnd(prefs); end && *end > now) return;
    const double s = std::chrono::duration<double>(now.time_since_epoch()).count();
    char text[40];
    std::snprintf(text, sizeof text, "%.3f", s);
    prefs.setString(kEndKey, text);
    prefs.save();
}

}  // namespace app
