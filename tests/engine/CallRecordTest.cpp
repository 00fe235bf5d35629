/*
 * Pushes well past the bound and checks that the record drops only its oldest entries and keeps
 * the rest in order.
 */
#include <gtest/gtest.h>

#include "engine/util/CallRecord.h"

namespace {

TEST(CallRecord, KeepsTheLatestCallsInOrderWithinItsBound) {
    engine::CallRecord<size_t> record;
    const size_t total = 5 * engine::kCallRecordKept + 7;
    for (size_t i = 0; i < total; ++i) {
        record.push_back(i);
        ASSERT_LE(record.size(), 2 * engine::kCallRecordKept);
    }
    ASSERT_GE(record.size(), engine::kCallRecordKept);
    EXPECT_EQ(record.items().back(), total - 1);
    // The values pushed are 0 to total - 1, so the oldest one left equals the number dropped.
    size_t expected = total - record.size();
    for (size_t value : record) EXPECT_EQ(value, expected++);
    record.clear();
    EXPECT_TRUE(record.empty());
}

}  // namespace
