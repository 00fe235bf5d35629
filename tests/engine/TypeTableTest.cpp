/*
 * Checks a table that maps a type record, alone or paired with a second one, to a value, through
 * growth and clearing.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/util/TypeTable.h"

using engine::TypeTable;

namespace {
template <int N>
struct Tag {};

// Distinct addresses of type records, enough to make the table grow several times.
template <int... N>
std::vector<const void*> typeRecords(std::integer_sequence<int, N...>) {
    // Each Tag<N> is a separate type, and type_info objects live until the program ends, so these
    // pointers stay valid as keys.
    return {&typeid(Tag<N>)...};
}
}  // namespace

TEST(TypeTable, FindsEveryPairAddedAcrossGrowthAndNothingElse) {
    const auto types = typeRecords(std::make_integer_sequence<int, 40>{});
    TypeTable<int> table;
    EXPECT_EQ(table.find(types[0]), nullptr) << "empty";
    for (size_t i = 0; i < types.size(); ++i) {
        table.insert(types[i], nullptr, static_cast<int>(i));
        // The partner wraps round, so type 39 pairs with type 0. Values i and 100 + i cannot
        // coincide with 40 types, which exposes a mix-up between single and paired keys.
        table.insert(types[i], types[(i + 1) % types.size()], static_cast<int>(100 + i));
    }
    for (size_t i = 0; i < types.size(); ++i) {
        ASSERT_NE(table.find(types[i]), nullptr) << i;
        EXPECT_EQ(*table.find(types[i]), static_cast<int>(i));
        ASSERT_NE(table.find(types[i], types[(i + 1) % types.size()]), nullptr) << i;
        EXPECT_EQ(*table.find(types[i], types[(i + 1) % types.size()]), static_cast<int>(100 + i));
        EXPECT_EQ(table.find(types[i], types[(i + 2) % types.size()]), nullptr) << "another partner";
    }
    // The order within a pair matters: (0, 1) was added, (1, 0) was not.
    EXPECT_EQ(table.find(types[1], types[0]), nullptr);
    table.clear();
    EXPECT_EQ(table.find(types[0]), nullptr);
    table.insert(types[0], nullptr, 7);
    EXPECT_EQ(*table.find(types[0]), 7);
}
