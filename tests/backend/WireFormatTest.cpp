/*
 * Pins the exact forms in which login and configuration records travel: MessagePack arrays for
 * login data, JSON text for configuration and the small records. Expected bytes are written out by
 * hand or read back with the msgpack library itself, so an error shared by the encoder and decoder
 * cannot cancel out. Other cases feed short, long, mistyped and truncated input to see which of it
 * falls back to defaults and which gives nothing. Many go through TavriSerializer, which reports
 * unreadable input as an empty result with a log line instead of an exception.
 */
#include <gtest/gtest.h>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "backend/config/ConfigResponse.h"
#include "backend/net/ErrorMessage.h"
#include "backend/config/GeoInfo.h"
#include "backend/net/JsonHelper.h"
#include "backend/user/LoginInfo.h"
#include "backend/user/LoginResponse.h"
#include "backend/net/TavriSerializer.h"
#include "engine/device/Device.h"
#include "support/EngineHarness.h"

using namespace backend;

namespace {

// Writes two lower-case digits per byte, separated by single spaces; 0xdc becomes "dc" from
// digits[13] and digits[12]. The loop variable must be unsigned, since a negative char would index
// before the table.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// All values are fixed, the login date included, so the encoding is the same on every run. Fields
// not set here, such as userClassify, keep their defaults and show up as empty strings in the
// bytes.
LoginInfo sampleInfo() {
    LoginInfo info;
    info.appId = "app1";
    info.deviceId = "dev1";
    info.version = "1.0";
    info.os = 1;
    info.pkName = "com.x.y";
    info.processorCount = 8;
    info.systemMemorySize = 3000;
    info.loginDate = 638700000000000000LL;
    info.countryCode = "VN";
    info.utcOffset = "7";
    return info;
}

// The callback may write any value, not just an array, and must write as many entries as it
// announces unless a broken message is wanted. The explicit size keeps zero bytes in the result.
std::string packArray(const std::function<void(msgpack::packer<msgpack::sbuffer>&)>& fill) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    fill(pk);
    return std::string(buffer.data(), buffer.size());
}

}  // namespace

TEST(LoginInfoFormat, EncodesTheGoldenBytes) {
    testing_support::EngineHarness h;
    // dc 00 12 opens an array of 18, and a4 starts a string of four bytes. The five a0 in a row
    // are empty strings at positions 6 to 10, 08 is the processor count and cd 0b b8 is 3000. cf
    // carries the date as eight bytes, and a1 37 is the offset "7".
    EXPECT_EQ(hex(sampleInfo().ToMsgPack()),
              "dc 00 12 a4 61 70 70 31 a4 64 65 76 31 a3 31 2e 30 01 a7 63 6f 6d 2e 78 2e 79 a7 31 2e 32 2e 34 2e 39 "
              "a0 a0 a0 a0 a0 08 cd 0b b8 a0 cf 08 dd 1e 44 1a 0a c0 00 a2 56 4e a0 a1 37");
}

TEST(LoginInfoFormat, DecodesFieldByFieldWithMsgpacksOwnReader) {
    testing_support::EngineHarness h;
    LoginInfo info = sampleInfo();
    info.userClassify = "whale";
    info.installChannel = "organic";
    std::string bytes = info.ToMsgPack();
    // The handle owns the decoded tree, so it has to stay alive while o is used.
    auto handle = msgpack::unpack(bytes.data(), bytes.size());
    const auto& o = handle.get();
    ASSERT_EQ(o.type, msgpack::type::ARRAY);
    ASSERT_EQ(o.via.array.size, 18u);
    // as<> throws when the stored kind differs, so these readers check the type of each position
    // as well as its value.
    auto s = [&](int i) { return o.via.array.ptr[i].as<std::string>(); };
    auto n = [&](int i) { return o.via.array.ptr[i].as<int64_t>(); };
    EXPECT_EQ(s(0), "app1");
    EXPECT_EQ(s(1), "dev1");
    EXPECT_EQ(s(2), "1.0");
    EXPECT_EQ(n(3), 1);
    EXPECT_EQ(s(4), "com.x.y");
    EXPECT_EQ(s(5), "1.2.4.9");
    EXPECT_EQ(n(11), 8);
    EXPECT_EQ(n(12), 3000);
    EXPECT_EQ(s(13), "whale");
    EXPECT_EQ(n(14), 638700000000000000LL);
    EXPECT_EQ(s(15), "VN");
    EXPECT_EQ(s(16), "organic");
    EXPECT_EQ(s(17), "7");
}

