/*
 * Pins down the two stored forms of an event: MessagePack bytes and a line of JSON. In MessagePack
 * an event is an array of its name and its parameter list, and each parameter an array of name and
 * value. Expected output is spelled out in hex or built with msgpack-c and nlohmann::json, so the
 * formatter is held against independent code as well as its own round trips. The first tests cover
 * EventItem and Parameter, which supply the texts that get written.
 */
#include "backend/analytics/EventItemFormatter.h"

#include <gtest/gtest.h>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "support/EngineHarness.h"
#include "engine/device/Device.h"

using backend::EventItem;
using backend::EventItemFormatter;
using backend::Parameter;

namespace {
// Two lowercase digits per byte, with spaces between: "92 c0". The bytes are read as unsigned char
// because a negative char would index outside the digit table.
std::string hex(const std::string& bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) { out += d[c >> 4]; out += d[c & 15]; out += ' '; }
    if (!out.empty()) out.pop_back();
    return out;
}
// Unlike hex, puts a space before each byte, so the result can follow a header directly: "1.2"
// gives " 31 2e 32".
std::string hexOf(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        static const char* d = "0123456789abcdef";
        out += ' '; out += d[c >> 4]; out += d[c & 15];
    }
    return out;
}
// Needs an event that has a parameter list in which each name is set, since the optionals are
// dereferenced unchecked.
std::vector<std::string> names(const EventItem& e) {
    std::vector<std::string> out;
    for (auto& p : *e.parameters) out.push_back(*p.name);
    return out;
}
}  // namespace

