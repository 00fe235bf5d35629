/*
 * Checks the quota file's byte layout, its reading of older and damaged content, and the merge of
 * stored counters with the settings. Encode wraps compact JSON in a binary header, a length prefix
 * and an end byte; Decode undoes this, also accepts the earlier plain JSON and flags it as legacy,
 * and throws on the rest. Merge then fits the decoded entries to the table in force. No engine or
 * disk is needed, as all of it works on strings in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsQuotaFile.h"

namespace {

using game::AdsData;
using game::AdsDataCollection;
using game::AdsQuotaFile;
using game::AdsSetting;

// Builds the text byte by byte, because a plain literal would end at the first zero byte and the
// header is full of them.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// The 44 bytes are 17 of header, 5 that open the string record, 1 of length, 20 of JSON and 1 end
// byte.
TEST(AdsQuotaFile, AnEmptyCollectionIsFortyFourBytes) {
    auto file = AdsQuotaFile::Encode(AdsDataCollection{});
    std::string json = R"({"adsCollection":[]})";
    std::string expected = bytes({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0,  // header
                                  0x06, 0x01, 0, 0, 0,                                                    // string record, id 1
                                  0x14}) +                                                                // 20 bytes
                           json + bytes({0x0B});                                                          // message end
    EXPECT_EQ(file.size(), 44u);
    EXPECT_EQ(file, expected);
}

TEST(AdsQuotaFile, EntriesAreCompactJsonInFieldOrder) {
    AdsDataCollection c{{AdsData{"heart", 2, 851234567.5}, AdsData{"default", 0, 0}}};
    std::string json = R"({"adsCollection":[{"adsName":"heart","adsCount":2,"adsTimeStamp":851234567.5},)"
                       R"({"adsName":"default","adsCount":0,"adsTimeStamp":0}]})";
    EXPECT_EQ(c.ToJson(), json);
    auto file = AdsQuotaFile::Encode(c);
    ASSERT_GT(json.size(), 127u);  // a two-byte length prefix
    // The prefix starts at 22, after header and record start, and holds seven bits a byte, lowest
    // first, with the top bit set while more follow. The JSON here has 131 bytes, giving 0x83 and
    // 0x01, so the text begins at 24.
    EXPECT_EQ(static_cast<unsigned char>(file[22]), 0x80 | (json.size() & 0x7F));
    EXPECT_EQ(static_cast<unsigned char>(file[23]), json.size() >> 7);
    EXPECT_EQ(file.substr(24, json.size()), json);
    EXPECT_EQ(AdsQuotaFile::Decode(file).collection, c);
}

TEST(AdsQuotaFile, AShorterRecordOverALongerOneReadsBackWithoutTheStaleTail) {
    AdsDataCollection longer{{AdsData{"heart", 3, 100.25}, AdsData{"doubleCoin", 1, 7}, AdsData{"continue", 5, 9}}};
    AdsDataCollection shorter{{AdsData{"heart", 4, 200}}};
    auto file = AdsQuotaFile::Encode(longer);
    auto head = AdsQuotaFile::Encode(shorter);
    // Without a longer first record there would be no stale bytes left behind to test.
    ASSERT_LT(head.size(), file.size());
    file.replace(0, head.size(), head);  // written from the start, not truncated
    // Reading must stop at the end byte of the short record; what follows is the rest of the
    // longer one.
    auto read = AdsQuotaFile::Decode(file);
    EXPECT_EQ(read.collection, shorter);
    EXPECT_FALSE(read.legacy);
}

TEST(AdsQuotaFile, TheEarlierPlainFormIsReadAndMarkedForRewriting) {
    auto read = AdsQuotaFile::Decode(R"({"quotas":{"continue":{"count":1,"timeStamp":50.5},"heart":{"count":2,"timeStamp":40}}})");
    // The flag is what tells the caller to write the file again in the current form.
    EXPECT_TRUE(read.legacy);
    std::vector<AdsData> expected{AdsData{"continue", 1, 50.5}, AdsData{"heart", 2, 40}};
    EXPECT_EQ(read.collection.adsCollection, expected);
}

struct BadFile {
    const char* name;
    std::string bytes;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class AdsQuotaFileRefuses : public testing::TestWithParam<BadFile> {};

// The type matters: an exception that is not a std::runtime_error, such as one leaking from a JSON
// parser, fails the case.
TEST_P(AdsQuotaFileRefuses, WithAnError) { EXPECT_THROW(AdsQuotaFile::Decode(GetParam().bytes), std::runtime_error); }

// Puts any JSON into a valid frame, so a refusal comes from the JSON itself. The length is a
// single byte here, so the text must stay under 128 bytes.
std::string record(const std::string& json) { return AdsQuotaFile::Encode(AdsDataCollection{}).substr(0, 22) +
                                                     static_cast<char>(json.size()) + json + '\x0B'; }

// Cutting at 10 ends inside the 17-byte header, and cutting at 43 drops just the end byte. The
// count 4294967296 would wrap to 0 in a 32-bit int, so it must be refused and not narrowed.
INSTANTIATE_TEST_SUITE_P(
    Files, AdsQuotaFileRefuses,
    testing::Values(BadFile{"Empty", ""}, BadFile{"ForeignBytes", "PK\x03\x04 not a record"},
                    BadFile{"TruncatedHeader", AdsQuotaFile::Encode(AdsDataCollection{}).substr(0, 10)},
                    BadFile{"NoMessageEnd", AdsQuotaFile::Encode(AdsDataCollection{}).substr(0, 43)},
                    BadFile{"NotJson", record("{adsCollection")},
                    BadFile{"CountIsText", record(R"({"adsCollection":[{"adsName":"a","adsCount":"1"}]})")},
                    BadFile{"CountOutOfRange", record(R"({"adsCollection":[{"adsName":"a","adsCount":1e12}]})")},
                    BadFile{"HugeCount", record(R"({"adsCollection":[{"adsName":"a","adsCount":4294967296}]})")},
                    BadFile{"StampIsText", record(R"({"adsCollection":[{"adsName":"a","adsTimeStamp":"x"}]})")},
                    BadFile{"CollectionIsObject", record(R"({"adsCollection":{}})")},
                    BadFile{"OldFormWithoutQuotas", R"({"other":1})"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Merge is tested on names and order; the quota of 5 and the cooldown of 300 are fillers.
std::vector<AdsSetting> settings(std::initializer_list<const char*> names) {
    std::vector<AdsSetting> out;
    for (const char* n : names) out.push_back(AdsSetting{n, 5, 300});
    return out;
}

TEST(AdsQuotaMerge, FewerStoredEntriesAreRebuiltInTheSettingsOrderKeepingTheirCounts) {
    AdsDataCollection stored{{AdsData{"continue", 2, 10}, AdsData{"heart", 1, 20}}};
    auto merged = AdsQuotaFile::Merge(stored, settings({"heart", "doubleCoin", "continue"}));
    std::vector<AdsData> expected{AdsData{"heart", 1, 20}, AdsData{"doubleCoin", 0, 0}, AdsData{"continue", 2, 10}};
    EXPECT_EQ(merged.adsCollection, expected);
}

// Three stored entries for two settings: a merge that trusted the number of entries would keep the
// old ones and leave "continue" without a counter.
TEST(AdsQuotaMerge, StoredEntriesOfOtherNamesNeverLeaveASettingWithoutItsCounter) {
    AdsDataCollection stored{{AdsData{"old1", 4, 10}, AdsData{"old2", 4, 10}, AdsData{"heart", 3, 30}}};
    auto merged = AdsQuotaFile::Merge(stored, settings({"heart", "continue"}));
    std::vector<AdsData> expected{AdsData{"heart", 3, 30}, AdsData{"continue", 0, 0}};
    EXPECT_EQ(merged.adsCollection, expected);
}

TEST(AdsQuotaMerge, OfSeveralEntriesWithOneNameTheLastIsKept) {
    AdsDataCollection stored{{AdsData{"heart", 1, 10}, AdsData{"heart", 2, 20}}};
    auto merged = AdsQuotaFile::Merge(stored, settings({"heart"}));
    // The inner parentheses keep the macro from splitting its argument at the commas.
    EXPECT_EQ(merged.adsCollection, std::vector<AdsData>{(AdsData{"heart", 2, 20})});
}

}  // namespace