TEST(LoginInfoFormat, IntegersTakeTheSmallestForm) {
    testing_support::EngineHarness h;
    struct Case { int32_t memory; std::string bytes; };
    // Each value takes the shortest encoding: 127 fits in one byte, 200 needs the cc prefix, 70000
    // is 0x11170 and takes four bytes after ce, and -1 is the single byte ff.
    for (const auto& c : std::vector<Case>{{0, "00"}, {127, "7f"}, {200, "cc c8"}, {3000, "cd 0b b8"}, {70000, "ce 00 01 11 70"}, {-1, "ff"}}) {
        LoginInfo info;
        info.systemMemorySize = c.memory;
        std::string all = hex(info.ToMsgPack());
        // fields 0..10 come first; the memory field follows the processor count 0 ("00")
        EXPECT_NE(all.find(" 00 " + c.bytes + " a0 "), std::string::npos) << c.memory << ": " << all;
    }
}

// Position alone decides the meaning. A nil or missing entry keeps the field's default, here ""
// for deviceId and 1 for os, extra entries are ignored, and a top level that is not an array
// throws.
TEST(LoginInfoFormat, DecodingIsPositionalAndTolerant) {
    testing_support::EngineHarness h;
    auto shortArray = packArray([](auto& pk) {
        pk.pack_array(3);
        pk.pack(std::string("a"));
        pk.pack_nil();
        pk.pack(std::string("2.0"));
    });
    LoginInfo info = LoginInfo::FromMsgPack(shortArray);
    EXPECT_EQ(info.appId, "a");
    EXPECT_EQ(info.deviceId, "");
    EXPECT_EQ(info.version, "2.0");
    EXPECT_EQ(info.os, 1);
    EXPECT_FALSE(info.IsValid());

    LoginInfo full = sampleInfo();
    auto longer = packArray([&](auto& pk) {
        std::string b = full.ToMsgPack();
        auto handle = msgpack::unpack(b.data(), b.size());
        // The 20 announced entries are the 18 real ones plus a number and a string that the reader
        // must skip.
        pk.pack_array(20);
        for (uint32_t i = 0; i < 18; ++i) pk.pack(handle.get().via.array.ptr[i]);
        pk.pack(1);
        pk.pack(std::string("extra"));
    });
    LoginInfo again = LoginInfo::FromMsgPack(longer);
    // Comparing encodings covers all 18 fields at once.
    EXPECT_EQ(again.ToMsgPack(), full.ToMsgPack());
    EXPECT_THROW(LoginInfo::FromMsgPack(packArray([](auto& pk) { pk.pack(std::string("x")); })), std::exception);
}

TEST(LoginInfoFormat, FilledFromTheDevice) {
    testing_support::EngineHarness h;
    // An offset of five and a half hours shows that the minutes are dropped from utcOffset.
    h.wall().setOffset(std::chrono::seconds(5 * 3600 + 1800));
    LoginInfo info("  app1 ", 1);
    EXPECT_EQ(info.deviceId, engine::Device::get().info().uniqueId);
    EXPECT_EQ(info.version, engine::Device::get().info().version);
    EXPECT_EQ(info.pkName, engine::Device::get().info().applicationId);
    EXPECT_EQ(info.os, 1);
    EXPECT_EQ(info.sdkVersion, "1.2.4.9");
    EXPECT_EQ(info.utcOffset, "5");
    // The date is counted from UTC, so the offset set above must not shift it. Microseconds times
    // 10 give ticks, added to the tick value of the epoch.
    EXPECT_EQ(info.loginDate, 621355968000000000LL + std::chrono::duration_cast<std::chrono::microseconds>(
                                                         h.wall().utcNow().time_since_epoch()).count() * 10);
    EXPECT_TRUE(info.IsValid());
}

