/*
 * Checks how asset texts are found, kept and refused, and which folders the engine works in. The
 * fixture fills a temporary assets folder and starts an engine on it, and the tests then ask
 * Resources by relative path and read the harness log to tell a quiet miss from a refusal or an
 * error. The Paths tests build an Engine directly, since they need control of its config and of
 * the working directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using engine::Resources;
using testing_support::EngineHarness;
using testing_support::TempDir;

// Parent folders are made first because an ofstream cannot create them. The stream is a temporary,
// so the text is written out and the file closed at the end of the statement, before a test reads
// it.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so these files appear under an engine that is
    // already up.
    ResourcesTest() {
        writeFile(assets_ / "HotelsData/hotel_1.json", "{\"id\":1}");
        writeFile(assets_ / "HotelsData/hotel_2.txt", "two");
        writeFile(assets_ / "HotelsData/hotel_10.json", "ten");
        writeFile(assets_ / "HotelsData/readme", "plain");
        writeFile(assets_ / "HotelsData/.hidden", "x");
        fs::create_directories(assets_ / "HotelsData/Sub");
        writeFile(assets_ / "build_version.txt", "1.2.3");
        writeFile(outside_ / "secret.txt", "secret");
    }
    // The order of these members matters: the folders must exist before h_ receives the assets
    // path, and res_ comes from the engine that h_ has started. Destruction runs the other way, so
    // the engine goes before its folders.
    TempDir assets_, outside_;
    EngineHarness h_{assets_.str()};
    Resources& res_ = Resources::get();
};

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutExtension) {
    struct Case { const char* path; const char* text; };
    // The cases cover .json, .txt and a name with no extension at all, so a lookup without an
    // extension is not tied to one kind of file.
    for (auto c : {Case{"HotelsData/hotel_1", "{\"id\":1}"}, Case{"HotelsData/hotel_1.json", "{\"id\":1}"},
                   Case{"HotelsData/hotel_2", "two"}, Case{"HotelsData/readme", "plain"},
                   Case{"build_version", "1.2.3"}}) {
        auto text = res_.loadText(c.path);
        ASSERT_TRUE(text.has_value()) << c.path;
        EXPECT_EQ(*text, c.text) << c.path;
        EXPECT_TRUE(res_.exists(c.path)) << c.path;
    }
}

// A text read before comes again only while its file stays the same file, unchanged.
TEST_F(ResourcesTest, AKeptTextIsReadAgainOnceItsFileChanges) {
    const auto path = assets_ / "settled.json";
    // An hour back makes the file look settled. A file changed just now is not kept, so without
    // this the test would not reach the kept text.
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    writeFile(path, "aaa");
    fs::last_write_time(path, hourAgo);
    EXPECT_EQ(res_.loadText("settled").value_or(""), "aaa");
    EXPECT_EQ(res_.loadText("settled").value_or(""), "aaa");
    writeFile(path, "bbb");  // in place, the same size and, set back, the same modification time
    fs::last_write_time(path, hourAgo);
    // Size and modification time both match the earlier read here, so those two alone cannot
    // reveal the change.
    EXPECT_EQ(res_.loadText("settled").value_or(""), "bbb");
    writeFile(assets_ / "settled.new", "cccc");
    fs::last_write_time(assets_ / "settled.new", hourAgo);
    fs::rename(assets_ / "settled.new", path);  // another file in its place
    EXPECT_EQ(res_.loadText("settled").value_or(""), "cccc");
    writeFile(path, "dd");  // a fresh change, not kept
    EXPECT_EQ(res_.loadText("settled").value_or(""), "dd");
    fs::remove(path);
    EXPECT_FALSE(res_.loadText("settled").has_value());
    EXPECT_TRUE(h_.log().contains("Resources: cannot open"));  // a file found before and gone, as before
}

TEST_F(ResourcesTest, MissingAssetsGiveNothingWithoutAnError) {
    // A folder is not a text, so the paths of existing folders and the empty path count as
    // missing, just like a file that is not there.
    for (const char* path : {"HotelsData/hotel_3", "Nope/x", "HotelsData", "HotelsData/Sub", ""}) {
        EXPECT_FALSE(res_.loadText(path).has_value()) << path;
        EXPECT_FALSE(res_.exists(path)) << path;
    }
    EXPECT_FALSE(h_.log().contains("Resources:"));
}

TEST_F(ResourcesTest, ListsAFolderSortedWithoutExtensionsAndFolders) {
    // Names sort by character, so hotel_10 comes before hotel_2. The dot file and the Sub folder
    // are left out.
    EXPECT_EQ(res_.listFolder("HotelsData"),
              (std::vector<std::string>{"hotel_1", "hotel_10", "hotel_2", "readme"}));
    EXPECT_TRUE(res_.listFolder("Missing").empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    // By name the link lies inside the assets folder, but its target lies outside, so looking at
    // the path text alone would not catch it.
    fs::create_symlink(outside_.path(), assets_ / "Link");
    // This path climbs to a file that does exist, so an empty result cannot be put down to a
    // missing target.
    std::string rel = fs::relative(outside_ / "secret.txt", assets_.path()).string();
    for (const std::string& path : {std::string("../x"), std::string("HotelsData/../../secret"), rel,
                                   (outside_ / "secret.txt").string(), std::string("Link/secret")}) {
        // Cleared on each turn, or the first refusal would satisfy the log check for the later
        // paths.
        h_.log().clear();
        EXPECT_FALSE(res_.loadText(path).has_value()) << path;
        EXPECT_TRUE(h_.log().contains("Resources: refused asset path")) << path;
    }
    EXPECT_TRUE(res_.listFolder("..").empty());
    EXPECT_TRUE(res_.listFolder("Link").empty());
}

TEST(ResourcesMissingFolder, GivesOneErrorAndNoCrash) {
    TempDir parent;
    EngineHarness h((parent / "no-assets").string());
    Resources& res = Resources::get();
    EXPECT_FALSE(res.loadText("HotelsData/hotel_1").has_value());
    EXPECT_FALSE(res.exists("HotelsData/hotel_1"));
    EXPECT_TRUE(res.listFolder("HotelsData").empty());
    EXPECT_FALSE(res.loadText("Other").has_value());
    // Four requests met the missing folder, but the error is logged once for the engine, not once
    // per request.
    EXPECT_EQ(h.log().count("Resources: the assets folder"), 1u);
}

TEST(PathsService, FoldersComeFromTheConfigAndAreMade) {
    TempDir root;
    engine::EngineConfig config;
    config.dataDir = (root / "d/deeper").string();
    config.cacheDir = (root / "c").string();
    config.assetsDir = (root / "a").string();
    engine::Engine e(config);
    auto& paths = engine::Paths::get();
    EXPECT_EQ(paths.dataDir(), config.dataDir);
    EXPECT_EQ(paths.cacheDir(), config.cacheDir);
    EXPECT_EQ(paths.assetsDir(), config.assetsDir);
    EXPECT_TRUE(fs::is_directory(config.dataDir));
    EXPECT_TRUE(fs::is_directory(config.cacheDir));
    EXPECT_EQ(paths.dataFile("data.dat"), (root / "d/deeper/data.dat").string());
    // Moving the data folder creates the new one at once, and dataFile builds its paths from it
    // from then on.
    paths.setDataDir((root / "other").string());
    EXPECT_TRUE(fs::is_directory(root / "other"));
    EXPECT_EQ(paths.dataFile("x"), (root / "other/x").string());
}

TEST(PathsService, EmptyConfigUsesTheDefaults) {
    TempDir cwd;
    auto old = fs::current_path();
    // The working directory belongs to the whole process, and the default data folder is resolved
    // against it. It is therefore changed before the engine is built and put back after the inner
    // block has destroyed the engine.
    fs::current_path(cwd.path());
    {
        engine::Engine e;
        auto& paths = engine::Paths::get();
        // Links in the temporary path are resolved first, so that both sides spell the same folder
        // alike.
        EXPECT_EQ(fs::path(paths.dataDir()), fs::weakly_canonical(cwd / "data"));
        EXPECT_TRUE(fs::is_directory(cwd / "data"));
        EXPECT_EQ(fs::path(paths.cacheDir()).parent_path(), fs::temp_directory_path());
        EXPECT_EQ(fs::path(paths.assetsDir()), fs::path(engine::Paths::sourceAssetsDir()).lexically_normal());
    }
    fs::current_path(old);
}

}  // namespace
