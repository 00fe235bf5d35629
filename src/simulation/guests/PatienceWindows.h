#pragma once
#include <array>

namespace game {

struct TipData;

// The window of a wait a service fell in.
enum class PatienceWindow { Green = 0, Yellow = 1, Red = 2 };

// The three windows of one wait of a guest, in seconds.
struct PatienceWindows {
    std::array<float, 3> times{0, 0, 0};

    float green() const { return times[0]; }
    float total() const { return times[0] + times[1] + times[2]; }
    // The wait is over (or there is none) at this elapsed time.
    bool isDone(float elapsed) const { return elapsed >= total(); }
    // A guest's service: below green is green, above green + yellow is red, yellow otherwise.
    PatienceWindow servedAt(float elapsed) const;
    // A room's order: green up to and including the green edge, red above green + yellow.
    PatienceWindow orderServedAt(float elapsed) const;
    // The green window lengthened by the help and outfit bonuses.
    PatienceWindows withGreenBonus(float seconds) const;
};

// What a wait has shown so far: the bored animation (once, in red) and the like flag last marked.
struct PatienceMarks {
    bool boredShown = false;
    bool lastLike = false;
};

// The tip of a hotel's tip table at a tip level: green tips for index 0, yellow for 1, 0 otherwise
// (and outside the table).
int TipOf(const TipData* table, int tipLevel, int index);
// The tip item of hotel h: 2000999 + 1000 * h.
int TipItemId(int hotelId);

}  // namespace game
