/*
 * Turns events into MessagePack arrays or one-line JSON and back. MessagePack encoding takes two
 * passes: the packedSize overloads add up an upper bound, then PackWriter writes through a raw
 * pointer into a string of that size and cuts it at the end. An event is a two-element array of
 * name and parameter list, and a parameter a two-element array of name and value, with nil for
 * what is absent. Decoding unpacks under a nesting limit and walks the resulting objects, throwing
 * std::runtime_error where a type does not fit.
 */
#include "backend/analytics/EventItemFormatter.h"

#include <algorithm>
#include <cstring>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "backend/net/MsgPackReader.h"

namespace backend {

namespace {
// MessagePack's smallest forms, written straight into the string that is sent: the caller sizes
// it up front to at least what is written (a text's bytes and the largest header each), and
// Finish cuts it to what was written.
class PackWriter {
public:
    // The extra kShortText bytes let the fixed-size copy of a short last text run past the bound
    // without leaving the string. at_ points into the string's buffer, so nothing else may resize
    // it before Finish.
    explicit PackWriter(std::string& out, size_t bound) : out_(out) {
        out_.resize(bound + kShortText);
        at_ = out_.data();
    }
    void Nil() { *at_++ = static_cast<char>(kNil); }
    // A size of 3 becomes the single byte 0x93, while 16 no longer fits that form and becomes dc
    // 00 10.
    void Array(size_t size) {
        if (size <= kFixArrayMax) *at_++ = static_cast<char>(kFixArray | size);
        else if (size <= kWord16Max) Head(kArray16, size, 2);
        else Head(kArray32, size, 4);
    }
    // Absent text becomes nil and empty text the byte 0xa0, so a reader can tell them apart. Sizes
    // count bytes, not characters: a 40-byte text gets the header d9 28.
    void Text(const std::optional<std::string>& text) {
        if (!text) { Nil(); return; }
        const size_t size = text->size();
        if (size <= kFixTextMax) *at_++ = static_cast<char>(kFixText | size);
        else if (size <= kWord8Max) Head(kText8, size, 1);
        else if (size <= kWord16Max) Head(kText16, size, 2);
        else Head(kText32, size, 4);
        Copy(*text);
        at_ += size;
    }
    // The bound counts five header bytes even where one is written, so the string is too long
    // until this call.
    void Finish() { out_.resize(static_cast<size_t>(at_ - out_.data())); }

    // The largest header of a text or an array.
    static constexpr size_t kHeaderBytes = 5;

private:
    static constexpr unsigned kNil = 0xc0, kFixArray = 0x90, kArray16 = 0xdc, kArray32 = 0xdd;
    static constexpr unsigned kFixText = 0xa0, kText8 = 0xd9, kText16 = 0xda, kText32 = 0xdb;
    static constexpr size_t kFixArrayMax = 15, kFixTextMax = 31, kWord8Max = 0xff, kWord16Max = 0xffff;
    static constexpr unsigned kByteBits = 8;

    // Most texts are short: they are copied as one fixed block of kShortText bytes, which the
    // spare room at the end of the output always holds. The source holds that many bytes too:
    // a string's buffer is never smaller than its capacity plus the terminator.
    static constexpr size_t kShortText = 16;
    void Copy(const std::string& text) {
        // The block copy may also write bytes beyond the text, but Text advances at_ by the real
        // size only, so the next value overwrites them or Finish cuts them off.
        if (text.size() < kShortText && text.capacity() + 1 >= kShortText) std::memcpy(at_, text.data(), kShortText);
        else std::memcpy(at_, text.data(), text.size());
    }

