/*
 * Sends log lines to memory, terminal and file sinks and checks what each of them lets through.
 * Log keeps one level and one list of sinks for the whole process, so the fixture registers sinks
 * through add and takes them out again after the test. The level limits the terminal and file
 * sinks, while the memory sink records lines below it as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Log.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Restores the process-wide log level and sinks after each test.
struct LogFixture : ::testing::Test {
    // Read while the fixture is constructed, so it holds the level from before the test body
    // changes it.
    LogLevel saved = Log::level();
    std::vector<std::shared_ptr<LogSink>> added;
    void TearDown() override {
        for (auto& s : added) Log::removeSink(s);
        Log::setLevel(saved);
    }
    // Registers the sink and remembers it for TearDown; without that it would go on receiving
    // lines in later tests. The returned pointer lets the test query the same sink.
    template <class S, class... A>
    std::shared_ptr<S> add(A&&... args) {
        auto s = std::make_shared<S>(std::forward<A>(args)...);
        Log::addSink(s);
        added.push_back(s);
        return s;
    }
};

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST_F(LogFixture, MemorySinkKeepsEveryLevel) {
    auto memory = add<MemorySink>();
    // The memory sink must ignore this: the three lines below Error are still expected in it.
    Log::setLevel(LogLevel::Error);
    logDebug("d line");
    log("i line");
    logWarning("w line");
    logError("e line");
    auto lines = memory->lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, LogLevel::Debug);
    EXPECT_EQ(lines[3].level, LogLevel::Error);
    EXPECT_EQ(lines[3].text, "e line");
    EXPECT_TRUE(memory->contains("w li"));
    EXPECT_EQ(memory->count("line"), 4u);
    memory->clear();
    EXPECT_FALSE(memory->contains("line"));
}

TEST_F(LogFixture, TerminalSinkHonoursTheLevelAndPrefixes) {
    add<TerminalSink>();
    Log::setLevel(LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    log("hidden info");
    logWarning("shown warning");
    logError("shown error");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("hidden info"), std::string::npos);
    EXPECT_NE(err.find("[warning] shown warning\n"), std::string::npos);
    EXPECT_NE(err.find("[error] shown error\n"), std::string::npos);
}

TEST_F(LogFixture, LevelNoneSilencesTheTerminal) {
    add<TerminalSink>();
    Log::setLevel(LogLevel::None);
    ::testing::internal::CaptureStderr();
    logError("nothing");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogFixture, FileSinkAppendsLines) {
    testing_support::TempDir dir;
    auto path = dir / "game.log";
    auto file = add<FileSink>(path.string());
    EXPECT_TRUE(file->ok());
    Log::setLevel(LogLevel::Info);
    logDebug("below level");
    log("first");
    logError("second");
    // An info line has no prefix and an error has one. The sink is still open when the file is
    // read, so lines have to reach the file as they are logged.
    EXPECT_EQ(readFile(path), "first\n[error] second\n");
}

TEST_F(LogFixture, FileSinkOnABadPathReportsAndDropsLines) {
    testing_support::TempDir dir;
    auto file = add<FileSink>((dir / "missing" / "game.log").string());
    EXPECT_FALSE(file->ok());
    logError("dropped");  // no crash
    // The sink must not create the folder it lacks.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(LogFixture, LinesFromManyThreadsAllArrive) {
    auto memory = add<MemorySink>();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) log("threaded line");
        });
    for (auto& t : threads) t.join();
    // Four threads with 250 lines each. Joining them first is what makes the count final; a
    // smaller number would mean that lines were lost between threads.
    EXPECT_EQ(memory->count("threaded line"), 1000u);
}

TEST_F(LogFixture, RemovedSinkGetsNothing) {
    auto memory = std::make_shared<MemorySink>();
    Log::addSink(memory);
    // Removed by hand and not through add, because the removal itself is what is checked here.
    Log::removeSink(memory);
    log("after removal");
    EXPECT_TRUE(memory->lines().empty());
}

TEST(LogLevels, ParseLevelNames) {
    struct Case { const char* name; bool ok; LogLevel level; };
    const Case cases[] = {{"debug", true, LogLevel::Debug},   {"info", true, LogLevel::Info},
                          {"warning", true, LogLevel::Warning}, {"error", true, LogLevel::Error},
                          {"none", true, LogLevel::None},     {"INFO", false, LogLevel::Info},
                          {"", false, LogLevel::Info},        {"verbose", false, LogLevel::Info}};
    for (const auto& c : cases) {
        // Starts at Info so that a refused name can be seen to leave the output as it was. Names
        // are matched by case: "INFO" is refused.
        LogLevel out = LogLevel::Info;
        EXPECT_EQ(Log::parseLevel(c.name, out), c.ok) << c.name;
        EXPECT_EQ(out, c.level) << c.name;
    }
}
