/*
 * Pins the byte layout of a save file: a fixed header of 22 bytes, a length prefix of variable
 * size, the text and one end byte. pack and unpack apply a key to the text, while encode and
 * decode work without one. The tests check the prefix by itself, then whole files, and last a
 * table of damaged files that decode must refuse with a SaveFileError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataController.h"
#include "data/GameData.h"
#include "data/SaveFile.h"

using game::SaveFile;
using game::SaveFileError;

namespace {

// Takes numbers so that zero bytes can be part of the result; a std::string made from a plain
// literal would end at the first zero.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

const std::string kGoldenHeader = bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00});

struct LengthCase {
    uint32_t length;
    std::string encoded;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << "length " << c.length; }

class LengthPrefix : public ::testing::TestWithParam<LengthCase> {};

// Each byte carries seven bits, and its top bit says that another byte follows. 300 is 2 * 128 +
// 44: the low group 44 (0x2C) is written first as 0xAC with the top bit set, then 2 as 0x02.
TEST_P(LengthPrefix, EncodesSevenBitGroupsLowestFirstAndReadsBack) {
    const auto& c = GetParam();
    EXPECT_EQ(SaveFile::encodeLength(c.length), c.encoded);
    size_t pos = 0;
    EXPECT_EQ(SaveFile::decodeLength(c.encoded, pos), c.length);
    // decodeLength moves pos just past the prefix, which is how the later tests find the start of
    // the text.
    EXPECT_EQ(pos, c.encoded.size());
}

// The values lie on both sides of the points where the prefix grows, such as 127 and 128 or 16383
// and 16384, and end with the largest signed 32-bit number, which needs five bytes.
INSTANTIATE_TEST_SUITE_P(Table, LengthPrefix,
                         ::testing::Values(LengthCase{0, bytes({0x00})}, LengthCase{1, bytes({0x01})},
                                           LengthCase{127, bytes({0x7F})}, LengthCase{128, bytes({0x80, 0x01})},
                                           LengthCase{300, bytes({0xAC, 0x02})}, LengthCase{5000, bytes({0x88, 0x27})},
                                           LengthCase{16383, bytes({0xFF, 0x7F})},
                                           LengthCase{16384, bytes({0x80, 0x80, 0x01})},
                                           LengthCase{1u << 21, bytes({0x80, 0x80, 0x80, 0x01})},
                                           LengthCase{0x7FFFFFFF, bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})}),
                         [](const auto& info) { return "Length" + std::to_string(info.param.length); });

// The four inputs are a prefix of six bytes, a value above 0x7FFFFFFF, a prefix that stops
// although its last byte announces another, and no bytes at all.
TEST(LengthPrefix, RejectsOverlongTooLargeAndTruncatedPrefixes) {
    for (const auto& bad : {bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
                            bytes({0x80, 0x80}), std::string()}) {
        SCOPED_TRACE(testing::Message() << bad.size() << "-byte prefix");
        size_t pos = 0;
        EXPECT_THROW(SaveFile::decodeLength(bad, pos), SaveFileError);
    }
}

TEST(SaveFileFormat, GoldenHeaderLengthTextAndEndRecord) {
    std::string json = game::GameData(game::SaveTables{}, 1.5).toJson();
    std::string file = SaveFile::pack(json, game::DataController::KEY);

    ASSERT_GT(file.size(), 23u);
    EXPECT_EQ(file.substr(0, 22), kGoldenHeader);
    size_t pos = 22;
    uint32_t n = SaveFile::decodeLength(file, pos);
    EXPECT_EQ(n, json.size());  // ASCII JSON: one byte per character
    // pos now stands behind the prefix, so the rest of the file is the n bytes of text and the
    // single end byte.
    EXPECT_EQ(file.size(), pos + n + 1);
    EXPECT_EQ(static_cast<unsigned char>(file.back()), 0x0B);

    // The first nine characters of every record are {"heart": so they give the key back.
    const std::string start = "{\"heart\":";
    std::string key;
    // The text is combined with the key by XOR, and XOR with the same characters undoes it. Nine
    // known characters cover the key once.
    for (size_t i = 0; i < 9; ++i) key.push_back(static_cast<char>(file[pos + i] ^ start[i]));
    EXPECT_EQ(key, game::DataController::KEY);
    // Letters are below 128, so XOR with ASCII text also stays below 128 and each character still
    // takes one byte in UTF-8.
    for (char c : key) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    EXPECT_EQ(SaveFile::unpack(file, key), json);
}

TEST(SaveFileFormat, NonAsciiTextRoundTripsAndCountsUtf8Bytes) {
    game::GameData d;
    // Covers UTF-8 sequences of two, three and four bytes as well as characters that JSON must
    // escape. The first string has four characters but five bytes, and the prefix counts bytes.
    d.packsHaveBuy = {"caf\xC3\xA9", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x98\x80 smile", "a\"b\\c"};
    std::string json = d.toJson();
    std::string file = SaveFile::pack(json, game::DataController::KEY);
    size_t pos = 22;
    EXPECT_EQ(SaveFile::decodeLength(file, pos), json.size());
    EXPECT_EQ(SaveFile::unpack(file, game::DataController::KEY), json);
    EXPECT_EQ(game::GameData::fromJson(SaveFile::unpack(file, game::DataController::KEY)).packsHaveBuy, d.packsHaveBuy);
}

TEST(SaveFileFormat, BytesAfterTheEndRecordAreIgnored) {
    // The prefix says where the text ends, so the hundred extra bytes are not read as part of it.
    std::string file = SaveFile::encode("{}") + std::string(100, 'x');
    EXPECT_EQ(SaveFile::decode(file), "{}");
}

struct BadFile {
    const char* what;
    std::string bytes;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.what; }

// Surrounds the text with a valid header, a matching prefix and an end byte, so that only the text
// or the chosen end byte can be the cause of a refusal.
std::string withText(const std::string& text, int end = 0x0B) {
    return kGoldenHeader + SaveFile::encodeLength(static_cast<uint32_t>(text.size())) + text + bytes({end});
}

class UnreadableFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(UnreadableFile, IsRejectedWithAReason) {
    try {
        SaveFile::decode(GetParam().bytes);
        // Reached only if decode returns. FAIL ends the test without a SaveFileError, so the catch
        // below does not hide it.
        FAIL() << GetParam().what << " was accepted";
    } catch (const SaveFileError& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
}

// The entry "length beyond end" announces 300 bytes but holds two. The last five have an intact
// frame around text that is not valid UTF-8; "cut sequence", for one, ends after two bytes of a
// character that needs three.
INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableFile,
    ::testing::Values(BadFile{"empty", ""}, BadFile{"truncated header", kGoldenHeader.substr(0, 10)},
                      BadFile{"header only", kGoldenHeader},
                      BadFile{"foreign", "PK\x03\x04 this is a zip file, not a save at all"},
                      BadFile{"wrong record", kGoldenHeader.substr(0, 17) + bytes({0x07, 1, 0, 0, 0, 2}) + "{}" + bytes({0x0B})},
                      BadFile{"wrong object id", kGoldenHeader.substr(0, 18) + bytes({2, 0, 0, 0, 2}) + "{}" + bytes({0x0B})},
                      BadFile{"length beyond end", kGoldenHeader + bytes({0xAC, 0x02}) + "{}" + bytes({0x0B})},
                      BadFile{"no end record", kGoldenHeader + bytes({0x02}) + "{}"},
                      BadFile{"wrong end record", withText("{}", 0x0C)},
                      BadFile{"empty text", withText("")},
                      BadFile{"invalid byte", withText("{\xFF}")},
                      BadFile{"lone continuation", withText("\x80")},
                      BadFile{"overlong", withText("\xC0\xAF")},
                      BadFile{"encoded surrogate", withText("\xED\xA0\x80")},
                      BadFile{"cut sequence", withText("ab\xE4\xB8")}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, so the spaces are replaced.
        for (auto& c : name) if (c == ' ') c = '_';
        return name;
    });

}  // namespace
