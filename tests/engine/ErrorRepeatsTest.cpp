#include "engine/ErrorRepeats.h"

#include <gtest/gtest.h>

#include "support/EngineHarness.h"

namespace {

using engine::ErrorRepeats;

TEST(ErrorRepeats, CountsALineThatComesBackWithOnlyItsNumbersChanged) {
    testing_support::EngineHarness h;
    {
        ErrorRepeats repeats;
        repeats.error("login", "login failed after 12 ms");
        repeats.error("login", "login failed after 7 ms");
        repeats.error("login", "login failed after 130 ms");
        repeats.error("geo", "geo failed");  // another key is logged on its own
        EXPECT_EQ(h.log().count("login failed"), 1u);
        EXPECT_EQ(h.log().count("geo failed"), 1u);

        repeats.error("login", "login refused");  // a new failure closes the count of the old one
        EXPECT_TRUE(h.log().contains("login failed after 12 ms (2 more times)"));
        EXPECT_TRUE(h.log().contains("login refused"));

        repeats.ok("geo");  // no repeats: nothing to add
        EXPECT_EQ(h.log().count("geo failed"), 1u);
        repeats.error("geo", "geo failed");
        EXPECT_EQ(h.log().count("geo failed"), 2u);  // after a success it is news again

        repeats.error("login", "login refused");
    }
    EXPECT_TRUE(h.log().contains("login refused (1 more time)"));  // logged when the object goes
    EXPECT_FALSE(h.log().contains("geo failed ("));
}

}  // namespace
