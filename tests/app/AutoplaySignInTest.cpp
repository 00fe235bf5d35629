/*
 * Runs the bot with different sign-in and side-trip options and judges them by exit status,
 * printed lines, the save record and the local file that stands for the cloud database. Each named
 * run has its own folder, so runs within a test do not share a save. Effects are measured by
 * comparing with a plain run of the same seed, which leaves the option as the only difference
 * between the two.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramRunner.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = testing_support::ProgramOutcome;

struct AutoplaySignIn : ::testing::Test {
    testing_support::TempDir work;

    // Copies the default device profile with only the Facebook login answer replaced, then plays
    // one level with a fixed seed. The caller's arguments end up after the autoplay subcommand, so
    // they are read as its options.
    Outcome run(const std::string& name, std::vector<std::string> args, const std::string& facebookAnswer = "user") {
        auto profile = nlohmann::json::parse(testing_support::readWhole(fs::path(HOTEL_ASSETS_DIR) / "Device/default.json"));
        profile["facebook"]["login"]["answer"] = facebookAnswer;
        fs::create_directories(work / name);
        // The temporary stream closes at the end of this statement, so the profile is fully
        // written before the program starts.
        std::ofstream(work / name / "device.json") << profile.dump();
        args.insert(args.begin(), {"--data", data(name), "--assets", HOTEL_ASSETS_DIR, "--log-level", "error", "--device",
                                   (work / name / "device.json").string(), "autoplay", "--levels", "1", "--seed", "4"});
        return testing_support::runProgram(work / name, args);
    }
    std::string data(const std::string& name) { return (work / name / "data").string(); }
    nlohmann::json record(const std::string& name) {
        auto shown = testing_support::runProgram(work / name, {"--data", data(name), "--assets", HOTEL_ASSETS_DIR, "save", "show"});
        return nlohmann::json::parse(shown.out);
    }
    // A missing database file gives an empty string, so searching it for a key finds nothing, just
    // as when the file exists without that key.
    std::string cloud(const std::string& name) {
        const auto file = fs::path(data(name)) / "realtime_database.json";
        return fs::exists(file) ? testing_support::readWhole(file) : std::string();
    }
};

TEST_F(AutoplaySignIn, ByDefaultTheBotNeverSignsIn) {
    auto r = run("plain", {});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(cloud("plain").find("levelsDoneByHotel"), std::string::npos);
}

TEST_F(AutoplaySignIn, WithTheProfilePolicyItSignsInFromTheSettingsAndClaimsTheReward) {
    auto plain = run("plain", {});
    auto r = run("signed", {"--sign-in", "profile"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("1 won"), std::string::npos) << r.out;
    EXPECT_NE(cloud("signed").find("levelsDoneByHotel"), std::string::npos);
    // Both runs play the same level with the same seed, so the 20 extra gems are the sign-in
    // reward.
    EXPECT_EQ(record("signed")["gem"].get<int>(), record("plain")["gem"].get<int>() + 20);
    // The same run again replays: the policy is deterministic.
    fs::remove_all(work / "signed");
    // With its folder removed, this run starts from a fresh save again; otherwise it would carry
    // on after the level already won and print other lines.
    auto again = run("signed", {"--sign-in", "profile"});
    EXPECT_EQ(again.out, r.out);
}

TEST_F(AutoplaySignIn, ACancelledSignInLeavesTheRunToPlayOn) {
    auto r = run("cancel", {"--sign-in", "profile"}, "cancel");
    // A cancelled login is no error for the program: the status stays 0, the level is won and no
    // progress reaches the cloud file.
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("1 won"), std::string::npos) << r.out;
    EXPECT_EQ(cloud("cancel").find("levelsDoneByHotel"), std::string::npos);
}

TEST_F(AutoplaySignIn, AnUnknownPolicyIsAUsageError) {
    auto r = run("bad", {"--sign-in", "always"});
    EXPECT_EQ(r.status, 2) << r.out;
}

}  // namespace

namespace {

TEST(AutoplaySideTrips, TheBotCollectsTheMapBonusAndLooksIntoTheDressRoom) {
    testing_support::TempDir work;
    // Seed, level and wall clock are the same for both runs, and the extra options go last, so a
    // difference in coins comes from the side trips alone.
    auto run = [&](const std::string& name, std::vector<std::string> extra) {
        std::filesystem::create_directories(work / name);
        std::vector<std::string> args{"--data", (work / name / "data").string(), "--assets", HOTEL_ASSETS_DIR,
                                      "--log-level", "error", "autoplay", "--levels", "1", "--seed", "2",
                                      "--hotel", "1", "--from", "13", "--upgrade", "--wall-clock", "2026-12-31T10:00:00"};
        args.insert(args.end(), extra.begin(), extra.end());
        return testing_support::runProgram(work / name, args);
    };
    auto plain = run("plain", {});
    auto visiting = run("visit", {"--side-trips", "visit"});
    ASSERT_EQ(plain.status, 0) << plain.err << plain.out;
    ASSERT_EQ(visiting.status, 0) << visiting.err << visiting.out;
    // Reads the balance from the save with a second program run, after the autoplay run on that
    // folder has ended.
    auto coins = [&](const std::string& name) {
        auto shown = testing_support::runProgram(work / name, {"--data", (work / name / "data").string(), "--assets",
                                                               HOTEL_ASSETS_DIR, "save", "show"});
        return nlohmann::json::parse(shown.out)["coin"].get<int>();
    };
    EXPECT_EQ(coins("visit"), coins("plain") + 400);  // the first hotel's bonus, once
}

}  // namespace
