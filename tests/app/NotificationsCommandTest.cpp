/*
 * Writes a save with a known heart count and time stamp, then runs the notifications command at a
 * fixed wall clock and looks for the expected rows in its output.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ProgramRunner.h"
#include "support/TempDir.h"

namespace {

using testing_support::runProgram;

TEST(NotificationsCommand, ListsTheScheduleWithIdsChannelsAndLocalTimes) {
    testing_support::TempDir work;
    const std::string data = (work / "data").string();
    // The stamp counts seconds from 2000-01-01 00:00: 852451140 is 9866 days and 28740 seconds,
    // which is 2027-01-05 07:59:00, the very moment the wall clock is set to below. The energy row
    // is expected one minute later.
    auto written = runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "write", R"({"heart":2,"heartTimeStamp":852451140})"});
    ASSERT_EQ(written.status, 0) << written.err;
    auto r = runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "notifications", "--wall-clock",
                                      "2027-01-05T07:59:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Each entry is a piece of a row, so the texts left out and the order of the rows are not
    // checked.
    for (const char* line : {"id 3 | game_channel0 | 2027-01-05 08:00:00 | Energy full |",
                             "id 4 | game_channel0 | 2027-01-05 12:00:00 | Lunch rush | The guests of Seaside Inn",
                             "id 5 | game_channel0 | 2027-01-05 19:00:00 |", "| reminder_channel1 | 2027-01-06 19:00:00 |",
                             "| reminder_channel1 | 2027-01-07 19:00:00 |", "id 1 | news_channel2 | "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

}  // namespace
