/*
 * Turns events and parameters into MessagePack bytes or single JSON lines, and back. On the packed
 * side an event is the array [name, parameters] and a parameter is [name, value], with nil for
 * whatever is absent. Writing goes through a packer over StringSink, which fills the result string
 * in place; reading unpacks into a handle and copies the texts out of it. The write and read
 * helpers mirror each other, so a change of shape needs both sides and the nesting limits.
 * Malformed input is reported by throwing std::runtime_error.
 */
#include "backend/EventItemFormatter.h"

#include <algorithm>
#include <cstring>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "backend/MsgPackReader.h"

namespace backend {

namespace {
// Packs straight into the string that is sent, with no buffer between; Finish cuts it to what was written.
class StringSink {
public:
    // The string's present size is the room to write in, and writing starts at its first byte. The
    // string must outlive the sink and stay untouched until Finish.
    explicit StringSink(std::string& out) : out_(out), at_(out.data()), end_(out.data() + out.size()) {}
    void write(const char* data, size_t size) {
        // Compares the room left instead of computing at_ + size, which could point past the
        // buffer.
        if (static_cast<size_t>(end_ - at_) < size) grow(size);
        std::memcpy(at_, data, size);
        at_ += size;
    }
    // Without this the string would keep its unused tail, as its size is the room and not the text
    // written.
    void Finish() { out_.resize(static_cast<size_t>(at_ - out_.data())); }

private:
    [[gnu::noinline]] void grow(size_t size) {
        auto used = static_cast<size_t>(at_ - out_.data());
        // Doubling keeps repeated growth cheap, and the second bound covers an empty string or one
        // large write. With size 8, 6 used and 5 more to write, it becomes max(16, 11) = 16.
        out_.resize(std::max(out_.size() * 2, used + size));
        // The resize may move the characters, so both pointers are rebuilt from the offset taken
        // before it.
        at_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }
    std::string& out_;
    char* at_;
    char* end_;
};
using Packer = msgpack::packer<StringSink>;

// A close upper bound of a text's packed size: its bytes and the largest header.
constexpr size_t kHeaderBytes = 5;
size_t packedSize(const std::optional<std::string>& text) { return kHeaderBytes + (text ? text->size() : 0); }

size_t packedSize(const EventItem& e) {
    // Two headers cover the event's own array and its parameter list. An event "a" with one
    // parameter x = "1" is estimated at 10 + 6 + 5 + 6 + 6 = 33 bytes; 9 are written.
    size_t size = 2 * kHeaderBytes + packedSize(e.eventName);
    if (e.parameters)
        for (const auto& p : *e.parameters) size += kHeaderBytes + packedSize(p.name) + packedSize(p.value);
    return size;
}

void packText(Packer& pk, const std::optional<std::string>& text) {
    // Nil keeps an absent text apart from an empty one, and readText turns it back into nullopt.
    if (!text) { pk.pack_nil(); return; }
    pk.pack_str(static_cast<uint32_t>(text->size()));
    pk.pack_str_body(text->data(), static_cast<uint32_t>(text->size()));
}

void packParameter(Packer& pk, const Parameter& p) {
    // The count is announced ahead, so exactly two values must follow.
    pk.pack_array(2);
    packText(pk, p.name);
    packText(pk, p.value);
}

void packEvent(Packer& pk, const EventItem& e) {
    pk.pack_array(2);
    packText(pk, e.eventName);
    // A missing list is packed as nil and an empty one as an array of 0, so readEvent can restore
    // either.
    if (!e.parameters) { pk.pack_nil(); return; }
    pk.pack_array(static_cast<uint32_t>(e.parameters->size()));
    for (const auto& p : *e.parameters) packParameter(pk, p);
}

std::optional<std::string> readText(const msgpack::object& o) {
    if (o.type == msgpack::type::NIL) return std::nullopt;
    if (o.type != msgpack::type::STR) throw std::runtime_error("expected a string");
    // Copied, because the unpacked object only points at the characters and the handle is gone
    // when the Deserialize method returns.
    return std::string(o.via.str.ptr, o.via.str.size);
}

std::optional<Parameter> readParameter(const msgpack::object& o) {
    if (o.type == msgpack::type::NIL) return std::nullopt;
    if (o.type != msgpack::type::ARRAY) throw std::runtime_error("Parameter: expected an array");
    const auto& a = o.via.array;
    std::optional<std::string> name, value;
    // A shorter array leaves the missing fields absent, and elements after the second are ignored.
    if (a.size > 0) name = readText(a.ptr[0]);
    if (a.size > 1) value = readText(a.ptr[1]);
    Parameter p(name.value_or(std::string()), value);
    // The constructor was given a plain text, so an absent name went in as "" and is made absent
    // again here.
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
            // Nil entries are dropped from a parameter list, whereas DeserializeBatch keeps nil
            // events.
            if (p) list->push_back(std::move(*p));
        }
    }
    return EventItem(std::move(name), std::move(list));
}

