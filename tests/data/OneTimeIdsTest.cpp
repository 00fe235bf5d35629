/*
 * Checks the integer keys under which one-time events are kept in tutorialsData. Keys of different
 * kinds must not collide, and the plain ids found in older saves must still count as present. Mark
 * calls return true only when they add something.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "data/GameData.h"
#include "data/OneTimeIds.h"

namespace {

using game::OneTimeIds;
using game::OneTimeKind;

TEST(OneTimeIds, NeighbouringHintsAndOtherKindsNeverShareAKey) {
    // Item + level sums collide: 11201 + 2 == 11202 + 1 == 11203 (a tutorial id).
    std::set<int> keys{OneTimeIds::Key(OneTimeKind::UpgradeHint, OneTimeIds::UpgradeHintValue(11201, 2)),
                       OneTimeIds::Key(OneTimeKind::UpgradeHint, OneTimeIds::UpgradeHintValue(11202, 1)),
                       OneTimeIds::Key(OneTimeKind::Tutorial, 11203), OneTimeIds::Key(OneTimeKind::SecondChance, 0),
                       OneTimeIds::Key(OneTimeKind::Tutorial, 7), OneTimeIds::Key(OneTimeKind::EventNotice, 300001)};
    // The set keeps six entries only if all six keys differ.
    EXPECT_EQ(keys.size(), 6u);
    game::GameData data;
    EXPECT_TRUE(OneTimeIds::MarkUpgradeHint(data, 11201, 2));
    EXPECT_FALSE(OneTimeIds::MarkUpgradeHint(data, 11201, 2));
    EXPECT_TRUE(OneTimeIds::HasUpgradeHint(data, 11201, 2));
    EXPECT_FALSE(OneTimeIds::HasUpgradeHint(data, 11202, 1));
    // 11201 + 2 is 11203, yet marking that hint must not mark the tutorial with this id.
    EXPECT_FALSE(OneTimeIds::Has(data, OneTimeKind::Tutorial, 11203));
    EXPECT_EQ(data.tutorialsData.size(), 1u);
}

TEST(OneTimeIds, TheIdsOlderSavesHoldStillRead) {
    game::GameData old;
    // Plain ids without a kind: 11203 is the sum of item 11201 and level 2.
    old.tutorialsData = {11203, 7, 300001};
    EXPECT_TRUE(OneTimeIds::HasUpgradeHint(old, 11201, 2));
    EXPECT_TRUE(OneTimeIds::Has(old, OneTimeKind::SecondChance, 0));
    EXPECT_TRUE(OneTimeIds::Has(old, OneTimeKind::EventNotice, 300001));
    EXPECT_TRUE(OneTimeIds::Has(old, OneTimeKind::Tutorial, 7));
    EXPECT_FALSE(OneTimeIds::Mark(old, OneTimeKind::SecondChance, 0));  // nothing written twice
}

TEST(OneTimeIds, OutOfRangeValuesAreRefused) {
    EXPECT_THROW(OneTimeIds::Key(OneTimeKind::Tutorial, -1), std::invalid_argument);
    // kKindSpan is the first value past the end, so the largest valid one is kKindSpan - 1.
    EXPECT_THROW(OneTimeIds::Key(OneTimeKind::Tutorial, OneTimeIds::kKindSpan), std::invalid_argument);
    EXPECT_THROW(OneTimeIds::UpgradeHintValue(11201, 10), std::invalid_argument);
}

}  // namespace
