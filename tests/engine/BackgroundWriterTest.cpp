/*
 * Tests the writer that saves a file behind the caller's back: write() hands in bytes, a later
 * write() replaces those still waiting, and flush() returns once the newest are written or have
 * failed. The tests look at the log, at the file on disk and at the renames in the folder. One
 * uses child processes to see what survives a kill and what a writer's end still saves.
 */
#include "engine/storage/BackgroundWriter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/storage/AtomicFile.h"
#include "engine/Log.h"
#include "support/FolderWatch.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// Listens to the engine log for as long as it lives; the destructor takes the sink out again so
// later tests do not write into it.
struct LogCapture {
    std::shared_ptr<engine::MemorySink> sink = std::make_shared<engine::MemorySink>();
    LogCapture() { engine::Log::addSink(sink); }
    ~LogCapture() { engine::Log::removeSink(sink); }
};

// A disk that refuses every save: one line says so, and its count follows once it stops failing.
TEST(BackgroundWriter, WritesThatFailTheSameWayAreLoggedOnceAndCounted) {
    LogCapture log;
    TempDir dir;
    const auto file = dir / "gone" / "data.dat";
    {
        engine::BackgroundWriter writer(file.string(), "Save: ");
        for (int i = 0; i < 5; ++i) {
            writer.write("record " + std::to_string(i));
            // Flushing after each write makes every record its own failed attempt; without it,
            // waiting records could merge and the count would not be 5.
            writer.flush();
        }
        EXPECT_EQ(writer.failures(), 5);
        EXPECT_EQ(log.sink->count("Save: "), 1u);
        // The parent folder was missing until now, which is why the writes failed; the next one
        // succeeds.
        std::filesystem::create_directories(file.parent_path());
        writer.write("record 5");
        writer.flush();
        EXPECT_EQ(engine::AtomicFile::read(file.string()), "record 5");
    }
    EXPECT_EQ(log.sink->count("Save: "), 2u);
    // Five failures: the first was logged at once and the other four make up the count.
    EXPECT_TRUE(log.sink->contains("(4 more times)"));
}

// Far longer than a test runs, so waiting bytes reach the disk only by a flush or by the writer's
// end.
constexpr auto kLongWindow = std::chrono::hours(1);

// Within the window of the last write the bytes handed in wait: many saves are one write.
TEST(BackgroundWriter, SavesWithinTheWindowAreOneWriteOfTheLastBytes) {
    TempDir dir;
    const auto file = dir / "data.dat";
    testing_support::FolderWatch watch(dir.path());
    ASSERT_TRUE(watch.ready());
    engine::BackgroundWriter writer(file.string(), "Save: ", kLongWindow);
    writer.write("first");
    writer.flush();
    for (int i = 0; i < 50; ++i) writer.write("record " + std::to_string(i));
    EXPECT_EQ(engine::AtomicFile::read(file.string()), "first") << "the window has not ended";
    // A flush does not wait for the window: of the 50 records handed in, only the last is written.
    writer.flush();
    EXPECT_EQ(engine::AtomicFile::read(file.string()), "record 49");
    EXPECT_EQ(writer.writes(), 2);
    // Each finished write is one rename onto the target, so the folder confirms the writer's own
    // count.
    EXPECT_EQ(watch.renamedInto("data.dat"), 2);
}

// What a stop can lose: a killed process the bytes of the window; a writer that goes without a
// flush nothing.
TEST(BackgroundWriter, AKillLosesOnlyTheWindowAndADroppedWriterNothing) {
    TempDir dir;
    const auto file = dir / "data.dat";
    for (bool kill : {true, false}) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            {
                // In the drop case the block's end destroys the writer before the byte is sent, so
                // the second record has to be on disk without a flush. In the kill case the block
                // is never left.
                engine::BackgroundWriter writer(file.string(), "Save: ", kLongWindow);
                writer.write(kill ? "kill 1" : "drop 1");
                writer.flush();
                writer.write(kill ? "kill 2" : "drop 2");
                if (kill) {
                    (void)!::write(ready[1], "x", 1);
                    for (;;) pause();
                }
            }
            (void)!::write(ready[1], "x", 1);
            _exit(0);
        }
        // With its own write end closed, the parent's read returns 0 instead of waiting forever if
        // the child dies early.
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        // SIGKILL cannot be caught, so no destructor runs and the record still waiting is lost.
        if (kill) ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_EQ(engine::AtomicFile::read(file.string()), kill ? "kill 1" : "drop 2");
    }
}

}  // namespace
