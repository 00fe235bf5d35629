#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramRunner.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = testing_support::ProgramOutcome;

constexpr const char* kNextDay = "2027-01-01T10:00:00";

// The lucky wheel's first spin of a launch, from a save past the level that opens the wheel, as a
// player spins it: the shop, the wheel's tile, its free spin.
class WheelDraws : public ::testing::Test {
protected:
    testing_support::TempDir work;

    void SetUp() override {
        auto r = testing_support::runProgram(work.path(), {"--data", base(), "--assets", HOTEL_ASSETS_DIR, "autoplay",
                                                           "--hotel", "1", "--from", "19", "--levels", "1", "--daily",
                                                           "skip", "--wall-clock", "2026-12-31T10:00:00"});
        ASSERT_EQ(r.status, 0) << r.err << r.out;
        // The wheel's tutorial after level 19 took that day's free spin; the next day has one again,
        // after the day's login reward.
        std::ofstream(work / "spin.txt") << "press 1\nwait 8\npress Claim\nwait 3\npress Claim\nwait 2\npress Shop\nwait 2\n"
                                            "press FreeSpin\nwait 2\npress FreeSpin\nwait 12\n";
    }
    std::string base() const { return (work / "base").string(); }
    // The prize panel of the first spin of a launch with that seed, on a copy of the save.
    std::string prize(const std::string& name, const std::string& seed) {
        const auto data = work / name;
        fs::copy(base(), data, fs::copy_options::recursive);
        auto r = testing_support::runProgram(work.path(), {"--data", data.string(), "--assets", HOTEL_ASSETS_DIR, "play",
                                                           "--no-clear", "--seed", seed, "--wall-clock", kNextDay, "--script",
                                                           (work / "spin.txt").string()});
        EXPECT_EQ(r.status, 0) << r.err << r.out;
        const auto at = r.out.rfind("Panel: RewardPanel\n");
        EXPECT_NE(at, std::string::npos) << r.out;
        return at == std::string::npos ? std::string() : r.out.substr(at, r.out.find("buttons:", at) - at);
    }
};

TEST_F(WheelDraws, TheFirstSpinOfALaunchFollowsTheRunsSeed) {
    std::set<std::string> prizes;
    for (const char* seed : {"1", "2", "3", "4", "5", "6"}) prizes.insert(prize(std::string("seed") + seed, seed));
    EXPECT_GT(prizes.size(), 1u) << *prizes.begin();
    EXPECT_EQ(prize("again3", "3"), prize("once3", "3"));
}

}  // namespace
