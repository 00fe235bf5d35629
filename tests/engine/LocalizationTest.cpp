/*
 * Looks up texts through the Localization service against small JSON tables written to a temporary
 * assets folder. A lookup tries the current language, then English, then the fallback passed by
 * the caller. Log lines starting with "Localization:" are counted to show that a table that can't
 * be used warns once and not at each lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/device/Device.h"
#include "engine/storage/Localization.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using engine::Localization;
using testing_support::EngineHarness;
using testing_support::TempDir;

// The parent folders are created first, since an ofstream does not make them and would fail
// silently here.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        writeFile(assets_ / "Localization/English.json",
                  R"({"play": "Play", "coins": "Coins", "only_en": "English only", "num": 5})");
        writeFile(assets_ / "Localization/French.json", R"({"play": "Jouer", "coins": "Pièces", "empty": ""})");
        writeFile(assets_ / "Localization/Broken.json", R"({"play": )");
    }
    TempDir assets_;
    // Must stay declared after assets_, whose path it needs; members are also destroyed in
    // reverse, so the folder outlives the engine. The tables are written after the engine is
    // built, which works as long as nothing asks for a text before that.
    EngineHarness h_{assets_.str()};
};

TEST_F(LocalizationTest, FallsBackFromTheCurrentLanguageToEnglishToTheFallback) {
    Localization& loc = Localization::get();
    EXPECT_EQ(loc.currentLanguage(), "English");  // the device's language
    loc.setLanguage("French");
    // A key that exists with an empty string yields that empty string, not the fallback. "num"
    // holds a number in the English table and counts as absent.
    struct Case { const char* key; const char* fallback; const char* expected; };
    for (auto c : {Case{"play", "x", "Jouer"}, Case{"coins", "", "Pièces"}, Case{"only_en", "x", "English only"},
                   Case{"missing", "Fallback", "Fallback"}, Case{"missing", "", ""}, Case{"empty", "x", ""},
                   Case{"num", "fb", "fb"}}) {
        EXPECT_EQ(loc.text(c.key, c.fallback), c.expected) << c.key;
    }
    EXPECT_TRUE(loc.hasKey("play"));
    EXPECT_TRUE(loc.hasKey("only_en"));
    EXPECT_FALSE(loc.hasKey("missing"));
    EXPECT_FALSE(loc.hasKey("num"));
    loc.setLanguage("English");
    EXPECT_EQ(loc.text("play"), "Play");
    EXPECT_FALSE(h_.log().contains("Localization:"));
}

TEST_F(LocalizationTest, AMissingOrBrokenTableWarnsOnceAndUsesEnglish) {
    Localization& loc = Localization::get();
    for (const char* language : {"German", "Broken", "../English"}) {
        h_.log().clear();
        loc.setLanguage(language);
        EXPECT_EQ(loc.text("play", "x"), "Play") << language;
        EXPECT_EQ(loc.text("coins", "x"), "Coins") << language;
        EXPECT_EQ(loc.text("missing", "fb"), "fb") << language;
        EXPECT_EQ(h_.log().count("Localization:"), 1u) << language;
    }
}

TEST_F(LocalizationTest, ListsTheLanguagesWithATable) {
    // Broken is listed although it can't be parsed, so a listed language is no promise of a usable
    // table.
    EXPECT_EQ(Localization::get().languages(), (std::vector<std::string>{"Broken", "English", "French"}));
}

TEST_F(LocalizationTest, StartsInTheDeviceLanguage) {
    // A fresh engine reads the device's language when the service is first made.
    TempDir data;
    engine::EngineConfig config;
    config.dataDir = data.str();
    config.assetsDir = assets_.str();
    engine::Engine e(config);
    // Has to come before the first Localization::get(), which is when the device's language is
    // read.
    engine::Device::get().mutableInfo().language = "French";
    EXPECT_EQ(Localization::get().currentLanguage(), "French");
    EXPECT_EQ(Localization::get().text("play"), "Jouer");
}

TEST(LocalizationMissingFolder, GivesFallbacksAndAWarning) {
    TempDir assets;
    EngineHarness h(assets.str());
    Localization& loc = Localization::get();
    EXPECT_EQ(loc.text("play", "Play!"), "Play!");
    EXPECT_EQ(loc.text("other", "Other"), "Other");
    EXPECT_FALSE(loc.hasKey("play"));
    // English is absent too, yet two lookups and a hasKey give a single warning.
    EXPECT_EQ(h.log().count("Localization:"), 1u);
    EXPECT_TRUE(loc.languages().empty());
}

}  // namespace
