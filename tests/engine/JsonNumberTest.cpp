/*
 * Checks how JSON numbers become C++ numbers when the value may be too large, fractional or no
 * number at all. The reads differ in how they fail: tryGet gives an empty optional, get throws an
 * error that carries the caller's label, getSaturated clamps to the bounds of the type, and getTo
 * fills an existing variable and looks into nested arrays. A fraction is cut towards zero before
 * the range is judged, so -0.9 fits an unsigned type as 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/util/JsonNumber.h"

using engine::JsonNumber;
using engine::JsonNumberError;
using nlohmann::json;

namespace {

struct RangeCase {
    const char* name;
    const char* text;
    bool fitsInt32, fitsUint32, fitsInt64, fitsFloat;
};

// gtest finds this overload by argument-dependent lookup and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class JsonNumberRange : public testing::TestWithParam<RangeCase> {};

TEST_P(JsonNumberRange, FitsOnlyWhereTheTypeCanHoldIt) {
    const auto& c = GetParam();
    auto j = json::parse(c.text);
    EXPECT_EQ(JsonNumber::tryGet<int32_t>(j).has_value(), c.fitsInt32);
    EXPECT_EQ(JsonNumber::tryGet<uint32_t>(j).has_value(), c.fitsUint32);
    EXPECT_EQ(JsonNumber::tryGet<int64_t>(j).has_value(), c.fitsInt64);
    EXPECT_EQ(JsonNumber::tryGet<float>(j).has_value(), c.fitsFloat);
    // double needs no column in RangeCase, because each listed value fits it, 1e300 included.
    EXPECT_TRUE(JsonNumber::tryGet<double>(j).has_value());
}

// 4294967296.5 is cut to 4294967296, one above the largest uint32_t, so it fits int64_t alone
// among the integers. 9223372036854775808.0 is one above the largest int64_t; that maximum rounds
// up to the same double, so a plain "not greater than max" comparison in double would let it in.
INSTANTIATE_TEST_SUITE_P(
    Edges, JsonNumberRange,
    testing::Values(RangeCase{"Zero", "0", true, true, true, true},
                    RangeCase{"MinusOne", "-1", true, false, true, true},
                    RangeCase{"Int32Max", "2147483647", true, true, true, true},
                    RangeCase{"Int32MaxPlusOne", "2147483648", false, true, true, true},
                    RangeCase{"Int32Min", "-2147483648", true, false, true, true},
                    RangeCase{"Int32MinMinusOne", "-2147483649", false, false, true, true},
                    RangeCase{"Uint32MaxPlusHalf", "4294967296.5", false, false, true, true},
                    RangeCase{"Int64Max", "9223372036854775807", false, false, true, true},
                    RangeCase{"Uint64Max", "18446744073709551615", false, false, false, true},
                    RangeCase{"TwoToThe63AsFloat", "9223372036854775808.0", false, false, false, true},
                    RangeCase{"Huge", "1e300", false, false, false, false},
                    RangeCase{"MinusHuge", "-1e300", false, false, false, false},
                    RangeCase{"FractionCut", "-0.9", true, true, true, true}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(JsonNumber, FractionsAreCutTowardsZero) {
    EXPECT_EQ(JsonNumber::tryGet<int>(json::parse("2.9")), 2);
    EXPECT_EQ(JsonNumber::tryGet<int>(json::parse("-2.9")), -2);
    EXPECT_EQ(JsonNumber::tryGet<unsigned>(json::parse("-0.9")), 0u);
}

TEST(JsonNumber, OtherKindsAreNoNumber) {
    for (const char* text : {"\"7\"", "true", "null", "[1]", "{}"}) {
        EXPECT_FALSE(JsonNumber::tryGet<int>(json::parse(text))) << text;
        EXPECT_THROW(JsonNumber::get<int>(json::parse(text), "x"), JsonNumberError) << text;
    }
    // JSON text has no way to write infinity, so the value is built directly. It is stored as a
    // float, yet is refused even for double.
    EXPECT_FALSE(JsonNumber::tryGet<double>(json(std::numeric_limits<double>::infinity())));
}

TEST(JsonNumber, ErrorsNameTheFieldAndTheValue) {
    try {
        JsonNumber::get<int>(json::parse("1e300"), "member \"chapter\"");
        FAIL() << "no error";
    } catch (const JsonNumberError& e) {
        // The message shows the parsed value as the library prints it, so the source text 1e300
        // appears as 1e+300.
        EXPECT_STREQ(e.what(), "member \"chapter\" is out of range: 1e+300");
    }
}

TEST(JsonNumber, SaturatedReadsStopAtTheBounds) {
    EXPECT_EQ(JsonNumber::getSaturated<int>(json::parse("1e300"), "x"), std::numeric_limits<int>::max());
    EXPECT_EQ(JsonNumber::getSaturated<int>(json::parse("-1e300"), "x"), std::numeric_limits<int>::lowest());
    // This text is parsed as an integer, not as a float like 1e300, so clamping is checked for
    // both kinds of stored number.
    EXPECT_EQ(JsonNumber::getSaturated<int>(json::parse("9223372036854775807"), "x"), std::numeric_limits<int>::max());
    EXPECT_EQ(JsonNumber::getSaturated<int>(json::parse("-5"), "x"), -5);
    EXPECT_THROW(JsonNumber::getSaturated<int>(json::parse("\"5\""), "x"), JsonNumberError);
}

TEST(JsonNumber, GetToChecksNumbersInsideArraysAndLeavesOtherTypesToTheLibrary) {
    std::vector<int> list;
    JsonNumber::getTo(json::parse("[1, 2.5, -3]"), list, "list");
    EXPECT_EQ(list, (std::vector<int>{1, 2, -3}));
    EXPECT_THROW(JsonNumber::getTo(json::parse("[1, 1e300]"), list, "list"), JsonNumberError);
    std::vector<std::vector<float>> nested;
    EXPECT_THROW(JsonNumber::getTo(json::parse("[[1], [1e300]]"), nested, "nested"), JsonNumberError);
    std::string text;
    JsonNumber::getTo(json::parse("\"abc\""), text, "text");
    EXPECT_EQ(text, "abc");
    EXPECT_THROW(JsonNumber::getTo(json::parse("5"), text, "text"), json::exception);
    bool flag = false;
    // A bool target is not handled as a number: the library's own type check rejects the 1.
    EXPECT_THROW(JsonNumber::getTo(json::parse("1"), flag, "flag"), json::exception);
    // ordered_json is a different type from json, so this also checks that getTo accepts both.
    nlohmann::ordered_json ordered = nlohmann::ordered_json::parse("4294967296.5");
    int64_t wide = 0;
    JsonNumber::getTo(ordered, wide, "wide");
    EXPECT_EQ(wide, 4294967296);
}

}  // namespace
