#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramRunner.h"
#include "support/TempDir.h"

namespace {

using Outcome = testing_support::ProgramOutcome;
using testing_support::readWhole;

// Runs the built program with the arguments and collects its exit status and output.
class Program : public ::testing::Test {
protected:
    testing_support::TempDir work;
    std::string data = (work / "data").string();

    Outcome run(const std::vector<std::string>& args) { return testing_support::runProgram(work.path(), args); }
    // The common options every headless run takes, so no test touches the user's data folder.
    std::vector<std::string> with(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data", data, "--assets", HOTEL_ASSETS_DIR});
        return args;
    }
};

size_t lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST_F(Program, HelpListsTheOptionsAndSubcommands) {
    auto r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"Usage:", "--data", "--assets", "--device", "--backend-settings", "--log-level", "--version",
                             "autoplay", "play"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

// Each option of a few choices lists them as words, its default by its word, and refuses others.
TEST_F(Program, HelpShowsTheChoicesOfEachOptionAsWords) {
    auto top = run({"--help"});
    EXPECT_NE(top.out.find("--log-level debug|info|warning|error|none=error"), std::string::npos) << top.out;
    auto r = run({"autoplay", "--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* choice : {"--offers decline|free|take=take", "--packs decline|buy=decline",
                               "--upgrades recommended|cheapest|none=recommended", "--daily take|skip=take",
                               "--sign-in none|profile=none", "--side-trips none|visit=none"})
        EXPECT_NE(r.out.find(choice), std::string::npos) << choice << "\n" << r.out;
    EXPECT_EQ(r.out.find("ENUM"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("->"), std::string::npos) << r.out;
    auto bad = run(with({"autoplay", "--packs", "bogus"}));
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.err.find("--packs: not one of decline|buy: bogus"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data) / "data.dat"));
    auto upper = run(with({"autoplay", "--offers", "FREE", "--upgrades", "none"}));
    EXPECT_EQ(upper.status, 0) << upper.err;
}

TEST_F(Program, VersionPrintsTheNameAndVersion) {
    auto r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("hotel ") + HOTEL_VERSION + "\n");
}

TEST_F(Program, AutoplayRunsHeadlessAndSucceeds) {
    auto r = run(with({"autoplay", "--levels", "2", "--seed", "7"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");  // the lobby and the upgrade panel between the levels log no error
    EXPECT_NE(r.out.find("autoplay: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("levels 2, seed 7"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::is_directory(data));
}

TEST_F(Program, WithTheShippedSettingsALevelPrintsOnlyTheGame) {
    auto r = run(with({"autoplay", "--levels", "1"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(lines(r.out), 2u) << r.out;  // the level's line and the summary
    EXPECT_EQ(r.out.rfind("hotel 1 level 1: ", 0), 0u) << r.out;

    // Asked for, every line shows: the client says once that it stays offline, and nothing failed.
    auto loud = run({"--data", (work / "loud").string(), "--assets", HOTEL_ASSETS_DIR, "--log-level", "info", "autoplay",
                     "--levels", "1"});
    EXPECT_EQ(loud.status, 0) << loud.err;
    EXPECT_EQ(loud.out, r.out);
    EXPECT_NE(loud.err.find("[APIController]"), std::string::npos) << loud.err;
    size_t offline = 0;
    for (size_t at = loud.err.find("the client stays offline"); at != std::string::npos;
         at = loud.err.find("the client stays offline", at + 1))
        ++offline;
    EXPECT_EQ(offline, 1u) << loud.err;
    EXPECT_EQ(loud.err.find("[error]"), std::string::npos) << loud.err;
    EXPECT_EQ(loud.err.find("Http:"), std::string::npos) << loud.err;
}

TEST_F(Program, CommonOptionsMayFollowTheSubcommand) {
    auto r = run({"autoplay", "--data", data, "--assets", HOTEL_ASSETS_DIR, "--log-level", "error"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("autoplay: "), std::string::npos);
}

TEST_F(Program, PlayWithoutATerminalDrawsTheSplashAndQuits) {
    auto r = run(with({"play", "--no-clear"}));  // standard input: an empty script
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("buttons: [1] Play"), std::string::npos) << r.out;
}

TEST_F(Program, UsageErrorsExitWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::string missing = (work / "nowhere").string();
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{}, "subcommand is required"},
        {{"autoplay", "--levels", "0"}, "--levels"},
        {{"autoplay", "--levels", "many"}, "--levels"},
        {{"--log-level", "loud", "autoplay"}, "--log-level"},
        {{"--data", data, "--assets", HOTEL_ASSETS_DIR, "--device", missing, "autoplay"}, "device profile not found"},
        {{"--data", data, "--assets", HOTEL_ASSETS_DIR, "--backend-settings", missing, "autoplay"},
         "backend settings file not found"},
        {{"fly"}, "fly"},
    };
    for (const auto& c : cases) {
        auto r = run(c.args);
        SCOPED_TRACE(c.message);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("autoplay: "), std::string::npos);
    }
}

TEST_F(Program, MissingAssetsFolderGivesOneClearError) {
    const std::string missing = (work / "no-assets").string();
    for (const char* sub : {"autoplay", "play"}) {
        auto r = run({"--data", data, "--assets", missing, sub});
        SCOPED_TRACE(sub);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "hotel: error: assets folder not found: " + missing + "\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Program, DataFolderThatCannotBeMadeIsAnError) {
    std::ofstream(work / "file") << "not a folder";
    auto r = run({"--data", (work / "file" / "data").string(), "--assets", HOTEL_ASSETS_DIR, "autoplay"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("data folder can't be used"), std::string::npos) << r.err;
    EXPECT_EQ(lines(r.err), 1u);
}
