#include "backend/analytics/SpillFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "backend/analytics/ReadFileService.h"
#include "backend/analytics/WriteFileService.h"
#include "engine/Log.h"
#include "support/EngineHarness.h"
#include "support/FolderWatch.h"
#include "support/TempDir.h"

namespace {

using backend::SpillFolder;
namespace fs = std::filesystem;
constexpr auto kLongWindow = std::chrono::hours(1);

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> onDisk(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

struct LogCapture {
    std::shared_ptr<engine::MemorySink> sink = std::make_shared<engine::MemorySink>();
    LogCapture() { engine::Log::addSink(sink); }
    ~LogCapture() { engine::Log::removeSink(sink); }
};

// The folder is listed once; the files written and removed since are known without listing it
// again, also before the writer has carried them out; a file someone else adds is seen.
TEST(SpillListing, TheListingFollowsFilesWrittenAndRemovedWithoutListingAgain) {
    testing_support::TempDir dir;
    const auto folder = dir / "EventData";
    SpillFolder spill(folder.string(), true, kLongWindow);
    EXPECT_FALSE(spill.Refresh());
    ASSERT_TRUE(spill.Append("20260302_090000_000.jsonl", "a\n"));
    ASSERT_TRUE(spill.Append("20260302_090001_000.jsonl", "b\n"));
    ASSERT_TRUE(spill.Append("20260302_090000_000.jsonl", "c\n"));
    EXPECT_TRUE(spill.Refresh());
    const std::vector<std::string> both{(folder / "20260302_090000_000.jsonl").string(), (folder / "20260302_090001_000.jsonl").string()};
    EXPECT_EQ(spill.Files(), both);
    EXPECT_TRUE(spill.Writing(both[0]));
    spill.Flush();
    EXPECT_FALSE(spill.Writing(both[0]));
    EXPECT_EQ(onDisk(folder), both);
    EXPECT_EQ(contents(both[0]), "a\nc\n");

    spill.Remove(both[0]);
    EXPECT_EQ(spill.Files(), std::vector<std::string>{both[1]});
    EXPECT_TRUE(spill.Refresh());
    spill.Flush();
    EXPECT_EQ(onDisk(folder), std::vector<std::string>{both[1]});
    EXPECT_TRUE(spill.Refresh());
    EXPECT_EQ(spill.listings(), 1);

    const auto other = folder / "20260302_100000_000.jsonl";
    std::ofstream(other) << "x\n";
    EXPECT_TRUE(spill.Refresh());
    EXPECT_EQ(spill.listings(), 2);
    EXPECT_EQ(spill.Files(), (std::vector<std::string>{both[1], other.string()}));
    EXPECT_EQ(spill.NamedBefore(engine::DateTime{2026, 3, 2, 9, 30}.toTime()), std::vector<std::string>{both[1]});
}

// Many appends within the window are one batch, a file's appends one write; what waits when the
// folder goes is written.
TEST(SpillListing, AppendsOfAWindowAreOneBatchAndAreWrittenWhenTheFolderGoes) {
    testing_support::TempDir dir;
    const auto folder = dir / "EventData";
    fs::create_directories(folder);
    testing_support::FolderWatch watch(folder);
    ASSERT_TRUE(watch.ready());
    {
        SpillFolder spill(folder.string(), true, kLongWindow);
        spill.Append("20260302_090000_000.jsonl", "first\n");
        spill.Flush();
        for (int i = 0; i < 30; ++i) spill.Append("20260302_0901" + std::to_string(10 + i % 3) + "_000.jsonl", std::to_string(i) + "\n");
        EXPECT_EQ(watch.filesWritten(), 1) << "the window has not ended";
    }
    EXPECT_EQ(watch.filesWritten(), 4);
    EXPECT_EQ(contents(folder / "20260302_090110_000.jsonl"), "0\n3\n6\n9\n12\n15\n18\n21\n24\n27\n");
}

// A disk that refuses every spill write: one line says so, and its count follows once it works.
TEST(SpillListing, WritesThatFailTheSameWayAreLoggedOnceAndCounted) {
    LogCapture log;
    testing_support::TempDir dir;
    const auto folder = dir / "blocked" / "EventData";
    std::ofstream(dir / "blocked") << "a file where the folder's parent should be";
    {
        SpillFolder spill(folder.string(), true, kLongWindow);
        for (int i = 0; i < 5; ++i) {
            spill.Append("20260302_09000" + std::to_string(i) + "_000.jsonl", "line\n");
            spill.Flush();
        }
        EXPECT_EQ(log.sink->count("Write file error: "), 1u);
        EXPECT_TRUE(spill.Writing((folder / "20260302_090000_000.jsonl").string())) << "kept to be tried again";
        fs::remove(dir / "blocked");
        spill.Append("20260302_090009_000.jsonl", "line\n");
        spill.Flush();
        EXPECT_EQ(onDisk(folder).size(), 6u) << "the pages that failed are written with the next batch";
    }
    EXPECT_EQ(log.sink->count("Write file error: "), 2u);
    EXPECT_TRUE(log.sink->contains("more times)"));
}

// The passes that cannot send list the folder once, however many files wait, and still delete
// the expired ones.
TEST(SpillListing, PassesThatCannotSendDoNotListTheFolderAgain) {
    testing_support::EngineHarness h;
    const auto folder = h.dataDir() / "EventData";
    const auto now = engine::DateTime{2026, 3, 20, 12}.toTime();
    fs::create_directories(folder);
    const std::string line = "{\"eventName\":\"e\",\"parameters\":[]}\n";
    std::string error;
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(backend::WriteFileService::AppendLocked(
            (folder / backend::WriteFileService::FileName(now - std::chrono::minutes(i))).string(), line, error));
    const auto expired = folder / backend::WriteFileService::FileName(now - std::chrono::days(16));
    std::ofstream(expired) << line;
    auto memory = std::make_shared<backend::ResendMemory>();
    backend::PageSender refuse = [](std::vector<backend::EventItem>) -> engine::Task<bool> { co_return false; };
    for (int pass = 0; pass < 20; ++pass) {
        auto t = backend::ReadFileService::ReadFiles(folder.string(), refuse, 15, now, memory, [] { return false; });
        ASSERT_TRUE(h.waitFor([&] { return t.done(); }));
    }
    EXPECT_FALSE(fs::exists(expired));
    EXPECT_EQ(onDisk(folder).size(), 500u);
    EXPECT_EQ(memory->Spill(folder.string())->listings(), 1);
}

}  // namespace
