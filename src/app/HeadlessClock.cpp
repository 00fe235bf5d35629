#include "app/HeadlessClock.h"

#include <cstdio>
#include <memory>

#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace app {

namespace {
using Duration = std::chrono::system_clock::duration;

Duration seconds(double s) { return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s)); }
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
    const bool valid = t.year >= 1970 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 &&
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
    } else {
        const auto stored = engine::Prefs::get().getString(kEndKey, "");
        char* end = nullptr;
        const double s = std::strtod(stored.c_str(), &end);
        if (!stored.empty() && end && *end == '\0' && s > 0)
            start = engine::SystemTime(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s)));
    }
    auto clock = std::make_shared<HeadlessClock>(engine, start);
    auto& ref = *clock;
    engine.setWallClock(std::move(clock));
    return ref;
}

HeadlessClock* HeadlessClock::Of(engine::Engine& engine) { return dynamic_cast<HeadlessClock*>(&engine.wallClock()); }

void HeadlessClock::RecordEnd(engine::Engine& engine) {
    auto* clock = Of(engine);
    if (!clock) return;
    const double s = std::chrono::duration<double>(clock->utcNow().time_since_epoch()).count();
    char text[40];
    std::snprintf(text, sizeof text, "%.3f", s);
    auto& prefs = engine::Prefs::get();
    prefs.setString(kEndKey, text);
    prefs.save();
}

}  // namespace app
