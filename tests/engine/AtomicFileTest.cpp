/*
 * Exercises AtomicFile on real files: a write either replaces the whole target or leaves the old
 * content, and no temporary file stays behind in either case. The failures are produced for real,
 * by a folder in the target's place, a full disk, a read-only folder and unreadable paths, and the
 * error text is checked along with the result. The last tests cover the clean-up of temporaries
 * whose writing process has ended, which is recognised by the process id in the file name.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "support/FaultyDisk.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using engine::AtomicFile;
using testing_support::TempDir;

// Sorted because directory_iterator gives no fixed order, while the callers compare with an exact
// list.
std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(AtomicFile, WritersOfOneFileNeverTakeEachOthersTemporaryFile) {
    TempDir dir;
    const std::string path = (dir / "data.dat").string();
    // Four threads and the forked child write 300 times each, so 1500 writes compete for one
    // target.
    constexpr int kThreads = 4, kWrites = 300;
    // A second process writes the same file meanwhile; forked before any thread starts.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failed = 0;
        for (int i = 0; i < kWrites; ++i) failed += AtomicFile::write(path, std::string(50, 'z')) ? 0 : 1;
        // _exit skips the destructors of objects copied by the fork; a normal return would let the
        // child's TempDir and the test runner carry on a second time. The status carries the
        // result to the parent.
        _exit(failed == 0 ? 0 : 1);
    }
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < kWrites; ++i)
                if (!AtomicFile::write(path, std::string(100 + t, char('a' + t)))) ++failures;
        });
    for (auto& w : writers) w.join();
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(failures.load(), 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A write that lost its temporary file to another writer would show as a failure above, and
    // one that left it behind would show as a second name here.
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"data.dat"});
    auto text = AtomicFile::read(path);
    ASSERT_TRUE(text);
    // Whichever write came last must be there whole: 50 bytes from the child, or 100 to 103 from
    // thread 0 to 3. Two writes run together would have another length.
    EXPECT_TRUE(text->size() == 50 || (text->size() >= 100 && text->size() < 100 + kThreads));
}

TEST(AtomicFile, AFailedRenameKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    fs::create_directories(dir / "data.dat" / "inside");  // a full folder cannot be replaced
    std::string error;
    EXPECT_FALSE(AtomicFile::write((dir / "data.dat").string(), "new", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"data.dat"});
}

TEST(AtomicFile, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    testing_support::SmallDisk disk(dir / "disk", 64 * 1024);
    if (!disk.ready()) GTEST_SKIP() << disk.why();
    const std::string path = (dir / "disk" / "data.dat").string();
    // The old content must be on the disk before it is filled, or there would be nothing to keep.
    ASSERT_TRUE(AtomicFile::write(path, "old"));
    disk.fill();
    std::string error;
    // 128 KiB is twice the size given to the disk, so the write runs out of space while still
    // filling its temporary file.
    EXPECT_FALSE(AtomicFile::write(path, std::string(128 * 1024, 'x'), &error));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_EQ(AtomicFile::read(path).value_or(""), "old");
    // The filler is what fill() left; the started temporary file must be gone.
    EXPECT_EQ(names(dir / "disk"), (std::vector<std::string>{"data.dat", "filler"}));
}

TEST(AtomicFile, AReadOnlyFolderIsAClearFailure) {
    TempDir dir;
    const std::string path = (dir / "data.dat").string();
    // Written while the folder still accepts new files; the next write fails because it cannot put
    // anything beside the target.
    ASSERT_TRUE(AtomicFile::write(path, "old"));
    testing_support::ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.ready()) GTEST_SKIP() << readOnly.why();
    std::string error;
    EXPECT_FALSE(AtomicFile::write(path, "new", &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    readOnly.release();
    EXPECT_EQ(AtomicFile::read(path).value_or(""), "old");
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"data.dat"});
}

TEST(AtomicFile, ReadErrorsNameTheFileAndTheReason) {
    TempDir dir;
    struct Case { const char* name; std::function<void(const fs::path&)> make; const char* reason; };
    // Each row puts one kind of unreadable thing at the path. The link has its own file name as
    // target, so following it never ends. A plain blocking open of the fifo would wait for a
    // writer and hang the test, so the read has to refuse it.
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p); }, "it is a folder"},
        {"loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, "Too many levels of symbolic links"},
        {"missing", [](const fs::path&) {}, "No such file or directory"},
        {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, "it is not a regular file"},
    };
    for (const auto& c : cases) {
        fs::path p = dir / c.name;
        c.make(p);
        std::string error;
        EXPECT_FALSE(AtomicFile::read(p.string(), &error)) << c.name;
        EXPECT_NE(error.find("cannot open " + p.string() + ": " + c.reason), std::string::npos) << error;
        // Only a path with nothing at it counts as missing; a caller can tell that from a file
        // that is there but cannot be read.
        EXPECT_EQ(AtomicFile::missing(p.string()), std::string(c.name) == "missing") << c.name;
    }
    if (testing_support::permissionsAreIgnored()) return;  // root reads any file
    fs::path locked = dir / "locked";
    std::ofstream(locked) << "x";
    fs::permissions(locked, fs::perms::none);
    std::string error;
    EXPECT_FALSE(AtomicFile::read(locked.string(), &error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
}

}  // namespace

namespace {

// The id of a process that has ended.
pid_t endedProcess() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    // Waiting also removes the zombie: until then the id would still belong to an existing process
    // and would not count as ended.
    waitpid(child, nullptr, 0);
    return child;
}

TEST(AtomicFile, StaleTemporaryFilesOfEndedProcessesGoAndTheRestStays) {
    TempDir dir;
    const std::string ended = std::to_string(endedProcess()), alive = std::to_string(getpid());
    fs::create_directories(dir / "EventData");
    // A temporary is named after its target, then a dot, the process id, a dash, a counter and
    // .tmp. It goes only if the whole form fits and the process has ended, so the last three rows
    // stay whatever their age.
    struct Case {
        const char* file;
        std::string name;
        bool removed;
    } cases[] = {
        {"temporary of an ended writer", "data.dat." + ended + "-0.tmp", true},
        {"another file's, in a subfolder", "EventData/prefs.json." + ended + "-17.tmp", true},
        {"temporary of this running process", "data.dat." + alive + "-3.tmp", false},
        {"the file itself", "data.dat", false},
        {"another program's temporary", "notes.tmp", false},
        {"no counter", "data.dat." + ended + ".tmp", false},
        {"letters for the process", "data.dat.abc-1.tmp", false},
    };
    for (const auto& c : cases) std::ofstream(dir / c.name) << "x";
    // With true the search enters subfolders, so the two rows marked as removed are both found:
    // one at the top and one in EventData.
    EXPECT_EQ(AtomicFile::removeStaleTemporaries(dir.str(), true), 2);
    for (const auto& c : cases) EXPECT_EQ(!fs::exists(dir / c.name), c.removed) << c.file;
}

TEST(AtomicFile, StaleTemporariesOfOneFileLeaveTheFolderOthersAlone) {
    TempDir dir;
    const std::string ended = std::to_string(endedProcess());
    fs::create_directories(dir / "deeper");
    for (const auto* name : {"cloud.json.", "other.json.", "deeper/cloud.json."}) std::ofstream(dir / (name + ended + "-0.tmp")) << "x";
    // With false and a file name, only cloud.json's temporary directly in the folder goes; the one
    // of other.json and the one in deeper stay, though their writer has ended too.
    EXPECT_EQ(AtomicFile::removeStaleTemporaries(dir.str(), false, "cloud.json"), 1);
    EXPECT_FALSE(fs::exists(dir / ("cloud.json." + ended + "-0.tmp")));
    EXPECT_TRUE(fs::exists(dir / ("other.json." + ended + "-0.tmp")));
    EXPECT_TRUE(fs::exists(dir / ("deeper/cloud.json." + ended + "-0.tmp")));
}

}  // namespace
