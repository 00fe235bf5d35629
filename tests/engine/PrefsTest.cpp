/*
 * Tests the preferences store across engine restarts on one temporary data folder. Each boot
 * closes the running engine, which writes unsaved changes, and starts a new one that loads
 * prefs.json again. Tests set values through Prefs, then look at the next run, the file's text or
 * the memory log. The later ones put damaged, unreadable or blocked files in place first and check
 * what is kept, moved aside or logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using engine::Engine;
using engine::EngineConfig;
using engine::Prefs;
using testing_support::TempDir;

// Engines started one after another on the same data folder, with a memory log.
class PrefsTest : public ::testing::Test {
protected:
    // Added before any engine starts, so messages from loading the file are caught too.
    void SetUp() override { engine::Log::addSink(log_); }
    void TearDown() override {
        // The engine closes while the sink is still attached, so messages from its last save reach
        // the log.
        engine_.reset();
        engine::Log::removeSink(log_);
    }
    // The old engine must be gone before the new one is built: its close writes pending changes,
    // and the new one has to read them. Take the returned reference afresh after every boot.
    Prefs& boot() {
        engine_.reset();
        EngineConfig config;
        config.dataDir = data_.str();
        config.cacheDir = cache_.str();
        engine_ = std::make_unique<Engine>(config);
        return Prefs::get();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next boot reads it.
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(data_ / name, std::ios::binary) << text;
    }
    // Sorted because a directory is listed in no fixed order. Folders are listed too, not just
    // files.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(data_.path())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Declared before engine_ and so destroyed after it, which keeps the folders in place while an
    // engine closes.
    TempDir data_, cache_;
    std::shared_ptr<engine::MemorySink> log_ = std::make_shared<engine::MemorySink>();
    std::unique_ptr<Engine> engine_;
};

TEST_F(PrefsTest, ValuesOfEachTypeAreVisibleAtOnceAndSurviveARestart) {
    Prefs& prefs = boot();
    prefs.setInt("coins", 1250);
    prefs.setInt("negative", -7);
    prefs.setFloat("volume", 0.25f);
    prefs.setFloat("whole", 3.0f);
    // Non-ASCII UTF-8, quotes and a newline, so the value must survive JSON escaping both ways.
    prefs.setString("name", "H\xC3\xB4tel \"Bleu\"\n");
    prefs.setString("empty", "");
    EXPECT_EQ(prefs.getInt("coins"), 1250);
    EXPECT_FLOAT_EQ(prefs.getFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.getString("name"), "H\xC3\xB4tel \"Bleu\"\n");
    prefs.save();

    Prefs& again = boot();
    EXPECT_EQ(again.getInt("coins"), 1250);
    EXPECT_EQ(again.getInt("negative"), -7);
    EXPECT_FLOAT_EQ(again.getFloat("volume"), 0.25f);
    EXPECT_FLOAT_EQ(again.getFloat("whole", -1), 3.0f);  // a whole float stays a float
    EXPECT_EQ(again.getString("name"), "H\xC3\xB4tel \"Bleu\"\n");
    // A stored empty string is a value, not a missing key, so the fallback is not used.
    EXPECT_TRUE(again.hasKey("empty"));
    EXPECT_EQ(again.getString("empty", "x"), "");
}

TEST_F(PrefsTest, MissingKeysAndWrongTypesGiveTheFallback) {
    Prefs& prefs = boot();
    prefs.setInt("i", 5);
    prefs.setFloat("f", 1.5f);
    prefs.setString("s", "7");
    EXPECT_EQ(prefs.getInt("absent"), 0);
    EXPECT_EQ(prefs.getInt("absent", 9), 9);
    EXPECT_FLOAT_EQ(prefs.getFloat("absent"), 0.0f);
    EXPECT_EQ(prefs.getString("absent"), "");
    // Values are not converted between types: 1.5 is not cut to 1, the text "7" is not parsed and
    // the int 5 is not widened to a float.
    EXPECT_EQ(prefs.getInt("f", -1), -1);
    EXPECT_EQ(prefs.getInt("s", -1), -1);
    EXPECT_FLOAT_EQ(prefs.getFloat("i", -1), -1.0f);
    EXPECT_EQ(prefs.getString("i", "fb"), "fb");
    EXPECT_FALSE(prefs.hasKey("absent"));
}

TEST_F(PrefsTest, SettingAKeyAgainReplacesItsValueAndType) {
    Prefs& prefs = boot();
    // A key holds one value whatever its type, so the string takes the int's place.
    prefs.setInt("k", 1);
    prefs.setString("k", "one");
    EXPECT_EQ(prefs.getInt("k", -1), -1);
    EXPECT_EQ(prefs.getString("k"), "one");
}

TEST_F(PrefsTest, DeleteAndDeleteAllAreKeptAfterSave) {
    Prefs& prefs = boot();
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    prefs.setInt("c", 3);
    prefs.save();
    prefs.deleteKey("a");
    // Deleting an unknown key is allowed and does nothing.
    prefs.deleteKey("never-there");
    EXPECT_FALSE(prefs.hasKey("a"));
    prefs.save();
    // This boot replaces the engine, so the lines after it go through Prefs::get() and not the
    // earlier reference.
    EXPECT_FALSE(boot().hasKey("a"));
    EXPECT_EQ(Prefs::get().getInt("b"), 2);

    Prefs::get().deleteAll();
    EXPECT_FALSE(Prefs::get().hasKey("b"));
    Prefs::get().save();
    Prefs& after = boot();
    EXPECT_FALSE(after.hasKey("b"));
    EXPECT_FALSE(after.hasKey("c"));
}

TEST_F(PrefsTest, UnsavedChangesAreWrittenWhenTheEngineCloses) {
    // Nothing calls save: the second boot closes the first engine, and that close writes the
    // value.
    boot().setInt("late", 42);
    EXPECT_EQ(boot().getInt("late"), 42);
}

TEST_F(PrefsTest, SaveWritesOneJsonFileAndLeavesNoTemporaryFile) {
    Prefs& prefs = boot();
    prefs.setInt("x", 1);
    prefs.save();
    prefs.setInt("x", 2);
    prefs.save();
    EXPECT_EQ(prefs.filePath(), (data_ / "prefs.json").string());
    // The whole folder is compared, so a leftover temporary file from either save would fail here.
    EXPECT_EQ(files(), std::vector<std::string>{"prefs.json"});
    std::ifstream in(data_ / "prefs.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"x\""), std::string::npos);
    EXPECT_NE(text.find('2'), std::string::npos);
}

// The text is serialised again only when a value changed: each save shows exactly the values set.
TEST_F(PrefsTest, EachSaveWritesTheValuesAsTheyStandAfterRepeatedSets) {
    Prefs& prefs = boot();
    // Saves, then returns the file's full text, read in binary so it is compared byte for byte.
    auto saved = [this, &prefs] {
        prefs.save();
        std::ifstream in(data_ / "prefs.json", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    prefs.setInt("n", 1);
    prefs.setFloat("f", 0.0f);
    const std::string first = saved();
    // Setting equal values again must leave the text as it was.
    prefs.setInt("n", 1);
    prefs.setFloat("f", 0.0f);
    EXPECT_EQ(saved(), first);
    // Removed behind the store's back: skipping the serialising must not skip the write.
    fs::remove(data_ / "prefs.json");
    EXPECT_EQ(saved(), first);  // an unchanged store is still written on save
    // One edit and a piece of text the file must contain after it.
    struct Change {
        const char* what;
        std::function<void()> apply;
        const char* expected;
    };
    // The edits add up, each starting from what the last one left, so their order matters. Two are
    // easy to miss when comparing old with new: 2 and 2.0 differ only in type, and 0.0 equals -0.0
    // although their text differs. After "f" is deleted, "n" must end the object with no comma
    // behind it.
    const std::vector<Change> changes = {
        {"int changed", [&] { prefs.setInt("n", 2); }, "\"n\": 2"},
        {"int to float", [&] { prefs.setFloat("n", 2.0f); }, "\"n\": 2.0"},
        {"float zero to minus zero", [&] { prefs.setFloat("f", -0.0f); }, "\"f\": -0.0"},
        {"float to string", [&] { prefs.setString("f", "x"); }, "\"f\": \"x\""},
        {"key deleted", [&] { prefs.deleteKey("f"); }, "\"n\": 2.0\n}"},
        {"all deleted", [&] { prefs.deleteAll(); }, "{}"},
    };
    for (const auto& change : changes) {
        change.apply();
        EXPECT_NE(saved().find(change.expected), std::string::npos) << change.what;
    }
}

// The file is put together from each entry's kept line: it must be what a JSON dump of the whole
// store gives, after the first save and after one entry changes among others kept.
TEST_F(PrefsTest, TheSavedTextIsTheJsonDumpOfTheWholeStore) {
    using json = nlohmann::json;
    Prefs& prefs = boot();
    // Starts as an object, because a default json value would dump as null and not as {}.
    json expected = json::object();
    // Every change below is made both to the store and to expected before this compares them. The
    // dump indents by one tab, leaves valid UTF-8 unescaped and puts a replacement character for
    // invalid bytes where the default would throw.
    auto saveAndCompare = [&](const char* when) {
        prefs.save();
        std::ifstream in(data_ / "prefs.json", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, expected.dump(1, '\t', false, json::error_handler_t::replace)) << when;
    };
    saveAndCompare("empty");
    prefs.setInt("min", std::numeric_limits<int>::min());
    expected["min"] = std::numeric_limits<int>::min();
    // JSON has no NaN or infinity, and the library dumps both as null, so the store must write the
    // same. The others check the digits, the sign of zero and the ".0" of a whole float.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f}, {"big", 1e30f}, {"minus zero", -0.0f}, {"nan", std::nanf("")},
        {"inf", std::numeric_limits<float>::infinity()}, {"whole", 3.0f}};
    for (const auto& [key, value] : floats) {
        prefs.setFloat(key, value);
        expected[key] = value;
    }
    // Keys need the same care as values: quotes, tabs, invalid UTF-8 and an empty key all occur.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"quote \"\\\t\n", "tab\tnew\nline \x01"}, {"h\xC3\xB4tel", "\xE2\x82\xAC \xF0\x9F\x99\x82"},
        {"bad \xFF key", "bad \xC3 text"}, {"", ""}};
    for (const auto& [key, value] : strings) {
        prefs.setString(key, value);
        expected[key] = value;
    }
    saveAndCompare("first save");
    // Changes one entry from float to int while the lines around it stay as they were.
    prefs.setInt("tenth", 7);
    expected["tenth"] = 7;
    saveAndCompare("one entry changed");
    prefs.deleteKey("big");
    expected.erase("big");
    // The library sorts keys, so this one belongs near the front, right after the empty key, and
    // not at the end.
    prefs.setString("a first", "x");
    expected["a first"] = "x";
    saveAndCompare("one gone, one added");
}

// The content is a C string, so a case can't hold a zero byte.
struct BadFileCase {
    const char* name;
    const char* content;
};

// Makes GoogleTest show a case by its name in place of the struct's raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class PrefsBadFileTest : public PrefsTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(PrefsBadFileTest, IsMovedAsideWithOneErrorAndTheStoreStartsEmpty) {
    writeFile("prefs.json", GetParam().content);
    Prefs& prefs = boot();
    EXPECT_FALSE(prefs.hasKey("coins"));
    EXPECT_EQ(log_->count("Prefs: unreadable preferences"), 1u);
    ASSERT_TRUE(fs::exists(data_ / "prefs.json.bad"));
    std::ifstream in(data_ / "prefs.json.bad", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file set aside must hold the original content byte for byte.
    EXPECT_EQ(kept, GetParam().content);

    prefs.setInt("coins", 3);
    prefs.save();
    // With the bad file out of the way, saving works again and the next start loads cleanly, so
    // the error count below stays at 1.
    EXPECT_EQ(boot().getInt("coins"), 3);
    EXPECT_EQ(log_->count("Prefs: unreadable preferences"), 1u);
}

// The third case is valid JSON whose root is not an object, and the last is a file of no bytes;
// both count as unreadable. The names become part of the test names, so use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsBadFileTest,
                         ::testing::Values(BadFileCase{"Truncated", "{\"coins\": 12"},
                                           BadFileCase{"NotJson", "\x01\x02garbage"},
                                           BadFileCase{"NotAnObject", "[1, 2, 3]"},
                                           BadFileCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, ASecondBadFileDoesNotOverwriteTheFirstOneKeptAside) {
    writeFile("prefs.json", "first");
    boot();
    // Closed before the second file is written, so that nothing the first engine does on closing
    // can touch it.
    engine_.reset();
    writeFile("prefs.json", "second");
    boot();
    EXPECT_TRUE(fs::exists(data_ / "prefs.json.bad"));
    EXPECT_TRUE(fs::exists(data_ / "prefs.json.bad.1"));
}

// Can't open is not can't understand: the file is left alone and this run keeps its values in memory.
TEST_F(PrefsTest, AFileThatCannotBeOpenedIsLeftAloneAndNeverWrittenOver) {
    // A folder under the file's name can't be read as a file, whatever rights the user has.
    fs::create_directories(data_ / "prefs.json" / "inside");
    Prefs& prefs = boot();
    EXPECT_EQ(log_->count("Prefs: cannot open the preferences"), 1u);
    // Saving is off for this run, so save() changes only nothing on disk, while flush reports the
    // reason.
    EXPECT_FALSE(prefs.saving());
    prefs.setString("s", "v");
    prefs.save();
    EXPECT_EQ(prefs.getString("s"), "v");
    std::string why;
    EXPECT_FALSE(prefs.flush(why));  // never said saved
    EXPECT_NE(why.find("could not be opened"), std::string::npos) << why;
    engine_.reset();  // the close writes nothing either
    EXPECT_TRUE(fs::is_directory(data_ / "prefs.json" / "inside"));
    EXPECT_FALSE(fs::exists(data_ / "prefs.json.bad"));
    EXPECT_EQ(files(), (std::vector<std::string>{"prefs.json"}));
    // Not saving here is intended, so it isn't logged as a failure.
    EXPECT_EQ(log_->count("Prefs: save failed"), 0u);
}

TEST_F(PrefsTest, NumbersOutOfRangeAreSkippedWithAWarning) {
    // 1e300 is beyond a float's largest value, about 3.4e38. 3000000000 is beyond an int's
    // 2147483647 but fits a float, so it is kept as one.
    writeFile("prefs.json", R"({"huge": 1e300, "small": -1e300, "ok": 1.5, "wide": 3000000000})");
    Prefs& prefs = boot();
    EXPECT_FALSE(prefs.hasKey("huge"));
    EXPECT_FALSE(prefs.hasKey("small"));
    EXPECT_FLOAT_EQ(prefs.getFloat("ok"), 1.5f);
    EXPECT_FLOAT_EQ(prefs.getFloat("wide"), 3e9f);
    EXPECT_EQ(log_->count("the number is out of range"), 2u);
}

TEST_F(PrefsTest, EntriesOfUnsupportedTypesAreSkippedAndTheRestKept) {
    // The file as a whole is readable, so only single entries are dropped and it is not moved
    // aside.
    writeFile("prefs.json", R"({"ok": 4, "list": [1], "flag": true, "big": 99999999999, "f": 2.5})");
    Prefs& prefs = boot();
    EXPECT_EQ(prefs.getInt("ok"), 4);
    EXPECT_FLOAT_EQ(prefs.getFloat("f"), 2.5f);
    EXPECT_FALSE(prefs.hasKey("list"));
    EXPECT_FALSE(prefs.hasKey("flag"));
    EXPECT_EQ(prefs.getInt("big", -1), -1);  // too big for an int
    EXPECT_FALSE(fs::exists(data_ / "prefs.json.bad"));
}

TEST_F(PrefsTest, AFailedSaveIsLoggedAndKeepsTheValues) {
    Prefs& prefs = boot();
    prefs.setInt("x", 1);
    prefs.save();
    // The folder replaces the file after a good load, so saving is still on and the failure comes
    // at the write, unlike the case where the file can't be opened at boot.
    fs::remove(data_ / "prefs.json");
    fs::create_directories(data_ / "prefs.json" / "blocker");  // the rename cannot replace a full folder
    prefs.setInt("x", 2);
    prefs.save();
    EXPECT_TRUE(log_->contains("Prefs: save failed"));
    EXPECT_EQ(prefs.getInt("x"), 2);
    EXPECT_EQ(files(), std::vector<std::string>{"prefs.json"});  // no temporary file left behind
    // Clears the way for the write on close. Reading 2 afterwards shows that the failed save left
    // the change marked as unsaved.
    fs::remove_all(data_ / "prefs.json");
    engine_.reset();  // still dirty: written now
    EXPECT_EQ(boot().getInt("x"), 2);
}

}  // namespace
