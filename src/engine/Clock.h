#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

using SystemTime = std::chrono::system_clock::time_point;

// A calendar date and time of day, in local or UTC terms.
struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfYear = 1;   // 1..366
    int dayOfWeek = 6;   // 0 Sunday .. 6 Saturday
    static DateTime fromTime(SystemTime t);
    SystemTime toTime() const;  // treats the fields as UTC
};

// The wall clock: UTC now and the local offset. Injectable; tests use ManualWallClock.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual SystemTime utcNow() const = 0;
    virtual std::chrono::seconds localOffset() const = 0;
    SystemTime localNow() const { return utcNow() + localOffset(); }
    DateTime localDateTime() const { return DateTime::fromTime(localNow()); }
    DateTime utcDateTime() const { return DateTime::fromTime(utcNow()); }
};

class SystemWallClock : public WallClock {
public:
    SystemTime utcNow() const override;
    std::chrono::seconds localOffset() const override;
};

class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(SystemTime start = defaultStart(), std::chrono::seconds offset = std::chrono::seconds(0))
        : now_(start), offset_(offset) {}
    SystemTime utcNow() const override { return now_; }
    std::chrono::seconds localOffset() const override { return offset_; }
    void set(SystemTime t) { now_ = t; }
    void setLocal(const DateTime& local) { now_ = local.toTime() - offset_; }
    void setOffset(std::chrono::seconds offset) { offset_ = offset; }
    void advance(double seconds) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    }
    static SystemTime defaultStart();  // 2026-03-02 09:00:00 UTC, a Monday
private:
    SystemTime now_;
    std::chrono::seconds offset_;
};

// Game and real time of the running engine.
struct Clocks {
    double time = 0;            // game time, scaled
    double deltaTime = 0;
    double realTime = 0;        // unscaled, runs during a pause
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    uint64_t frameCount = 0;
};

}  // namespace engine
