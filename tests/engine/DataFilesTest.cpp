/*
 * Removes listed files from the data folder and percent-encodes text, checking the results on disk
 * and as exact strings. Decoys, in the folder and in a second temporary one, show what a removal
 * must leave alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/Paths.h"
#include "engine/util/Strings.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using testing_support::EngineHarness;
using testing_support::TempDir;

TEST(DataFiles, OnlyTheNamedFilesOfTheDataFolderGo) {
    EngineHarness h;
    TempDir outside;
    const fs::path data = engine::Paths::get().dataDir();
    for (const char* name : {"data.dat", "ads_data.dat", "photos.dat", "notes.txt"}) std::ofstream(data / name) << "x";
    fs::create_directories(data / "EventData");
    std::ofstream(outside / "data.dat") << "x";

    // Two of the six entries count: missing.dat doesn't exist, EventData is a folder, and the last
    // two are paths to a file elsewhere.
    const int removed = engine::Paths::get().removeDataFiles(
        {"data.dat", "ads_data.dat", "missing.dat", "EventData", "../" + outside.path().filename().string() + "/data.dat",
         (outside / "data.dat").string()});
    EXPECT_EQ(removed, 2);
    EXPECT_FALSE(fs::exists(data / "data.dat"));
    EXPECT_FALSE(fs::exists(data / "ads_data.dat"));
    EXPECT_TRUE(fs::exists(data / "photos.dat"));
    EXPECT_TRUE(fs::exists(data / "notes.txt"));
    EXPECT_TRUE(fs::is_directory(data / "EventData"));
    EXPECT_TRUE(fs::exists(outside / "data.dat"));
    EXPECT_TRUE(h.log().contains("is not a file name of the data folder"));
}

TEST(PercentEncode, KeepsTheUnreservedAndEscapesTheRest) {
    // The ü is two bytes in UTF-8, hence two escapes, %C3%BC.
    EXPECT_EQ(engine::percentEncode("Pixel 8 & Pro #2/ü"), "Pixel%208%20%26%20Pro%20%232%2F%C3%BC");
    EXPECT_EQ(engine::percentEncode("a-b.c_d~e"), "a-b.c_d~e");
    // Characters in the second argument are kept as well.
    EXPECT_EQ(engine::percentEncode("me+you@x.example", "@+"), "me+you@x.example");
}

}  // namespace
