/*
 * Plays the bot to the end of a hotel and to the end of the whole game, and checks the closing
 * lines it prints and the save it leaves. The fixture keeps one data folder per test, so
 * successive program runs in a test continue the same save. That lets a test play a level, edit
 * the saved record through the save commands, and play on from the edited state.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramRunner.h"
#include "support/TempDir.h"

namespace {

using Outcome = testing_support::ProgramOutcome;

class AutoplayCareerEnd : public ::testing::Test {
protected:
    testing_support::TempDir work;
    // Built from the temporary folder, so it must stay declared after it: members are initialised
    // in order of declaration.
    std::string data = (work / "data").string();

    Outcome hotel(std::vector<std::string> args) {
        // The log option goes in front of the subcommand, and errors only keeps the log out of the
        // compared text.
        args.insert(args.begin(), {"--log-level", "error"});
        return testing_support::runOnData(work.path(), data, std::move(args));
    }

    static std::vector<std::string> lines(const std::string& out) {
        std::vector<std::string> all;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    }
};

TEST_F(AutoplayCareerEnd, AHotelPlayedToItsLastLevelEndsWithAPlainLine) {
    auto r = hotel({"autoplay", "--levels", "10", "--hotel", "3", "--from", "28", "--upgrade", "--seed", "3"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    const auto all = lines(r.out);
    // Ten levels are asked for but only 28, 29 and 30 remain, so three level lines, the end line
    // and the summary make five.
    ASSERT_EQ(all.size(), 5u) << r.out;
    EXPECT_EQ(all[0].rfind("hotel 3 level 28: win", 0), 0u) << all[0];
    EXPECT_EQ(all[2].rfind("hotel 3 level 30: win", 0), 0u) << all[2];
    EXPECT_EQ(all[3], "autoplay: every level of hotel 3 is won");
    EXPECT_EQ(all[4].rfind("autoplay: 3 won, 0 lost, 0 failed;", 0), 0u) << all[4];
}

TEST_F(AutoplayCareerEnd, OnceTheLastHotelIsDoneTheBotGoesBackByTheMapToTheHotelWithLevelsLeft) {
    ASSERT_EQ(hotel({"autoplay", "--levels", "1", "--seed", "3"}).status, 0);
    auto shown = hotel({"save", "show"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    auto record = nlohmann::json::parse(shown.out);
    // With 29, 30 and 30 levels done, the one level left is hotel 1's level 30, which the bot must
    // go back for.
    record["levelsDoneByHotel"] = {29, 30, 30};  // the game moved on from hotel 1 after its 20th level
    ASSERT_EQ(hotel({"save", "write", record.dump()}).status, 0);

    auto r = hotel({"autoplay", "--levels", "5", "--upgrade", "--seed", "3"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const auto all = lines(r.out);
    ASSERT_EQ(all.size(), 3u) << r.out;
    EXPECT_EQ(all[0].rfind("hotel 1 level 30: win", 0), 0u) << all[0];
    EXPECT_EQ(all[1], "autoplay: every level of the game is won");
    auto after = nlohmann::json::parse(hotel({"save", "show"}).out);
    EXPECT_EQ(after["levelsDoneByHotel"], nlohmann::json({30, 30, 30}));

    // Nothing left: the next run ends at once, without an error.
    auto again = hotel({"autoplay", "--levels", "5", "--seed", "3"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(lines(again.out).at(0), "autoplay: every level of the game is won");
}

}  // namespace
