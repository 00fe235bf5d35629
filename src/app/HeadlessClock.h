#pragma once
#include <optional>
#include <string>

#include "engine/Clock.h"

namespace engine {
class Engine;
}

namespace app {

// The wall clock of a headless run: it starts at a set time and moves with the engine's real
// time, frame by frame, and further by the waits a run chooses to skip. The same start and frames
// give the same times.
class HeadlessClock : public engine::WallClock {
public:
    static constexpr const char* kEndKey = "headless_wall_clock_end";  // UTC seconds since 1970, as text, of any run

    HeadlessClock(const engine::Engine& engine, engine::SystemTime start);

    engine::SystemTime utcNow() const override;
    std::chrono::seconds localOffset() const override { return std::chrono::seconds(0); }
    // Moves the clock on by `seconds` at once.
    void Skip(double seconds);
    double SkippedSeconds() const { return skipped_; }

    // "2026-12-31T10:00:00" (optionally with ".fff" and "Z"); nullopt when the text is not such a time.
    static std::optional<engine::SystemTime> ParseIso(const std::string& text);
    static std::string FormatIso(engine::SystemTime time);
    // Installs a headless clock on the engine: at `iso` when given, else at the latest time the data
    // folder has seen (LatestSeen), else at the manual clock's default start.
    static HeadlessClock& Install(engine::Engine& engine, const std::optional<std::string>& iso);
    // The latest of where the data folder's last run ended (headless or not) and the time stamps of
    // its save record; nullopt when it holds neither.
    static std::optional<engine::SystemTime> LatestSeen(engine::Engine& engine);
    // The engine's headless clock, or null.
    static HeadlessClock* Of(engine::Engine& engine);
    // Records the engine's wall-clock time as the end of this run in the data folder, unless an
    // earlier run ended later.
    static void RecordEnd(engine::Engine& engine);

private:
    const engine::Engine& engine_;
    engine::SystemTime start_;
    double origin_ = 0;  // the engine's real time at the start
    double skipped_ = 0;
};

}  // namespace app
