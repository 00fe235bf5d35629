/*
 * Checks how a waiting time is sorted into the green, yellow and red windows, and which tip a
 * window earns at a level. Guests and room orders share the same window lengths but differ at the
 * end of green, so each elapsed time is judged both ways.
 */
#include <gtest/gtest.h>

#include "data/tables/HotelData.h"
#include "simulation/guests/PatienceWindows.h"

namespace {

using game::PatienceWindow;
using game::PatienceWindows;

struct ServedCase {
    float elapsed;
    PatienceWindow guest;  // a wait of the lines and stations
    PatienceWindow order;  // a room order
};

TEST(PatienceWindows, ServiceWindowByElapsedTimeWithTheEdges) {
    // The lengths add up: green ends at 5, yellow at 5 + 10 = 15 and the whole wait at 15 + 8 =
    // 23.
    PatienceWindows w{{5, 10, 8}};
    const ServedCase cases[] = {
        {0, PatienceWindow::Green, PatienceWindow::Green},
        {4.99f, PatienceWindow::Green, PatienceWindow::Green},
        {5, PatienceWindow::Yellow, PatienceWindow::Green},  // the room's green includes its edge
        {5.01f, PatienceWindow::Yellow, PatienceWindow::Yellow},
        {15, PatienceWindow::Yellow, PatienceWindow::Yellow},
        {15.01f, PatienceWindow::Red, PatienceWindow::Red},
        {22.9f, PatienceWindow::Red, PatienceWindow::Red},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(w.servedAt(c.elapsed), c.guest) << c.elapsed;
        EXPECT_EQ(w.orderServedAt(c.elapsed), c.order) << c.elapsed;
    }
    EXPECT_FLOAT_EQ(w.total(), 23);
    EXPECT_FALSE(w.isDone(22.99f));
    EXPECT_TRUE(w.isDone(23));
    EXPECT_TRUE(PatienceWindows{}.isDone(0));  // an idle guest counts as not waiting
    EXPECT_FLOAT_EQ(w.withGreenBonus(3).green(), 8);
}

TEST(PatienceWindows, TipsByWindowAndLevelFromTheTipTable) {
    game::TipData tips;
    tips.greenTips = {10, 12};
    tips.yellowTips = {5, 6};
    struct Case { int level, index, tip; };
    // Levels count from 1 and index 0 is green, 1 yellow: level 2 with index 1 reads
    // yellowTips[1], which is 6. Other indexes, and levels 0 and 3 outside the table, give 0.
    const Case cases[] = {{1, 0, 10}, {1, 1, 5}, {2, 0, 12}, {2, 1, 6}, {1, 2, 0}, {1, -1, 0}, {3, 0, 0}, {0, 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(game::TipOf(&tips, c.level, c.index), c.tip) << c.level << "/" << c.index;
    EXPECT_EQ(game::TipOf(nullptr, 1, 0), 0);
    EXPECT_EQ(game::TipItemId(1), 2001999);
    EXPECT_EQ(game::TipItemId(3), 2003999);
}

}  // namespace
