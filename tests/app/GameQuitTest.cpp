#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramRunner.h"
#include "support/FaultyDisk.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = testing_support::ProgramOutcome;
using nlohmann::json;

// Runs of the program on data folders of one work folder; the end of each goes through the
// game's quit path.
class RunEnd : public ::testing::Test {
protected:
    testing_support::TempDir work;

    std::string data(const std::string& name) const { return (work / name).string(); }
    Outcome run(const std::string& name, std::vector<std::string> args) {
        fs::create_directories(work / "out" / name);
        args.insert(args.begin(), {"--data", data(name), "--assets", HOTEL_ASSETS_DIR, "--log-level", "error"});
        return testing_support::runProgram(work / "out" / name, args);
    }
    json record(const std::string& name) {
        auto shown = run(name, {"save", "show"});
        return json::parse(shown.out, nullptr, false);
    }
    json prefs(const std::string& name) {
        return json::parse(testing_support::readWhole(fs::path(data(name)) / "prefs.json"), nullptr, false);
    }
    // A device profile whose cloud database is the work folder's shared file.
    std::string sharedCloudProfile() {
        auto profile = json::parse(testing_support::readWhole(fs::path(HOTEL_ASSETS_DIR) / "Device/default.json"));
        profile["database"]["file"] = (work / "cloud.json").string();
        const auto path = (work / "device.json").string();
        std::ofstream(path) << profile.dump();
        return path;
    }
    json cloudRecord() {
        auto doc = json::parse(testing_support::readWhole(work / "cloud.json"), nullptr, false);
        if (!doc.is_object() || doc.empty()) return json();
        return doc.begin().value();
    }
};

// Two phones of one player: the second signs in and goes on from the first's last level.
TEST_F(RunEnd, TheCloudCopyHoldsTheLastLevelOfAHeadlessRun) {
    const auto device = sharedCloudProfile();
    auto a = run("phoneA", {"--device", device, "autoplay", "--levels", "3", "--seed", "4", "--sign-in", "profile"});
    ASSERT_EQ(a.status, 0) << a.err << a.out;
    ASSERT_NE(a.out.find("hotel 1 level 3: win"), std::string::npos) << a.out;
    const auto local = record("phoneA");
    const auto cloud = cloudRecord();
    ASSERT_TRUE(cloud.is_object()) << testing_support::readWhole(work / "cloud.json");
    EXPECT_EQ(cloud["levelsDoneByHotel"], local["levelsDoneByHotel"]);
    EXPECT_EQ(cloud["coin"], local["coin"]);
    auto b = run("phoneB", {"--device", device, "autoplay", "--levels", "1", "--seed", "4", "--sign-in", "profile"});
    ASSERT_EQ(b.status, 0) << b.err << b.out;
    EXPECT_NE(b.out.find("hotel 1 level 4:"), std::string::npos) << b.out;
}

// The backend's duration timers and the session-time report (kept for the next start while no
// backend answers) are saved at the end of every run, as at `q`.
TEST_F(RunEnd, AHeadlessRunKeepsItsTimersAndSessionTimeReport) {
    auto r = run("auto", {"autoplay", "--levels", "1"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const auto stored = prefs("auto");
    ASSERT_TRUE(stored.is_object());
    EXPECT_TRUE(stored.contains("tavri_pending_session_time")) << stored.dump();
    std::ofstream(work / "quit.txt") << "press 1\nwait 8\n";  // the script ends without a quit line
    auto p = run("play", {"play", "--no-clear", "--script", (work / "quit.txt").string()});
    ASSERT_EQ(p.status, 0) << p.err << p.out;
    EXPECT_TRUE(prefs("play").contains("tavri_pending_session_time")) << prefs("play").dump();
}

// A save file that cannot be opened (a folder in its place stops root too) is never written over
// and never reported as saved.
TEST_F(RunEnd, AnUnopenableSaveFileIsNeverReportedAsSaved) {
    fs::create_directories(fs::path(data("blocked")) / "data.dat");
    std::ofstream(work / "quit.txt") << "press 1\nwait 8\nquit\n";
    auto p = run("blocked", {"play", "--no-clear", "--script", (work / "quit.txt").string()});
    EXPECT_NE(p.status, 0) << p.out;
    EXPECT_EQ(p.out.find("saved; goodbye"), std::string::npos) << p.out;
    EXPECT_NE(p.err.find("data.dat: it is a folder"), std::string::npos) << p.err;
    auto a = run("blocked", {"autoplay", "--levels", "1"});
    EXPECT_NE(a.status, 0) << a.out;
    EXPECT_TRUE(fs::is_directory(fs::path(data("blocked")) / "data.dat"));
}

// A folder that stops every write, once the game has a save in it.
TEST_F(RunEnd, WritesThatFailInAReadOnlyFolderAreNeverReportedAsSaved) {
    auto first = run("ro", {"autoplay", "--levels", "1"});
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    const auto before = record("ro");
    testing_support::ReadOnlyFolder readOnly(data("ro"));
    if (!readOnly.ready()) GTEST_SKIP() << readOnly.why();
    std::ofstream(work / "play.txt") << "press 1\nwait 8\npress Play\nwait 5\nquit\n";
    auto p = run("ro", {"play", "--no-clear", "--script", (work / "play.txt").string()});
    EXPECT_NE(p.status, 0) << p.out;
    EXPECT_NE(p.out.find("play: progress could not be saved (cannot "), std::string::npos) << p.out;
    auto a = run("ro", {"autoplay", "--levels", "1"});
    EXPECT_NE(a.status, 0) << a.out;
    EXPECT_NE(a.err.find("hotel: error: progress could not be saved: "), std::string::npos) << a.err;
    readOnly.release();
    EXPECT_EQ(record("ro"), before);
}

}  // namespace
