#pragma once
#include <string>
#include <vector>

namespace engine {

class Engine;

// Vibrations, recorded instead of played.
class Haptics {
public:
    enum class Kind { Vibrate, Warning, Pattern };
    struct Event {
        Kind kind;
        std::vector<long> pattern;  // milliseconds, for Pattern
    };

    explicit Haptics(Engine&) {}
    static Haptics& get();
    void vibrate() { events_.push_back({Kind::Vibrate, {}}); }
    void warning() { events_.push_back({Kind::Warning, {}}); }
    void vibratePattern(std::vector<long> pattern) { events_.push_back({Kind::Pattern, std::move(pattern)}); }
    const std::vector<Event>& events() const { return events_; }
    size_t count(Kind kind) const;
    void clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace engine