    // A type byte and the size in `bytes` big-endian bytes.
    void Head(unsigned type, size_t size, int bytes) {
        *at_++ = static_cast<char>(type);
        // Goes from the highest byte down: 300 in two bytes becomes 01 2c.
        for (int i = bytes - 1; i >= 0; --i) *at_++ = static_cast<char>((size >> (kByteBits * static_cast<unsigned>(i))) & 0xff);
    }
    std::string& out_;
    char* at_;
};

constexpr size_t kHeaderBytes = PackWriter::kHeaderBytes;
// An upper bound rather than the exact size: a 3-byte text counts 8 but takes 4, and an absent one
// counts 5 for its one nil byte.
size_t packedSize(const std::optional<std::string>& text) { return kHeaderBytes + (text ? text->size() : 0); }

size_t packedSize(const Parameter& p) { return kHeaderBytes + packedSize(p.name) + packedSize(p.value); }

// The two headers are the event's own array and its parameter list; the second also leaves room
// for the nil of an absent list.
size_t packedSize(const EventItem& e) {
    size_t size = 2 * kHeaderBytes + packedSize(e.eventName);
    if (e.parameters)
        for (const auto& p : *e.parameters) size += packedSize(p);
    return size;
}

void packParameter(PackWriter& pk, const Parameter& p) {
    pk.Array(2);
    pk.Text(p.name);
    pk.Text(p.value);
}

void packEvent(PackWriter& pk, const EventItem& e) {
    pk.Array(2);
    pk.Text(e.eventName);
    // Nil for an absent list and a zero-length array for an empty one: readEvent restores this
    // difference.
    if (!e.parameters) { pk.Nil(); return; }
    pk.Array(e.parameters->size());
    for (const auto& p : *e.parameters) packParameter(pk, p);
}

std::optional<std::string> readText(const msgpack::object& o) {
    if (o.type == msgpack::type::NIL) return std::nullopt;
    if (o.type != msgpack::type::STR) throw std::runtime_error("expected a string");
    return std::string(o.via.str.ptr, o.via.str.size);
}

// Nil means no parameter at all. Elements missing from a short array count as absent, and elements
// past the second are ignored.
std::optional<Parameter> readParameter(const msgpack::object& o) {
    if (o.type == msgpack::type::NIL) return std::nullopt;
    if (o.type != msgpack::type::ARRAY) throw std::runtime_error("Parameter: expected an array");
    const auto& a = o.via.array;
    std::optional<std::string> name, value;
    if (a.size > 0) name = readText(a.ptr[0]);
    if (a.size > 1) value = readText(a.ptr[1]);
    Parameter p(name.value_or(std::string()), value);
    // The constructor needs a name, so an absent one goes in as empty text and is cleared again
    // here. A nil value comes back as empty text, because the constructor fills it in.
    if (!name) p.name.reset();
    return p;
}

std::optional<EventItem> readEvent(const msgpack::object& o) {
    if (o.type == msgpack::type::NIL) return std::nullopt;
    if (o.type != msgpack::type::ARRAY) throw std::runtime_error("EventItem: expected an array");
    const auto& a = o.via.array;
    std::optional<std::string> name;
    std::optional<std::vector<Parameter>> list;
    if (a.size > 0) name = readText(a.ptr[0]);
    if (a.size > 1 && a.ptr[1].type != msgpack::type::NIL) {
        const auto& l = a.ptr[1];
        if (l.type != msgpack::type::ARRAY) throw std::runtime_error("EventItem: expected a parameter array");
        list.emplace();
        for (uint32_t i = 0; i < l.via.array.size; ++i) {
            auto p = readParameter(l.via.array.ptr[i]);
            // Nil entries are dropped, so the list can end up shorter than the array it was read
            // from.
            if (p) list->push_back(std::move(*p));
        }
    }
    return EventItem(std::move(name), std::move(list));
}

// How deep each value nests: a batch holds events, an event its parameter list, a list its parameters.
constexpr std::size_t kParameterNesting = 1;
constexpr std::size_t kEventNesting = 3;
constexpr std::size_t kBatchNesting = 4;

// A missing key and a JSON null are treated alike: an exception if required, otherwise empty text.
// An empty string passes even for a required key.
std::string textOf(const nlohmann::json& j, const char* key, bool required) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        if (required) throw std::runtime_error(std::string("missing ") + key);
        return {};
    }
    if (!it->is_string()) throw std::runtime_error(std::string(key) + " is not a string");
    return it->get<std::string>();
}
}  // namespace

std::string EventItemFormatter::SerializeBatch(const std::vector<EventItem>& page) {
    // The first header is for the outer array; a page without events still yields one byte, 0x90.
    size_t size = kHeaderBytes;
    for (const auto& e : page) size += packedSize(e);
    std::string out;
    PackWriter pk(out, size);
    pk.Array(page.size());
    for (const auto& e : page) packEvent(pk, e);
    pk.Finish();
    return out;
}