// Entries 11 and 12 of the long array are skipped. The array of eight lacks the last two fields,
// so allowTracking stays false and createdAt stays 0.
TEST(LoginResponseFormat, ReadsTenFieldsSkipsExtrasAndDefaultsMissing) {
    auto twelve = packArray([](auto& pk) {
        pk.pack_array(12);
        pk.pack(std::string("tok"));
        pk.pack(int64_t{640290528000000000LL});
        pk.pack(std::string("u1"));
        pk.pack(25);
        pk.pack(30);
        pk.pack(40);
        pk.pack(true);
        pk.pack(true);
        pk.pack(true);
        pk.pack(int64_t{5});
        pk.pack(std::string("more"));
        pk.pack_nil();
    });
    auto r = LoginResponse::FromMsgPack(twelve);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->accessToken, "tok");
    EXPECT_EQ(r->utcTime, 640290528000000000LL);
    EXPECT_EQ(r->userId, "u1");
    EXPECT_EQ(r->logBatchSize, 25);
    EXPECT_EQ(r->delayTimeSendScore, 30);
    EXPECT_EQ(r->delaySendTimePlay, 40);
    EXPECT_TRUE(r->isTest && r->isNew && r->allowTracking);
    EXPECT_EQ(r->createdAt, 5);

    auto eight = packArray([](auto& pk) {
        pk.pack_array(8);
        pk.pack(std::string("tok"));
        pk.pack(1);
        pk.pack(std::string("u1"));
        pk.pack(0);
        pk.pack(0);
        pk.pack(0);
        pk.pack(true);
        pk.pack(true);
    });
    auto s = LoginResponse::FromMsgPack(eight);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->allowTracking);
    EXPECT_EQ(s->createdAt, 0);
    EXPECT_TRUE(s->isNew);
}

TEST(LoginResponseFormat, BadAnswersGiveNothingWithTheErrorLine) {
    testing_support::EngineHarness h;
    // A nil message means no value and is not an error: the result is empty and nothing is logged.
    EXPECT_FALSE(TavriSerializer::Deserialize<LoginResponse>(packArray([](auto& pk) { pk.pack_nil(); })));
    EXPECT_FALSE(h.log().contains("Failed to TavriSerializer Deserialize"));
    struct Case { const char* name; std::string bytes; };
    // The JSON text fails because its first byte, 0x7b, is the integer 123 in MessagePack, not an
    // array. The last three inputs are bare headers announcing huge counts with no entries behind
    // them; the length 5 is passed explicitly because zero bytes would otherwise end the string
    // early.
    std::vector<Case> cases{
        {"json text", R"({"accessToken":"x"})"},
        {"wrong kind", packArray([](auto& pk) { pk.pack_array(1); pk.pack(42); })},
        {"truncated", packArray([](auto& pk) { pk.pack_array(3); pk.pack(std::string("tok")); })},
        {"array announcing 4 billion entries", std::string("\xdd\xff\xff\xff\xff", 5)},
        {"map announcing 4 billion entries", std::string("\xdf\xff\xff\xff\xff", 5)},
        {"array announcing 134 million entries", std::string("\xdd\x08\x00\x00\x00", 5)},
    };
    for (const auto& c : cases) {
        // Clearing keeps the line of one case from satisfying the check of the next.
        h.log().clear();
        EXPECT_FALSE(TavriSerializer::Deserialize<LoginResponse>(c.bytes)) << c.name;
        EXPECT_TRUE(h.log().contains("Failed to TavriSerializer Deserialize backend::LoginResponse error: ")) << c.name;
        EXPECT_FALSE(h.log().contains("error: $")) << c.name;
    }
    LoginResponse round;
    round.accessToken = "a";
    round.createdAt = 99;
    EXPECT_EQ(LoginResponse::FromMsgPack(round.ToMsgPack())->createdAt, 99);
}

// The interval defaults 2000 and 5000 belong to this record and differ from the 5000 and 10000 in
// TavriSettings. data is optional, so a missing key stays distinct from empty text.
TEST(ConfigResponseFormat, EmptyObjectGivesTheDefaults) {
    auto c = ConfigResponse::FromJsonText("{}");
    EXPECT_EQ(c.environment, Environment::Production);
    EXPECT_FALSE(c.data);
    EXPECT_FALSE(c.enableLogError);
    EXPECT_TRUE(c.keyhashValid);
    EXPECT_EQ(c.backgroundInterval, 2000);
    EXPECT_EQ(c.backgroundIntervalMax, 5000);
    EXPECT_TRUE(c.domains.empty());
}

