#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "backend/analytics/ReadFileService.h"
#include "backend/analytics/WriteFileService.h"
#include "engine/Clock.h"
#include "support/EngineHarness.h"

using namespace backend;
namespace fs = std::filesystem;
using std::chrono::days;
using std::chrono::milliseconds;

namespace {
constexpr int kLimitDays = 15;

engine::SystemTime passTime() {
    engine::DateTime d;
    d.year = 2026;
    d.month = 3;
    d.day = 20;
    d.hour = 12;
    return d.toTime();
}

// A file of one event, named by its writer's time or by a name of its own.
struct ExpiryCase {
    const char* name;
    std::string fileName;
    bool deleted;
};
void PrintTo(const ExpiryCase& c, std::ostream* os) { *os << c.name; }

std::string writtenAgo(engine::SystemTime::duration age) { return WriteFileService::FileName(passTime() - age); }

void writeEvent(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << R"({"eventName":"e","parameters":[]})" << "\n";
}

// Sets the folder's change time back, as a folder that has stood still for a while.
void ageFolder(const fs::path& folder) {
    struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

class SpillFolder : public ::testing::Test {
protected:
    // One resend pass; `canSend` false deletes only, true offers each file to a sender that refuses it.
    void pass(bool canSend, const std::shared_ptr<ResendMemory>& memory = nullptr) {
        PageSender refuse = [](std::vector<EventItem>) -> engine::Task<bool> { co_return false; };
        auto t = ReadFileService::ReadFiles(folder().string(), refuse, kLimitDays, passTime(), memory,
                                            [canSend] { return canSend; });
        ASSERT_TRUE(h.waitFor([&] { return t.done(); }));
    }
    fs::path folder() const { return h.dataDir() / "EventData"; }

    testing_support::EngineHarness h;
};

class SpillExpiry : public SpillFolder, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(SpillExpiry, DeletesExactlyTheFilesWhoseNamedTimeIsPastTheLimit) {
    const auto& c = GetParam();
    for (bool canSend : {false, true}) {
        writeEvent(folder() / c.fileName);
        pass(canSend);
        EXPECT_EQ(!fs::exists(folder() / c.fileName), c.deleted) << (canSend ? "a pass that sends" : "a pass that cannot send");
    }
}

INSTANTIATE_TEST_SUITE_P(
    NamesAndTimes, SpillExpiry,
    ::testing::Values(ExpiryCase{"JustPastTheLimit", writtenAgo(days(kLimitDays) + milliseconds(1)), true},
                      ExpiryCase{"ExactlyTheLimit", writtenAgo(days(kLimitDays)), false},
                      ExpiryCase{"JustBeforeTheLimit", writtenAgo(days(kLimitDays) - milliseconds(1)), false},
                      ExpiryCase{"AYearOld", writtenAgo(days(365)), true},
                      ExpiryCase{"WrittenLater", writtenAgo(-days(1)), false},
                      ExpiryCase{"OldWithAnotherExtension", "20250101_000000_000.txt", true},
                      ExpiryCase{"OldWithoutExtension", "20250101_000000_000", true},
                      ExpiryCase{"NoSuchDay", "20250230_000000_000.jsonl", false},
                      ExpiryCase{"HourOutOfRange", "20250101_240000_000.jsonl", false},
                      ExpiryCase{"SecondOutOfRange", "20250101_000060_000.jsonl", false},
                      ExpiryCase{"DigitMissing", "2025010_000000_000.jsonl", false},
                      ExpiryCase{"LettersInTheTime", "20250101_0000a0_000.jsonl", false},
                      ExpiryCase{"SomeoneElsesFile", "notes.txt", false},
                      // Years before 1970 or past what the clock holds are no writer's time: left alone.
                      ExpiryCase{"YearOne", "00010101_000000_000.jsonl", false},
                      ExpiryCase{"BeforeNineteenSeventy", "19691231_235959_999.jsonl", false},
                      ExpiryCase{"AfterTheClocksRange", "99991231_235959_999.jsonl", false},
                      ExpiryCase{"LastYearTheClockHolds", "22611231_235959_999.jsonl", false},
                      ExpiryCase{"NineteenSeventy", "19700101_000000_000.jsonl", true}),
    [](const ::testing::TestParamInfo<ExpiryCase>& info) { return std::string(info.param.name); });

// A run's passes keep the folder's listing while it stands still; any file added, removed or
// replaced since is still seen by the next pass.
TEST_F(SpillFolder, PassesOfOneRunSeeEveryChangeOfAFolderThatStoodStill) {
    auto memory = std::make_shared<ResendMemory>();
    const auto kept = writtenAgo(days(1));
    const auto expired = writtenAgo(days(kLimitDays + 1));
    writeEvent(folder() / kept);
    ageFolder(folder());
    pass(false, memory);
    pass(false, memory);
    EXPECT_TRUE(fs::exists(folder() / kept));

    writeEvent(folder() / expired);
    pass(false, memory);
    EXPECT_FALSE(fs::exists(folder() / expired));
    EXPECT_TRUE(fs::exists(folder() / kept));

    ageFolder(folder());
    pass(false, memory);
    fs::rename(folder() / kept, folder() / expired);
    pass(false, memory);
    EXPECT_TRUE(fs::is_empty(folder()));

}

}  // namespace
