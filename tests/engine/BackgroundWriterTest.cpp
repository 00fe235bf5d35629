#include "engine/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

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
            writer.flush();
        }
        EXPECT_EQ(writer.failures(), 5);
        EXPECT_EQ(log.sink->count("Save: "), 1u);
        std::filesystem::create_directories(file.parent_path());
        writer.write("record 5");
        writer.flush();
        EXPECT_EQ(engine::AtomicFile::read(file.string()), "record 5");
    }
    EXPECT_EQ(log.sink->count("Save: "), 2u);
    EXPECT_TRUE(log.sink->contains("(4 more times)"));
}

}  // namespace
