/*
 * Checks that the decoders for logins, events, configuration and settings answer extreme input
 * with a defined error or bound. MessagePack that announces too much or nests too deeply must
 * raise std::runtime_error. JSON numbers too large for their field raise JsonNumberError, saturate
 * at the limits of int or reject the whole text, depending on the field. Two parameterized suites
 * run named inputs through the decoders, and a round trip shows that ordinary data still decodes.
 */
#include <gtest/gtest.h>

#include <msgpack.hpp>

#include "backend/config/ConfigResponse.h"
#include "backend/analytics/EventItemFormatter.h"
#include "backend/user/LoginInfo.h"
#include "backend/user/LoginResponse.h"
#include "backend/net/MsgPackReader.h"
#include "backend/config/TavriSettings.h"
#include "engine/util/JsonNumber.h"
#include "support/EngineHarness.h"

using namespace backend;

namespace {

struct ByteCase {
    const char* name;
    // Built with an explicit length, because Array134M contains zero bytes at which a C string
    // would end.
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes.
void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }

// Headers that announce far more than the input holds: an array, a map, a string, binary data.
std::vector<ByteCase> oversizedHeaders() {
    // The length after the type byte is big-endian: dd 08 00 00 00 announces 134217728 elements,
    // and none follow. In NestedArray4G the 91 opens a valid one-element array, so the oversized
    // header is met one level down.
    return {{"Array4G", std::string("\xdd\xff\xff\xff\xff", 5)},
            {"Map4G", std::string("\xdf\xff\xff\xff\xff", 5)},
            {"Array134M", std::string("\xdd\x08\x00\x00\x00", 5)},
            {"Map65K", std::string("\xde\xff\xff", 3)},
            {"String4G", std::string("\xdb\xff\xff\xff\xff", 5)},
            {"Binary4G", std::string("\xc6\xff\xff\xff\xff", 5)},
            {"NestedArray4G", std::string("\x91\xdd\xff\xff\xff\xff", 6)}};
}

class OversizedMessagePack : public testing::TestWithParam<ByteCase> {};

TEST_P(OversizedMessagePack, IsAnErrorNotAnAllocation) {
    // The exception type matters: std::bad_alloc is not a std::runtime_error, so a decoder that
    // tried to reserve the announced size and ran out of memory would fail here.
    const auto& bytes = GetParam().bytes;
    EXPECT_THROW(LoginResponse::FromMsgPack(bytes), std::runtime_error);
    EXPECT_THROW(LoginInfo::FromMsgPack(bytes), std::runtime_error);
    EXPECT_THROW(EventItemFormatter::DeserializeBatch(bytes), std::runtime_error);
    EXPECT_THROW(EventItemFormatter::DeserializeEvent(bytes), std::runtime_error);
    EXPECT_THROW(EventItemFormatter::DeserializeParameter(bytes), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Headers, OversizedMessagePack, testing::ValuesIn(oversizedHeaders()),
                         [](const testing::TestParamInfo<ByteCase>& info) { return std::string(info.param.name); });

// Wraps a nil in depth arrays of one element each; depth 2 gives the bytes 91 91 c0.
std::string nestedArrays(int depth) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    // pack_array writes only a header, so the next value packed becomes the element of this array.
    for (int i = 0; i < depth; ++i) pk.pack_array(1);
    pk.pack_nil();
    return std::string(buffer.data(), buffer.size());
}

TEST(MsgPackReader, NestingStopsAtTheFormatsDepth) {
    // The limit counts arrays and not the nil inside: four levels pass a limit of 4, five do not.
    EXPECT_NO_THROW(MsgPackReader::Unpack(nestedArrays(4), 4));
    EXPECT_THROW(MsgPackReader::Unpack(nestedArrays(5), 4), std::runtime_error);
    EXPECT_NO_THROW(MsgPackReader::Unpack(nestedArrays(1), 1));
    EXPECT_THROW(MsgPackReader::Unpack(nestedArrays(2), 1), std::runtime_error);
    // This input is only 100001 bytes long, so a limit on size alone would not bound the depth.
    EXPECT_THROW(EventItemFormatter::DeserializeBatch(nestedArrays(100000)), std::runtime_error);
}

TEST(MsgPackReader, WholeBatchesStillDecode) {
    std::vector<EventItem> page;
    for (int i = 0; i < 3; ++i) {
        EventItem e("event" + std::to_string(i));
        e.AddParameter(Parameter("k", "v" + std::to_string(i)));
        page.push_back(std::move(e));
    }
    auto back = EventItemFormatter::DeserializeBatch(EventItemFormatter::SerializeBatch(page));
    ASSERT_EQ(back.size(), 3u);
    // Checking the last of the three events shows that the ones before it were consumed at their
    // exact length.
    EXPECT_EQ(back[2]->eventName.value_or(""), "event2");
    EXPECT_EQ(back[2]->parameters->at(0).value.value_or(""), "v2");
    LoginResponse r;
    r.accessToken = "tok";
    r.utcTime = 7;
    EXPECT_EQ(LoginResponse::FromMsgPack(r.ToMsgPack())->accessToken, "tok");
}

struct TextCase {
    const char* name;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class OutOfRangeLoginRecord : public testing::TestWithParam<TextCase> {};

// The message is checked as well as the type, hence try and catch instead of EXPECT_THROW. An
// exception of another type escapes and fails the test.
TEST_P(OutOfRangeLoginRecord, IsAClearError) {
    try {
        LoginInfo::FromJsonText(GetParam().text);
        FAIL() << "read without an error";
    } catch (const engine::JsonNumberError& e) {
        EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
    }
}

// OsBeyondInt32 is the tightest case: 2147483648 is one more than the largest 32-bit signed
// integer.
INSTANTIATE_TEST_SUITE_P(Fields, OutOfRangeLoginRecord,
                         testing::Values(TextCase{"OsHuge", R"({"os":1e300})"}, TextCase{"LoginDateHuge", R"({"loginDate":1e300})"},
                                         TextCase{"OsBeyondInt32", R"({"os":2147483648})"},
                                         TextCase{"MemoryNegativeHuge", R"({"systemMemorySize":-1e20})"}),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ConfigAnswerNumbers, AnEnvironmentOutOfRangeIsAClearError) {
    // This is 2^32 plus a half; a conversion that kept only the low 32 bits would read it as 0.
    EXPECT_THROW(ConfigResponse::FromJsonText(R"({"environment":4294967296.5})"), engine::JsonNumberError);
    EXPECT_THROW(ConfigResponse::FromJsonText(R"({"environment":1e300})"), engine::JsonNumberError);
}

TEST(ConfigAnswerNumbers, IntervalsBeyondIntReadAsItsBound) {
    // Unlike environment, the intervals saturate: too large becomes the greatest int, too small
    // the least. A value that is not a number is still an error.
    auto c = ConfigResponse::FromJsonText(R"({"backgroundInterval":1e300,"backgroundIntervalMax":-1e300})");
    EXPECT_EQ(c.backgroundInterval, std::numeric_limits<int>::max());
    EXPECT_EQ(c.backgroundIntervalMax, std::numeric_limits<int>::lowest());
    EXPECT_THROW(ConfigResponse::FromJsonText(R"({"backgroundInterval":"soon"})"), std::exception);
}

TEST(SettingsNumbers, OutOfRangeValuesNeverConvertUnchecked) {
    testing_support::EngineHarness h;
    auto s = TavriSettings::LoadFromText(R"({"requestTimeOut":1e300,"backgroundInterval":-1e300})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->requestTimeOut, std::numeric_limits<int>::max());
    EXPECT_EQ(s->backgroundInterval, std::numeric_limits<int>::lowest());
    // The timeout and the interval above saturate, but an adFormat out of range rejects the whole
    // settings text; the result is empty and the reason is found in the harness's log.
    EXPECT_FALSE(TavriSettings::LoadFromText(R"({"androidMAXUnitIds":[{"adFormat":1e300}]})"));
    EXPECT_TRUE(h.log().contains("adFormat is out of range"));
}

}  // namespace
