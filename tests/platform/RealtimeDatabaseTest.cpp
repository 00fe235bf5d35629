/*
 * Checks what the database does with its file on disk when the contents are unusable, the file
 * cannot be opened or a transaction returns bad JSON, together with the nesting check
 * engine::jsonNestingWithin. Most tests plant bytes at filePath() before the first read or write,
 * write through set() and then compare peek() with the ".bad" file next to the original. The rule
 * behind them is that a write may replace a document it cannot use only after its bytes have been
 * kept.
 */
#include "platform/firebase/RealtimeDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/AtomicFile.h"
#include "engine/util/JsonDepth.h"
#include "support/EngineHarness.h"

namespace platform {
namespace {

using testing_support::EngineHarness;
namespace fs = std::filesystem;

// Gives valid JSON of exactly that depth: nested(3) is "[[[]]]".
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Binary mode keeps the bytes exact for the later comparison with the ".bad" file. The temporary
// stream closes at the end of the statement, so the file is complete before the database looks at
// it.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// While done is false no callback has come, so ok being false does not yet mean that the write was
// refused.
struct Written {
    bool done = false, ok = false;
    std::string error;
};

// Makes a blocking call of the asynchronous write by running the harness until the callback
// arrives, for one second at most. The value is raw JSON: "5" stores a number, not a text.
Written set(EngineHarness& h, const std::string& path, const std::string& json) {
    Written w;
    RealtimeDatabase::get().setRawJsonValue(path, json, [&](bool ok, const std::string& error) {
        w = {true, ok, error};
    });
    h.runUntil([&] { return w.done; }, 1);
    return w;
}

TEST(JsonDepth, CountsArraysAndObjectsButNotBracketsInsideTexts) {
    EXPECT_TRUE(engine::jsonNestingWithin("", 0));
    EXPECT_TRUE(engine::jsonNestingWithin(nested(3), 3));
    EXPECT_FALSE(engine::jsonNestingWithin(nested(4), 3));
    // The escaped quote does not end the text, so the brackets after it still belong to it and
    // only the outer object counts.
    EXPECT_TRUE(engine::jsonNestingWithin(R"({"a": "[[[[{{{{\"[[["})", 1));
    EXPECT_FALSE(engine::jsonNestingWithin(R"({"a": {"b": [1]}})", 2));
    // Siblings do not add up: each inner value closes before the next one opens, so the depth is
    // 2.
    EXPECT_TRUE(engine::jsonNestingWithin(R"([[1], [2], {"c": 3}])", 2));
}

// Another player's record nested far too deep: the document is refused unread, never printed.
TEST(RealtimeDatabase, ADocumentNestedTooDeepIsUnreadAndMovedAsideBeforeAWrite) {
    EngineHarness h;
    auto& db = RealtimeDatabase::get();
    const fs::path file = db.filePath();
    const std::string hostile = R"({"other": )" + nested(100000) + "}";
    writeFile(file, hostile);

    EXPECT_FALSE(db.peek("other").has_value());
    // One record that is too deep makes the whole document unreadable, so paths outside it have no
    // value either.
    EXPECT_FALSE(db.peek("me").has_value());
    auto w = set(h, "me/levels", "[3,0,0]");
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(db.peek("me/levels"), "[3,0,0]");
    EXPECT_EQ(engine::AtomicFile::read(file.string() + ".bad"), hostile);
    EXPECT_TRUE(h.log().contains("moved aside"));
}

TEST(RealtimeDatabase, AFileThatIsNoDocumentKeepsItsBytesUnderAnotherName) {
    // An empty file, an object cut short, a bare word, and two values that are valid JSON but
    // whose root is not an object.
    const std::string cases[] = {"", "{\"a\": {\"b\": 1}", "garbage", "[1, 2]", "\"text\""};
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        EngineHarness h;
        auto& db = RealtimeDatabase::get();
        const fs::path file = db.filePath();
        writeFile(file, bytes);
        auto w = set(h, "me/coins", "5");
        ASSERT_TRUE(w.ok) << w.error;
        EXPECT_EQ(engine::AtomicFile::read(file.string() + ".bad"), bytes);
        EXPECT_EQ(db.peek("me/coins"), "5");
    }
}

TEST(RealtimeDatabase, AFileThatCannotBeOpenedIsLeftAloneAndTheWriteFails) {
    EngineHarness h;
    auto& db = RealtimeDatabase::get();
    const fs::path file = db.filePath();
    // The path exists but cannot be read as a file. Unlike bad contents this says nothing about
    // the data, so the write reports an error and nothing is moved aside.
    fs::create_directories(file / "inside");  // a folder where the file should be
    auto w = set(h, "me/coins", "5");
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.error.find("cannot read the database file"), std::string::npos) << w.error;
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_FALSE(fs::exists(file.string() + ".bad"));
}

TEST(RealtimeDatabase, AReadableDocumentKeepsEveryOtherRecordOnAWrite) {
    EngineHarness h;
    auto& db = RealtimeDatabase::get();
    writeFile(db.filePath(), R"({"other": {"levels": [9, 1, 0]}})");
    ASSERT_TRUE(set(h, "me/levels", "[1,0,0]").ok);
    // The spaces of the planted text are gone: peek returns the value written out again in compact
    // form, not the bytes of the file.
    EXPECT_EQ(db.peek("other/levels"), "[9,1,0]");
    EXPECT_FALSE(fs::exists(db.filePath() + ".bad"));
}

TEST(RealtimeDatabase, ATransactionAnsweringNoJsonStoresNothingAndSaysWhy) {
    EngineHarness h;
    auto& db = RealtimeDatabase::get();
    ASSERT_TRUE(set(h, "me/levels", "[1,0,0]").ok);
    // Each variable starts with the opposite of what is expected, so a callback that never runs,
    // or leaves a value out, fails the checks.
    bool done = false, ok = true, committed = true;
    std::optional<std::string> after = "unset";
    std::string error;
    // "[1," is an array cut short. It is rejected after the update function has returned it, and
    // the stored value must survive.
    db.runTransaction("me/levels", [](const std::optional<std::string>&) { return std::optional<std::string>("[1,"); },
                      [&](bool o, bool c, const std::optional<std::string>& v, const std::string& e) {
                          done = true, ok = o, committed = c, after = v, error = e;
                      });
    h.runUntil([&] { return done; }, 1);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(committed);
    EXPECT_EQ(after, std::nullopt);
    EXPECT_EQ(error, "invalid JSON value");
    EXPECT_EQ(db.peek("me/levels"), "[1,0,0]");
}

}  // namespace
}  // namespace platform
