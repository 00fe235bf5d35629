/*
 * Runs the built program's save commands as separate processes and checks their exit statuses,
 * their output and what is left on disk. A record written by one run is read back by another, so
 * its values can pass between them only through the file. Every test has its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ProgramRunner.h"
#include "support/TempDir.h"

namespace {

using testing_support::runProgram;

class SaveCommands : public ::testing::Test {
protected:
    testing_support::TempDir work;
    // Built from `work`, so it must stay declared after it: members are initialized in declaration
    // order.
    std::string data = (work / "data").string();
    // The options go before the command: {"save", "show"} becomes --data <data> --assets <dir>
    // save show.
    std::vector<std::string> with(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data", data, "--assets", HOTEL_ASSETS_DIR});
        return args;
    }
};

TEST_F(SaveCommands, WrittenRecordReadsBackWithItsValues) {
    auto written = runProgram(work.path(), with({"save", "write", R"({"heart":3,"coin":1234,"gem":56})"}));
    ASSERT_EQ(written.status, 0) << written.err;
    // Without a file argument the record lands in the data folder, where the next show looks for
    // it.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "data.dat"));
    auto shown = runProgram(work.path(), with({"save", "show"}));
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"heart\":3"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("\"coin\":1234"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("\"gem\":56"), std::string::npos) << shown.out;
}

TEST_F(SaveCommands, NamedFileAndNonAsciiText) {
    auto file = (work / "other.dat").string();
    auto written = runProgram(work.path(), with({"save", "write", R"({"heart":5,"packsHaveBuy":["ưu đãi 🌸"]})", file}));
    ASSERT_EQ(written.status, 0) << written.err;
    auto shown = runProgram(work.path(), with({"save", "show", file}));
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"heart\":5"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("ưu đãi 🌸"), std::string::npos) << shown.out;
}

TEST_F(SaveCommands, BadInputGivesAClearErrorAndKeepsTheFile) {
    ASSERT_EQ(runProgram(work.path(), with({"save", "write", R"({"coin":7})"})).status, 0);
    auto bad = runProgram(work.path(), with({"save", "write", "{not json"}));
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("error"), std::string::npos);
    auto shown = runProgram(work.path(), with({"save", "show"}));
    EXPECT_NE(shown.out.find("\"coin\":7"), std::string::npos) << "a rejected write must leave the old file";

    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // program starts.
    std::ofstream(work / "garbage.dat") << "not a save file at all";
    auto garbled = runProgram(work.path(), with({"save", "show", (work / "garbage.dat").string()}));
    EXPECT_NE(garbled.status, 0);
    EXPECT_NE(garbled.err.find("cannot read"), std::string::npos) << garbled.err;
    auto missing = runProgram(work.path(), with({"save", "show", (work / "none.dat").string()}));
    EXPECT_NE(missing.status, 0);
}

}  // namespace