// How deep each value nests: a batch holds events, an event its parameter list, a list its parameters.
constexpr std::size_t kParameterNesting = 1;
// Three arrays deep: the event, its list and a parameter. A batch puts one more around them.
constexpr std::size_t kEventNesting = 3;
constexpr std::size_t kBatchNesting = 4;

std::string textOf(const nlohmann::json& j, const char* key, bool required) {
    auto it = j.find(key);
    // JSON null counts as missing. A missing optional key gives an empty text, while a value of
    // another type, such as a number, throws.
    if (it == j.end() || it->is_null()) {
        if (required) throw std::runtime_error(std::string("missing ") + key);
        return {};
    }
    if (!it->is_string()) throw std::runtime_error(std::string(key) + " is not a string");
    return it->get<std::string>();
}
}  // namespace

std::string EventItemFormatter::SerializeBatch(const std::vector<EventItem>& page) {
    std::string out;
    // Room for the outer array's header. The sum over the page is an upper bound, so the sink does
    // not have to grow while the events are packed.
    size_t size = kHeaderBytes;
    for (const auto& e : page) size += packedSize(e);
    out.resize(size);
    StringSink sink(out);
    Packer pk(sink);
    pk.pack_array(static_cast<uint32_t>(page.size()));
    for (const auto& e : page) packEvent(pk, e);
    sink.Finish();
    return out;
}

std::string EventItemFormatter::Serialize(const std::optional<EventItem>& item) {
    std::string out;
    // The string starts empty, so the first write goes through grow.
    StringSink sink(out);
    Packer pk(sink);
    if (item) packEvent(pk, *item);
    else pk.pack_nil();
    sink.Finish();
    return out;
}

std::string EventItemFormatter::Serialize(const std::optional<Parameter>& parameter) {
    std::string out;
    StringSink sink(out);
    Packer pk(sink);
    if (parameter) packParameter(pk, *parameter);
    else pk.pack_nil();
    sink.Finish();
    return out;
}

std::optional<EventItem> EventItemFormatter::DeserializeEvent(std::string_view bytes) {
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
    // A nil event stays in the result as nullopt, so positions match those in the packed batch.
    for (uint32_t i = 0; i < o.via.array.size; ++i) out.push_back(readEvent(o.via.array.ptr[i]));
    return out;
}

std::string EventItemFormatter::ToJsonLine(const EventItem& item) {
    nlohmann::ordered_json j;
    // The JSON form has no absent texts: a missing name or value is written as "", and a missing
    // list as [].
    j["eventName"] = item.eventName.value_or(std::string());
    j["parameters"] = nlohmann::ordered_json::array();
    if (item.parameters)
        for (const auto& p : *item.parameters) {
            nlohmann::ordered_json pj;
            pj["name"] = p.name.value_or(std::string());
            pj["value"] = p.value.value_or(std::string());
            j["parameters"].push_back(std::move(pj));
        }
    // An indent of -1 keeps everything on one line, and line breaks inside texts are escaped.
    // Invalid UTF-8 is replaced; the default handler would throw and lose the event.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<EventItem> EventItemFormatter::FromJsonLine(std::string_view line) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(line);
    } catch (const std::exception& e) {
        // Parser errors become std::runtime_error, the type the other failures here have.
        throw std::runtime_error(e.what());
    }
    if (j.is_null()) return std::nullopt;
    if (!j.is_object()) throw std::runtime_error("not an event object");
    EventItem item(textOf(j, "eventName", true));
    auto it = j.find("parameters");
    if (it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error("parameters is not an array");
        for (const auto& pj : *it) {
            if (!pj.is_object()) throw std::runtime_error("parameter is not an object");
            // Appended directly, so repeated names in the line are kept, unlike with AddParameter.
            // It relies on the constructor above having created the list.
            item.parameters->push_back(Parameter(textOf(pj, "name", false), textOf(pj, "value", false)));
        }
    }
    return item;
}

}  // namespace backend