TEST(EventItem, AddParameterReplacesAndMovesToTheEnd) {
    EventItem e("e");
    e.AddParameter({"a", "1"});
    e.AddParameter({"b", "2"});
    // The second "a" removes the first and goes to the end, so the order becomes b, a and the
    // value 3.
    e.AddParameter({"a", "3"});
    EXPECT_EQ(names(e), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(*e.Find("a"), "3");
    e.AddParameter({"A", "4"});  // case-sensitive
    EXPECT_EQ(names(e), (std::vector<std::string>{"b", "a", "A"}));
}

TEST(Parameter, ValueConstructors) {
    // An absent text and a null pointer both become an empty value, not a missing one.
    EXPECT_EQ(*Parameter("n", std::optional<std::string>()).value, "");
    EXPECT_EQ(*Parameter("n", static_cast<const char*>(nullptr)).value, "");
    EXPECT_EQ(*Parameter("n", int64_t{-42}).value, "-42");
    EXPECT_EQ(*Parameter("n", int64_t{9223372036854775807LL}).value, "9223372036854775807");
    struct Case { double v; char sep; const char* text; };
    // Doubles are written with at most 15 significant digits: 0.1 + 0.2 gives 0.3, while a float's
    // rounding error still shows in 0.00150000001303852. A whole number of 15 digits stays plain,
    // but 1e15 and 0.00001 switch to an exponent of at least two digits.
    for (const Case& c : {Case{0.25, ',', "0,25"}, Case{1234.5, ',', "1234,5"}, Case{1234.5, '.', "1234.5"},
                          Case{0.0015, ',', "0,0015"}, Case{0.00001, '.', "1E-05"}, Case{1e15, '.', "1E+15"},
                          Case{123456789012345.0, '.', "123456789012345"}, Case{0.1 + 0.2, '.', "0.3"},
                          Case{-2.0, '.', "-2"}, Case{static_cast<double>(0.0015f), '.', "0.00150000001303852"}})
        EXPECT_EQ(Parameter::FormatDouble(c.v, c.sep), c.text) << c.v;
}

TEST(Parameter, DoubleUsesTheDeviceCulture) {
    testing_support::EngineHarness h;
    // Has to be set before the parameter is built, because the constructor already turns the
    // number into text.
    engine::Device::get().mutableInfo().decimalSeparator = ',';
    EXPECT_EQ(*Parameter("v", 1234.5).value, "1234,5");
}

TEST(EventItemFormatter, BatchBytesOfTheDocumentedExample) {
    EventItem e("level_log");
    e.AddParameter({"sdkVersion", "1.2.4.9"});
    // 91 is a list of one event and 92 its two fields. a9, aa and a7 start texts of 9, 10 and 7
    // bytes; the 91 between them is the list of one parameter.
    std::string expected = "91 92 a9" + hexOf("level_log") + " 91 92 aa" + hexOf("sdkVersion") + " a7" + hexOf("1.2.4.9");
    EXPECT_EQ(hex(EventItemFormatter::SerializeBatch({e})), expected);
}

TEST(EventItemFormatter, AbsentFieldsAndEmptyTexts) {
    // a0 is an empty text and c0 is nil. A parameter built from an absent text writes a0, a
    // default one writes nil for both fields, and an absent parameter is a single nil.
    EXPECT_EQ(hex(EventItemFormatter::Serialize(std::optional<Parameter>(Parameter("a", std::optional<std::string>())))), "92 a1 61 a0");
    EXPECT_EQ(hex(EventItemFormatter::Serialize(std::optional<Parameter>())), "c0");
    EXPECT_EQ(hex(EventItemFormatter::Serialize(std::optional<Parameter>(Parameter()))), "92 c0 c0");
    EXPECT_EQ(hex(EventItemFormatter::Serialize(std::optional<EventItem>(EventItem(std::nullopt, std::nullopt)))), "92 c0 c0");
}

TEST(EventItemFormatter, ArrayHeadersTakeTheirSmallestForm) {
    struct Case { size_t n; std::string head; };
    // Up to 15 elements fit in the header byte itself, 90 plus the count. 16 needs dc with a
    // two-byte length, and 70000, which is hex 11170, is beyond 65535 and needs dd with four
    // bytes.
    for (const Case& c : {Case{0, "90"}, Case{10, "9a"}, Case{11, "9b"}, Case{15, "9f"}, Case{16, "dc 00 10"}, Case{70000, "dd 00 01 11 70"}}) {
        std::vector<EventItem> page(c.n, EventItem("e"));
        EXPECT_EQ(hex(EventItemFormatter::SerializeBatch(page)).substr(0, c.head.size()), c.head) << c.n;
    }
    std::string longName(40, 'x');
    // Short text headers end at 31 bytes, so 40 takes d9 and a length byte, 28 in hex. Eight
    // characters of hex cover the first three bytes.
    EXPECT_EQ(hex(EventItemFormatter::Serialize(std::optional<EventItem>(EventItem(longName)))).substr(0, 8), "92 d9 28");
}

TEST(EventItemFormatter, IndependentReaderSeesTheLayout) {
    EventItem e("ünïcode");
    e.AddParameter({"k", "v\"q\n"});
    auto bytes = EventItemFormatter::SerializeBatch({e, e});
    // The handle owns the memory that root and the objects below point into, so it must stay alive
    // while they are read.
    auto handle = msgpack::unpack(bytes.data(), bytes.size());
    const auto& root = handle.get();
    ASSERT_EQ(root.type, msgpack::type::ARRAY);
    ASSERT_EQ(root.via.array.size, 2u);
    // Reads the second of two equal events, which is found only if the first ended at the right
    // byte.
    const auto& ev = root.via.array.ptr[1];
    ASSERT_EQ(ev.via.array.size, 2u);
    EXPECT_EQ(ev.via.array.ptr[0].as<std::string>(), "ünïcode");
    auto pairs = ev.via.array.ptr[1].as<std::vector<std::vector<std::string>>>();
    EXPECT_EQ(pairs, (std::vector<std::vector<std::string>>{{"k", "v\"q\n"}}));
}

TEST(EventItemFormatter, DecodingIsPositionalAndTolerant) {
    msgpack::sbuffer buf;
    msgpack::packer<msgpack::sbuffer> pk(buf);
    // Three elements where an event has two: the extra one is ignored. The parameter inside has a
    // name but no value, which reads as an empty text.
    pk.pack_array(3);
    pk.pack(std::string("e"));
    pk.pack_array(1);
    pk.pack_array(1);  // a parameter with only a name
    pk.pack(std::string("p"));
    pk.pack(42);  // extra element
    auto e = EventItemFormatter::DeserializeEvent(std::string_view(buf.data(), buf.size()));
    ASSERT_TRUE(e);
    EXPECT_EQ(*e->eventName, "e");
    ASSERT_EQ(e->parameters->size(), 1u);
    EXPECT_EQ(*(*e->parameters)[0].value, "");

    msgpack::sbuffer one;
    msgpack::packer<msgpack::sbuffer> pk1(one);
    pk1.pack_array(1);
    pk1.pack(std::string("only"));
    auto e1 = EventItemFormatter::DeserializeEvent(std::string_view(one.data(), one.size()));
    ASSERT_TRUE(e1);
    EXPECT_EQ(*e1->eventName, "only");
    // A parameter list missing from the end stays absent; it is not turned into an empty list.
    EXPECT_FALSE(e1->parameters.has_value());

    // Nil stands for no event, while 05 is an integer where an array is required and so an error.
    EXPECT_FALSE(EventItemFormatter::DeserializeEvent("\xc0").has_value());
    EXPECT_THROW(EventItemFormatter::DeserializeEvent("\x05"), std::runtime_error);
    EventItem round("r");
    round.AddParameter({"a", "b"});
    EXPECT_EQ(EventItemFormatter::DeserializeBatch(EventItemFormatter::SerializeBatch({round}))[0], round);
}

TEST(EventItemFormatter, JsonLineForm) {
    EventItem e("e");
    e.AddParameter(Parameter("a", std::optional<std::string>()));
    EXPECT_EQ(EventItemFormatter::ToJsonLine(e), R"({"eventName":"e","parameters":[{"name":"a","value":""}]})");
    // JSON does not keep the difference between absent and empty: a missing name becomes "" and a
    // missing list [], where MessagePack writes nil.
    EXPECT_EQ(EventItemFormatter::ToJsonLine(EventItem(std::nullopt, std::nullopt)), R"({"eventName":"","parameters":[]})");

    EventItem odd("ü \"x\"");
    odd.AddParameter({"line", "a\nb"});
    auto line = EventItemFormatter::ToJsonLine(odd);
    // Line breaks inside texts must be escaped, or one event would spread over two lines.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("ü"), std::string::npos);  // UTF-8, not escaped
    EXPECT_EQ(EventItemFormatter::FromJsonLine(line), odd);

    // As with nil, null means no event. Broken JSON and a document that is not an object both
    // throw.
    EXPECT_FALSE(EventItemFormatter::FromJsonLine("null").has_value());
    EXPECT_THROW(EventItemFormatter::FromJsonLine("{broken"), std::runtime_error);
    EXPECT_THROW(EventItemFormatter::FromJsonLine("[1,2]"), std::runtime_error);
}

// The line is the compact JSON document of the event, whatever its texts hold.
TEST(EventItemFormatter, JsonLineIsTheEventsJsonDocument) {
    // Besides quotes and control characters, these include bytes that are not valid UTF-8 and a
    // three-byte character cut after two. The last text needs an explicit length because it
    // contains a zero byte.
    const std::string texts[] = {"", "plain", "q\"uo\\te", "ctl\x01\x1f\x7f\b\f\r\t", "ü €", "bad \xff\xc3 end", "\xe2\x82",
                                 std::string("nul\0in", 6)};
    for (const auto& name : texts)
        for (const auto& value : texts) {
            EventItem e(name);
            e.AddParameter(Parameter("k1", value));
            // Places the text in a parameter name too, so that names are escaped like values.
            e.AddParameter(Parameter(value + "2", std::optional<std::string>()));
            nlohmann::ordered_json doc;
            doc["eventName"] = name;
            doc["parameters"] = nlohmann::ordered_json::array();
            doc["parameters"].push_back({{"name", "k1"}, {"value", value}});
            doc["parameters"].push_back({{"name", value + "2"}, {"value", ""}});
            // Compact output, with non-ASCII characters left as they are. The replace handler puts
            // U+FFFD in place of invalid UTF-8, where the default handler would throw.
            EXPECT_EQ(EventItemFormatter::ToJsonLine(e), doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
                << name << " / " << value;
        }
}

// Texts around the sizes the writer copies as one block, in place and in a larger buffer, at the
// end of a batch and before others: the bytes are msgpack-c's for the same values.
TEST(EventItemFormatter, TextsOfEverySizeClassMatchAnIndependentPacker) {
    // The sizes include both sides of the header changes at 31 to 32 and 255 to 256 bytes.
    for (size_t size : {0, 1, 7, 14, 15, 16, 17, 31, 32, 255, 256}) {
        for (bool roomy : {false, true}) {
            std::string text(size, 'q');
            // A changing letter pattern makes a shifted or misplaced copy visible, which a run of
            // equal letters could hide.
            for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
            if (roomy) text.reserve(200);
            EventItem e(text);
            e.AddParameter(Parameter(text, text));
            // One byte shorter than the other texts; the check for 0 is needed because size - 1
            // would wrap around to a huge unsigned number.
            e.AddParameter(Parameter("k", std::string(size == 0 ? 0 : size - 1, 'z')));
            // The event appears twice, so the same texts are written once with more data after
            // them and once at the end of the batch.
            std::vector<EventItem> page{e, e};
            msgpack::sbuffer expected;
            msgpack::packer<msgpack::sbuffer> pk(expected);
            pk.pack_array(2);
            for (int i = 0; i < 2; ++i) {
                pk.pack_array(2);
                pk.pack(*e.eventName);
                pk.pack_array(2);
                for (const auto& p : *e.parameters) {
                    pk.pack_array(2);
                    pk.pack(*p.name);
                    pk.pack(*p.value);
                }
            }
            EXPECT_EQ(hex(EventItemFormatter::SerializeBatch(page)), hex(std::string(expected.data(), expected.size())))
                << size << (roomy ? " in a larger buffer" : "");
            // Also sends the event through the single-event functions and back, which the batch
            // comparison does not touch.
            EXPECT_EQ(EventItemFormatter::DeserializeEvent(EventItemFormatter::Serialize(std::optional<EventItem>(e))), e)
                << size;
        }
    }
}
