#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramRunner.h"
#include "engine/storage/FolderLock.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = testing_support::ProgramOutcome;

class DataFolder : public ::testing::Test {
protected:
    testing_support::TempDir work;
    std::string data = (work / "data").string();

    Outcome run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--log-level", "error"});
        return testing_support::runOnData(work.path(), data, std::move(args));
    }
};

// The id of a process that has ended.
pid_t endedProcess() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(DataFolder, ASecondProcessOnTheFolderIsRefusedWithItsName) {
    fs::create_directories(data);
    engine::FolderLock::Refusal refusal{};
    std::string error;
    auto first = engine::FolderLock::Acquire(data, refusal, error);  // this process plays on it
    ASSERT_TRUE(first) << error;
    std::ofstream(work / "quit.txt") << "press 1\nwait 8\nquit\n";
    const std::string refused = "hotel: error: the data folder " + data + " is in use by another hotel process";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"autoplay", "--levels", "1"},
             {"play", "--no-clear", "--script", (work / "quit.txt").string()},
             {"save", "write", "{}"}}) {
        auto r = run(args);
        EXPECT_NE(r.status, 0) << args[0];
        EXPECT_NE(r.err.find(refused), std::string::npos) << args[0] << ": " << r.err;
        EXPECT_EQ(r.out, "") << args[0];
    }
    EXPECT_FALSE(fs::exists(fs::path(data) / "data.dat"));  // nothing written over the first's
    first.reset();
    auto r = run({"autoplay", "--levels", "1"});
    EXPECT_EQ(r.status, 0) << r.err << r.out;
}

TEST_F(DataFolder, TemporaryFilesOfKilledWritesGoAtStartBesideTheSaveAndTheSharedCloudFile) {
    fs::create_directories(work / "shared");
    const auto cloud = work / "shared" / "cloud.json";
    auto profile = nlohmann::json::parse(testing_support::readWhole(fs::path(HOTEL_ASSETS_DIR) / "Device/default.json"));
    profile["database"]["file"] = cloud.string();
    std::ofstream(work / "device.json") << profile.dump();
    const auto ended = std::to_string(endedProcess()), alive = std::to_string(getpid());
    fs::create_directories(fs::path(data) / "EventData");
    const std::vector<fs::path> stale = {fs::path(data) / ("data.dat." + ended + "-0.tmp"),
                                         fs::path(data) / ("prefs.json." + ended + "-4.tmp"),
                                         fs::path(data) / "EventData" / ("spill.jsonl." + ended + "-1.tmp"),
                                         fs::path(cloud.string() + "." + ended + "-2.tmp")};
    const std::vector<fs::path> kept = {fs::path(data) / ("data.dat." + alive + "-0.tmp"),
                                        work / "shared" / ("other.json." + ended + "-0.tmp")};
    for (const auto& p : stale) std::ofstream(p) << "half a write";
    for (const auto& p : kept) std::ofstream(p) << "x";
    auto r = run({"--device", (work / "device.json").string(), "autoplay", "--levels", "1"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    for (const auto& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}

}  // namespace