TEST(ConfigResponseFormat, ReadsEveryKeyAndWritesThemInOrder) {
    auto c = ConfigResponse::FromJsonText(
        R"({"environment":1,"data":"{\"maxConfig\":{}}","enableLogError":true,"domains":{"sso":"s","tavriDev":"d"},)"
        R"("keyhashValid":false,"backgroundInterval":100,"backgroundIntervalMax":200,"unknown":3})");
    EXPECT_EQ(c.environment, Environment::Development);
    // data is a JSON string that itself holds JSON; it is unescaped once and kept as text, not
    // parsed into an object.
    EXPECT_EQ(c.data.value_or(""), R"({"maxConfig":{}})");
    EXPECT_TRUE(c.enableLogError);
    EXPECT_EQ(c.domains.sso, "s");
    EXPECT_EQ(c.domains.tavriDev, "d");
    EXPECT_EQ(c.domains.game, "");
    EXPECT_FALSE(c.keyhashValid);
    EXPECT_EQ(c.backgroundInterval, 100);
    EXPECT_EQ(c.backgroundIntervalMax, 200);
    // ordered_json keeps the order of the text, while the plain json type would sort the keys and
    // hide a wrong order. The unknown key is not written back.
    auto keys = nlohmann::ordered_json::parse(c.ToJson());
    std::vector<std::string> order;
    for (auto& [k, v] : keys.items()) order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::string>{"environment", "data", "enableLogError", "domains", "keyhashValid",
                                               "backgroundInterval", "backgroundIntervalMax"}));
    EXPECT_EQ(ConfigResponse::FromJsonText(c.ToJson()).ToJson(), c.ToJson());
}

TEST(ConfigResponseFormat, UnreadableAnswersGiveNothing) {
    testing_support::EngineHarness h;
    // Besides malformed text, a wrong type inside a valid object also rejects the whole record
    // instead of falling back to a default.
    for (const char* text : {"[1,2]", "not json", R"({"environment":"x"})", R"({"domains":[1]})", "\"text\""}) {
        h.log().clear();
        EXPECT_FALSE(TavriSerializer::Deserialize<ConfigResponse>(text)) << text;
        EXPECT_TRUE(h.log().contains("Failed to TavriSerializer Deserialize")) << text;
    }
    EXPECT_FALSE(TavriSerializer::Deserialize<ConfigResponse>(""));
}

TEST(SmallRecords, ErrorMessageGeoInfoAndText) {
    testing_support::EngineHarness h;
    // The text includes the parser's own wording and position, so a changed first character in the
    // HTML answer below would need a new expectation.
    h.expectError("Failed to TavriSerializer Deserialize N7backend12ErrorMessageE error: [json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '<'");
    EXPECT_EQ(TavriSerializer::Deserialize<ErrorMessage>(R"({"Message":"down"})")->Message, "down");
    EXPECT_FALSE(TavriSerializer::Deserialize<ErrorMessage>("<html>404</html>"));
    ErrorMessage m;
    m.Message = "x";
    EXPECT_EQ(m.ToJson(), R"({"Message":"x"})");
    EXPECT_EQ(TavriSerializer::Deserialize<GeoInfo>(R"({"country":"VN","ip":"1.2.3.4"})")->country, "VN");
    // Asking for a string skips parsing: the bytes come back unchanged, and an empty body is a
    // present empty string, unlike the empty result for ConfigResponse.
    EXPECT_EQ(*TavriSerializer::Deserialize<std::string>(""), "");
    EXPECT_EQ(*TavriSerializer::Deserialize<std::string>("\x01\x02"), "\x01\x02");
}

// Empty text, an object, a cut-off array and a wrong element type all give an empty vector without
// throwing, so callers cannot tell them from an empty array. Writing is not the mirror image: the
// array is wrapped in an object under Items.
TEST(JsonHelperTest, ReadsAndWritesBareArrays) {
    EXPECT_EQ(JsonHelper::ArrayFromJson<int>("[1,2,3]"), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(JsonHelper::ArrayFromJson<int>("").empty());
    EXPECT_TRUE(JsonHelper::ArrayFromJson<int>(R"({"a":1})").empty());
    EXPECT_TRUE(JsonHelper::ArrayFromJson<int>("[1,").empty());
    EXPECT_TRUE(JsonHelper::ArrayFromJson<int>(R"(["a"])").empty());
    EXPECT_EQ(JsonHelper::ArrayToJsonString(std::vector<std::string>{"a", "b"}), R"({"Items":["a","b"]})");
}

TEST(LoginInfoFormat, JsonRoundTrip) {
    testing_support::EngineHarness h;
    LoginInfo info = sampleInfo();
    auto j = nlohmann::ordered_json::parse(info.ToJson());
    EXPECT_EQ(j.begin().key(), "appId");
    // The value lies above 2^53, where a double no longer holds every integer, so it is read as a
    // 64-bit integer.
    EXPECT_EQ(j["loginDate"].get<int64_t>(), 638700000000000000LL);
    EXPECT_EQ(LoginInfo::FromJsonText(info.ToJson()).ToMsgPack(), info.ToMsgPack());
}