std::string EventItemFormatter::Serialize(const std::optional<EventItem>& item) {
    std::string out;
    // PackWriter checks no limits as it writes, so the bound must come from the same value that is
    // packed below. One header's room is enough for the nil of an absent item.
    PackWriter pk(out, item ? packedSize(*item) : kHeaderBytes);
    if (item) packEvent(pk, *item);
    else pk.Nil();
    pk.Finish();
    return out;
}

std::string EventItemFormatter::Serialize(const std::optional<Parameter>& parameter) {
    std::string out;
    PackWriter pk(out, parameter ? packedSize(*parameter) : kHeaderBytes);
    if (parameter) packParameter(pk, *parameter);
    else pk.Nil();
    pk.Finish();
    return out;
}

std::optional<EventItem> EventItemFormatter::DeserializeEvent(std::string_view bytes) {
    // readText copies each text out, so the returned event does not depend on the handle, which
    // ends with this function.
    auto handle = MsgPackReader::Unpack(bytes, kEventNesting);
    return readEvent(handle.get());
}

std::optional<Parameter> EventItemFormatter::DeserializeParameter(std::string_view bytes) {
    auto handle = MsgPackReader::Unpack(bytes, kParameterNesting);
    return readParameter(handle.get());
}

std::vector<std::optional<EventItem>> EventItemFormatter::DeserializeBatch(std::string_view bytes) {
    auto handle = MsgPackReader::Unpack(bytes, kBatchNesting);
    const auto& o = handle.get();
    if (o.type != msgpack::type::ARRAY) throw std::runtime_error("batch: expected an array");
    std::vector<std::optional<EventItem>> out;
    // A nil entry keeps its place as nullopt, so positions match those in the encoded array.
    for (uint32_t i = 0; i < o.via.array.size; ++i) out.push_back(readEvent(o.via.array.ptr[i]));
    return out;
}

namespace {
// A text as the JSON writer writes a string: UTF-8 kept, bytes that are not UTF-8 replaced.
void appendJsonText(std::string& out, const std::optional<std::string>& text) {
    static const std::string kNone;
    // Without the replace handler, dump would throw on text that is not valid UTF-8. It escapes
    // quotes and line feeds, which keeps the record on one line. Absent text is written as an
    // empty string.
    out += nlohmann::json(text ? *text : kNone).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

// The compact JSON object {"eventName":..,"parameters":[{"name":..,"value":..},..]}, written
// piece by piece rather than built as a document first.
std::string EventItemFormatter::ToJsonLine(const EventItem& item) {
    std::string out = "{\"eventName\":";
    appendJsonText(out, item.eventName);
    out += ",\"parameters\":[";
    // An absent list is written as [] just like an empty one, so the line does not tell the two
    // apart.
    if (item.parameters) {
        bool first = true;
        for (const auto& p : *item.parameters) {
            out += first ? "{\"name\":" : ",{\"name\":";
            first = false;
            appendJsonText(out, p.name);
            out += ",\"value\":";
            appendJsonText(out, p.value);
            out += '}';
        }
    }
    out += "]}";
    return out;
}

std::optional<EventItem> EventItemFormatter::FromJsonLine(std::string_view line) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(line);
    } catch (const std::exception& e) {
        // The JSON library's exceptions do not derive from std::runtime_error, so they are
        // rethrown as the type the header promises.
        throw std::runtime_error(e.what());
    }
    if (j.is_null()) return std::nullopt;
    if (!j.is_object()) throw std::runtime_error("not an event object");
    // This constructor starts the item with an empty list, so item.parameters can be dereferenced
    // below without a check.
    EventItem item(textOf(j, "eventName", true));
    auto it = j.find("parameters");
    if (it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error("parameters is not an array");
        for (const auto& pj : *it) {
            if (!pj.is_object()) throw std::runtime_error("parameter is not an object");
            item.parameters->push_back(Parameter(textOf(pj, "name", false), textOf(pj, "value", false)));
        }
    }
    return item;
}

}  // namespace backend
