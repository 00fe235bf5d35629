/*
 * Grades a service by the seconds waited and looks up tips by index; the third window counts
 * toward the total but not toward the grade.
 */
#include "simulation/guests/PatienceWindows.h"

#include "data/tables/HotelData.h"

namespace game {

PatienceWindow PatienceWindows::servedAt(float elapsed) const {
    if (elapsed < times[0]) return PatienceWindow::Green;
    if (elapsed > times[0] + times[1]) return PatienceWindow::Red;
    return PatienceWindow::Yellow;
}

// With windows {10, 5, 5}, 10 s is green here but yellow in servedAt; 15 s is yellow in both.
PatienceWindow PatienceWindows::orderServedAt(float elapsed) const {
    if (elapsed <= times[0]) return PatienceWindow::Green;
    if (elapsed > times[0] + times[1]) return PatienceWindow::Red;
    return PatienceWindow::Yellow;
}

// Also moves the red edge and the total: {10, 5, 5} plus 3 turns red after 18 s and ends at 23.
PatienceWindows PatienceWindows::withGreenBonus(float seconds) const {
    PatienceWindows w = *this;
    w.times[0] += seconds;
    return w;
}

int TipOf(const TipData* table, int tipLevel, int index) {
    if (!table) return 0;
    if (index == 0) return ValueAtLevel(table->greenTips, tipLevel, 0);
    if (index == 1) return ValueAtLevel(table->yellowTips, tipLevel, 0);
    return 0;
}

int TipItemId(int hotelId) { return 2000999 + 1000 * hotelId; }

}  // namespace game
