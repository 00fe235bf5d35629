/*
 * Turns the player's save record into compact JSON and back, and fits a loaded record to the
 * current tables. Reading starts at fromJson, which parses the text into a tree and fills a
 * default record member by member, throwing on a wrong type; UpdateGamedata then checks progress,
 * clamps counters and merges items and boosters. Writing starts at toJson, which streams the text
 * without building a tree for the whole record and reuses the kept text of lists that did not
 * change. That kept text lives in mutable members, so two threads must not call toJson on one
 * record at once although it is const. Reader and writer spell the member names separately, and
 * these must match for a value to survive a round trip.
 */
#include "data/GameData.h"

#include "data/tables/HotelData.h"
#include "engine/util/JsonNumber.h"
#include "engine/Log.h"
#include "engine/util/Math.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace game {

using ojson = nlohmann::ordered_json;

namespace {

// ---- reading ----

[[noreturn]] void badMember(const std::string& name, const char* expected) {
    // The name is the member's own, without its path: a bad "id" inside an item is reported as
    // "id", and a bad element of a list under the list's name.
    throw std::runtime_error("save record member \"" + name + "\" is not " + expected);
}

// Both failures end in badMember, which never returns, so no path leaves the function without a
// value.
int readInt(const ojson& v, const std::string& name) {
    if (!v.is_number()) badMember(name, "a number");
    if (auto x = engine::JsonNumber::tryGet<int>(v)) return *x;
    badMember(name, "a 32-bit integer");
}

// Integers pass too, so a stamp written as 5 reads as 5.0.
double readDouble(const ojson& v, const std::string& name) {
    if (!v.is_number()) badMember(name, "a number");
    return v.get<double>();
}

float readFloat(const ojson& v, const std::string& name) {
    if (!v.is_number()) badMember(name, "a number");
    // Infinite values never come from a parsed text; they read as they did before.
    if (auto x = engine::JsonNumber::tryGet<float>(v)) return *x;
    double d = v.get<double>();
    // Tested after tryGet has refused the value: an infinity is passed on, while a finite number
    // that was refused ends in the throw below.
    if (std::isinf(d)) return static_cast<float>(d);
    badMember(name, "a single-precision number");
}

// Strict on purpose of type: 0, 1 and "true" are not booleans here and throw.
bool readBool(const ojson& v, const std::string& name) {
    if (!v.is_boolean()) badMember(name, "a boolean");
    return v.get<bool>();
}

std::string readString(const ojson& v, const std::string& name) {
    if (!v.is_string()) badMember(name, "a text");
    return v.get<std::string>();
}

// The member `name` of `obj`, or null when it is missing or null.
const ojson* member(const ojson& obj, const std::string& name) {
    // The pointer returned leads into the parsed tree, so it is valid only while that tree lives
    // and stays unchanged.
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

template <class T, class F>
void readField(const ojson& obj, const std::string& name, T& field, F read) {
    // A missing or null member leaves the field as it was, which is how defaults survive the
    // reading of a shorter record.
    if (auto* v = member(obj, name)) field = read(*v, name);
}

template <class T, class F>
void readList(const ojson& obj, const std::string& name, std::vector<T>& field, F readElement) {
    auto* v = member(obj, name);
    if (!v) return;
    if (!v->is_array()) badMember(name, "a list");
    // A list that is present replaces the field's contents, so [] gives an empty list while a
    // missing member keeps the default. Null is skipped only as a whole member; a null element
    // reaches readElement and throws there.
    field.clear();
    field.reserve(v->size());
    for (const auto& e : *v) field.push_back(readElement(e, name));
}

const ojson& requireObject(const ojson& v, const std::string& name) {
    if (!v.is_object()) badMember(name, "a record");
    return v;
}

// Absent members keep the struct's defaults, so {} reads as id 0, quantity 0, firstTime false, and
// not as BoostState::fresh.
BoostState readBoost(const ojson& v, const std::string& name) {
    const auto& o = requireObject(v, name);
    BoostState b;
    readField(o, "id", b.id, readInt);
    readField(o, "quantity", b.quantity, readInt);
    readField(o, "firstTime", b.firstTime, readBool);
    return b;
}

ItemState readItem(const ojson& v, const std::string& name) {
    const auto& o = requireObject(v, name);
    ItemState i;
    readField(o, "id", i.id, readInt);
    readField(o, "level", i.level, readInt);
    readField(o, "timeStamp", i.timeStamp, readDouble);
    return i;
}

EventProgress readEvent(const ojson& v, const std::string& name) {
    const auto& o = requireObject(v, name);
    EventProgress e;
    readField(o, "id", e.id, readInt);
    readField(o, "progress", e.progress, readInt);
    readField(o, "milestone", e.milestone, readInt);
    readList(o, "rewardProgress", e.rewardProgress, readInt);
    // The stored value is already in seconds; the multiplication by 3600 belongs to the
    // constructor that takes hours and must not be applied here.
    readField(o, "lifeTime", e.lifeTime, readInt);
    readField(o, "firstSpawn", e.firstSpawn, readDouble);
    readField(o, "isDone", e.isDone, readBool);
    return e;
}

MissionProgress readMission(const ojson& v, const std::string& name) {
    const auto& o = requireObject(v, name);
    MissionProgress m;
    readField(o, "id", m.id, readInt);
    // The number is cast without a check against the enumerators. MissionType has a fixed 32-bit
    // base, so an unknown value is held as it is and written back as the same number.
    if (auto* t = member(o, "type")) m.type = static_cast<MissionType>(readInt(*t, "type"));
    readField(o, "progress", m.progress, readInt);
    readField(o, "time", m.time, readInt);
    readField(o, "isDone", m.isDone, readBool);
    return m;
}

ProgressSale readSale(const ojson& v, const std::string& name) {
    const auto& o = requireObject(v, name);
    ProgressSale s;
    readField(o, "iapType", s.iapType, readInt);
    readField(o, "hotel", s.hotel, readInt);
    readField(o, "timeStamp", s.timeStamp, readFloat);
    readList(o, "packs", s.packs, readInt);
    return s;
}

// ---- writing ----

constexpr size_t kTextReserve = 4096;  // the record's text around its item list and gift boxes
// Only a sizing hint: the string still grows when an item's text is longer.
constexpr size_t kItemReserve = 48;    // {"id":…,"level":…,"timeStamp":…},







// Indent -1 gives a single line. The replace handler turns invalid UTF-8 into the replacement
// character where the default handler would throw, so a damaged string cannot stop a save.
std::string compact(const ojson& v) { return v.dump(-1, ' ', false, ojson::error_handler_t::replace); }

// Compact JSON written straight into a string, byte for byte as the JSON library dumps the same
// values (its shortest round-trip form for numbers, its escapes for strings).
class CompactWriter {
public:
    explicit CompactWriter(size_t reserve) { out_.reserve(reserve); }
    // Moves the text out, so this is the last call on a writer.
    std::string take() { return std::move(out_); }

    // Adds no comma of its own. A caller that opens a bracket after a sibling has to call
    // separate() first, as records() does for each element.
    void open(char bracket) {
        out_.push_back(bracket);
        first_ = true;
    }
    void close(char bracket) {
        out_.push_back(bracket);
        // Whatever follows a closed bracket is a sibling and needs a comma, even when the list or
        // object was empty.
        first_ = false;
    }
    // The name is copied without escaping, so it must hold no quotes, backslashes or control
    // characters. Two fields, id 1 and level 2, give "id":1,"level":2 because value() clears
    // first_ after the first one.
    void key(const char* name) {
        separate();
        out_.push_back('"');
        out_.append(name);
        out_.append("\":");
        first_ = true;  // the value follows without a comma
    }
    template <class T>
    void value(const T& v) {
        separate();
        // bool is also an arithmetic type, so it has to be caught before that branch to come out
        // as true or false.
        if constexpr (std::is_same_v<T, bool>) {
            out_.append(v ? "true" : "false");
        } else if constexpr (std::is_enum_v<T>) {
            number(static_cast<std::underlying_type_t<T>>(v));
        } else if constexpr (std::is_arithmetic_v<T>) {
            number(v);
        } else {
            string(v);
        }
        first_ = false;
    }
    template <class T>
    void field(const char* name, const T& v) {
        key(name);
        value(v);
    }
    template <class T>
    void list(const char* name, const std::vector<T>& items) {
        key(name);
        // Writes no comma, since key() has just set first_; open() sets it again for the first
        // element, so {1, 2} becomes [1,2].
        separate();
        open('[');
        for (const auto& item : items) value(item);
        close(']');
    }
    // A member written before, "name":value, as the next member.
    void member(const std::string& text) {
        // The text brings its own name and colon, so only the comma between members is added. It
        // must not be empty, or that comma would stand alone.
        separate();
        out_.append(text);
        first_ = false;
    }
    // Text that is already compact JSON.
    void raw(const char* name, const std::string& json) {
        // The JSON is inserted unchecked; toJson passes text that came out of compact().
        key(name);
        separate();
        out_.append(json);
        first_ = false;
    }
    void separate() {
        if (!first_) out_.push_back(',');
        first_ = false;
    }

private:
    template <class T>
    void number(T v) {
        // Ample for the longest output: a shortest-form double takes about 24 characters and a
        // 32-bit integer at most 11, so the conversion does not run out of room.
        char buffer[64];
        if constexpr (std::is_floating_point_v<T>) {
            // A float is widened first, as the JSON library does. 0.1f is therefore written as
            // 0.10000000149011612, which narrows back to the same float on reading.
            const double x = static_cast<double>(v);
            // JSON has no NaN or infinity. The null written here counts as a missing member on
            // reading, so such a value comes back as the field's default.
            if (!std::isfinite(x)) {
                out_.append("null");
                return;
            }
            // Returns the end of the text and adds no terminating zero, hence the append by range.
            // Whole numbers keep a fraction: 5 is written as 5.0.
            char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, x);
            out_.append(buffer, end);
        } else {
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
            out_.append(buffer, end);
        }
    }
    void string(const std::string& s) {
        // Printable ASCII without quotes or backslashes needs no escaping and is copied directly,
        // the empty string included. Everything else goes through the library, which escapes it
        // and replaces invalid UTF-8.
        const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
        });
        if (plain) {
            out_.push_back('"');
            out_.append(s);
            out_.push_back('"');
        } else {
            out_.append(compact(ojson(s)));
        }
    }

    std::string out_;
    bool first_ = true;
};

// Each write overload puts down one element as an object and leaves the comma before it to the
// caller. The order of the calls is the order of the members in the file.
void write(CompactWriter& w, const BoostState& b) {
    w.open('{');
    w.field("id", b.id);
    w.field("quantity", b.quantity);
    w.field("firstTime", b.firstTime);
    w.close('}');
}

void write(CompactWriter& w, const ItemState& i) {
    w.open('{');
    w.field("id", i.id);
    w.field("level", i.level);
    w.field("timeStamp", i.timeStamp);
    w.close('}');
}

void write(CompactWriter& w, const EventProgress& e) {
    w.open('{');
    w.field("id", e.id);
    w.field("progress", e.progress);
    w.field("milestone", e.milestone);
    w.list("rewardProgress", e.rewardProgress);
    w.field("lifeTime", e.lifeTime);
    w.field("firstSpawn", e.firstSpawn);
    w.field("isDone", e.isDone);
    w.close('}');
}

void write(CompactWriter& w, const MissionProgress& m) {
    w.open('{');
    w.field("id", m.id);
    // Written as its number, which readMission casts back.
    w.field("type", static_cast<int>(m.type));
    w.field("progress", m.progress);
    w.field("time", m.time);
    w.field("isDone", m.isDone);
    w.close('}');
}

void write(CompactWriter& w, const ProgressSale& s) {
    w.open('{');
    w.field("iapType", s.iapType);
    w.field("hotel", s.hotel);
    w.field("timeStamp", s.timeStamp);
    w.list("packs", s.packs);
    w.close('}');
}

template <class T>
void records(CompactWriter& w, const char* name, const std::vector<T>& items) {
    w.key(name);
    w.separate();
    w.open('[');
    for (const auto& item : items) {
        // The comma between elements has to come from here, because write() begins with open(),
        // which adds none.
        w.separate();
        write(w, item);
    }
    w.close(']');
}

// Values that write the same text: numbers compared bit for bit (0.0 and -0.0 write differently).
using engine::sameBits;
// Plain equality is enough for types without floating-point members. A type that has one needs its
// own overload below, which is then preferred to this template.
template <class T>
bool sameText(const T& a, const T& b) { return a == b; }
// Has to compare each member that write() puts down; one left out could change without the list's
// text being renewed, and the save would keep the old value.
bool sameText(const ItemState& a, const ItemState& b) {
    return a.id == b.id && a.level == b.level && sameBits(a.timeStamp, b.timeStamp);
}
bool sameText(const EventProgress& a, const EventProgress& b) {
    return a.id == b.id && a.progress == b.progress && a.milestone == b.milestone &&
           a.rewardProgress == b.rewardProgress && a.lifeTime == b.lifeTime && sameBits(a.firstSpawn, b.firstSpawn) &&
           a.isDone == b.isDone;
}
bool sameText(const ProgressSale& a, const ProgressSale& b) {
    return a.iapType == b.iapType && a.hotel == b.hotel && sameBits(a.timeStamp, b.timeStamp) && a.packs == b.packs;
}

// A list member: its text written again only when its values changed since the text was written.
template <class T, class Write>
void keptList(CompactWriter& w, KeptListText<T>& kept, const std::vector<T>& values, Write write) {
    // A lambda is needed because sameText is overloaded and cannot be passed to std::equal by
    // name.
    const auto same = [](const T& a, const T& b) { return sameText(a, b); };
    // The valid flag tells a list never written from one written empty: both hold no values, but
    // only the second has its "name":[] text. The four-iterator std::equal also returns false when
    // the lengths differ.
    if (!kept.valid || !std::equal(kept.values.begin(), kept.values.end(), values.begin(), values.end(), same)) {
        // A fresh writer starts without a comma, so the kept text can be reused in any position;
        // w.member() adds the comma. The size of the previous text serves as the reserve.
        CompactWriter part(kept.text.size());
        write(part);
        kept.text = part.take();
        kept.values = values;
        kept.valid = true;
    }
    w.member(kept.text);
}

// The gift-box copy as a JSON object; anything unreadable becomes the empty table.
ojson giftBoxJson(const std::string& text) {
    // With exceptions switched off, a syntax error gives a discarded value instead of a throw.
    // Valid JSON that is no object, such as a list, is replaced as well.
    auto v = ojson::parse(text, nullptr, false);
    if (v.is_discarded() || !v.is_object()) return ojson::parse(GameData::kEmptyGiftBoxes);
    return v;
}


// ---- merge ----

void mergeItems(std::vector<ItemState>& saved, const std::vector<ItemState>& table) {
    // The table decides which items exist and in what order, so saved items it does not list are
    // dropped. With table level 1, a saved item at level 3 with stamp 50 is kept whole; with table
    // level 4 the item becomes level 4 with stamp 0.
    std::vector<ItemState> merged;
    merged.reserve(table.size());
    for (const auto& entry : table) {
        ItemState chosen(entry.id, entry.level);
        // The search does not stop at a match: if the save holds an id twice, the last entry at or
        // above the table's level wins.
        for (const auto& s : saved)
            if (s.id == entry.id && s.level >= entry.level) chosen = s;
        merged.push_back(chosen);
    }
    // A table may list an id more than once. One entry stays, at the place of the first, holding
    // the highest level; on equal levels the earlier one is kept.
    std::vector<ItemState> unique;
    unique.reserve(merged.size());
    for (const auto& e : merged) {
        auto it = std::find_if(unique.begin(), unique.end(), [&](const ItemState& u) { return u.id == e.id; });
        if (it == unique.end()) unique.push_back(e);
        else if (e.level > it->level) *it = e;
    }
    saved = std::move(unique);
}

// Adds the table's missing boosters; saved entries stay as they are.
void mergeBoosts(std::vector<BoostState>& saved, const std::vector<int>& table) {
    // Saved boosters that the table no longer lists stay in the record. An id listed twice is
    // added once, since the search runs over the list that has just grown.
    for (int id : table) {
        bool present = std::any_of(saved.begin(), saved.end(), [id](const BoostState& b) { return b.id == id; });
        if (!present) saved.push_back(BoostState::fresh(id));
    }
}

}  // namespace

std::vector<ItemState> SaveTables::ItemsOf(const std::vector<std::shared_ptr<HotelData>>& hotels) {
    // Collected by kind across all hotels, so the second hotel's stations come before the first
    // hotel's ingredients.
    std::vector<ItemState> stations, ingredients, rooms, tips;
    for (const auto& hotel : hotels) {
        if (!hotel) continue;
        for (const auto& m : hotel->machines) if (m) stations.emplace_back(m->id, m->level);
        for (const auto& i : hotel->ingredients) if (i) ingredients.emplace_back(i->id, i->level);
        for (const auto& r : hotel->rooms) if (r) rooms.emplace_back(r->id, 1);
        if (hotel->tipData) tips.emplace_back(hotel->tipData->id, 1);
    }
    std::vector<ItemState> all = std::move(stations);
    for (auto* list : {&ingredients, &rooms, &tips}) all.insert(all.end(), list->begin(), list->end());
    return all;
}

namespace {

// The limit is the hotel's level count when known, 0 past the last hotel, and otherwise int's
// maximum; a hotelCount of 0 switches off the test for extra hotels. With 2 hotels of 40 levels,
// {40, 12, 0} passes, while {40, 12, 1} throws, naming hotel 3, which has none. A negative count
// throws in each case.
void checkProgress(const std::vector<int>& done, const SaveTables& tables) {
    for (size_t h = 0; h < done.size(); ++h) {
        // An entry past the hotels is kept only while it counts nothing.
        const bool hotel = tables.hotelCount == 0 || h < tables.hotelCount;
        const bool known = hotel && h < tables.hotelLevels.size();
        const int most = !hotel ? 0 : known ? tables.hotelLevels[h] : std::numeric_limits<int>::max();
        if (done[h] >= 0 && done[h] <= most) continue;
        throw std::runtime_error("levelsDoneByHotel counts " + std::to_string(done[h]) + " levels of hotel " +
                                 std::to_string(h + 1) + ", which has " +
                                 (hotel ? known ? std::to_string(most) : std::string("more") : std::string("none")));
    }
}

constexpr int kMostHearts = 5;

// Holds `field` within [low, high], the bounds the game's setters keep it in; names what was held.
void holdWithin(int& field, int low, int high, const char* name, std::string& held) {
    if (field >= low && field <= high) return;
    // Noted before the clamp, so the log shows the value found: heart 9 and coin -4 give "heart 9,
    // coin -4" and become 5 and 0.
    held += std::string(held.empty() ? "" : ", ") + name + " " + std::to_string(field);
    field = std::clamp(field, low, high);
}

}  // namespace

// Braces and parentheses differ here: skins{0} is a list holding one 0, while levelsDoneByHotel(n,
// 0) holds n zeros. The gift-box table is normalised at once, so unreadable text becomes the empty
// table.
GameData::GameData(const SaveTables& tables, double now)
    : heart(kMostHearts),
      heartTimeStamp(now),
      firstDayTimeStamp(now),
      items(tables.items),
      giftBoxData(compact(giftBoxJson(tables.giftBoxJson))),
      skins{0},
      skinsMaleUnlock{0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
      skinsFemaleUnlock{0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
      levelsDoneByHotel(tables.hotelCount, 0) {
    // Stamps copied from the tables are cleared, so a new record starts with no upgrade running.
    for (auto& item : items) item.timeStamp = 0;
    boosts.reserve(tables.boostIds.size());
    for (int id : tables.boostIds) boosts.push_back(BoostState::fresh(id));
}

void GameData::UpdateGamedata(const SaveTables& tables) {
    // Runs before anything is changed, so a record that is refused by this check is left as it
    // was.
    checkProgress(levelsDoneByHotel, tables);
    // Counts no game writes (an edited file) are held within their bounds, so no sum on them wraps.
    constexpr int kMost = std::numeric_limits<int>::max();
    std::string held;
    holdWithin(heart, 0, kMostHearts, "heart", held);
    holdWithin(coin, 0, kMost, "coin", held);
    holdWithin(gem, 0, kMost, "gem", held);
    holdWithin(unlimitedHeartDuration, 0, kMost, "unlimitedHeartDuration", held);
    if (!held.empty()) engine::logWarning("GameData: the save record holds " + held + "; held within their bounds");
    mergeItems(items, tables.items);
    mergeBoosts(boosts, tables.boostIds);
    // Only grows the list: new hotels start at 0, and surplus entries, which the check allows only
    // at 0, stay.
    if (levelsDoneByHotel.size() < tables.hotelCount) levelsDoneByHotel.resize(tables.hotelCount, 0);
    // Skin 0 is owned in each record; one whose list lacks it, such as a record read without
    // "skins", gets it here.
    if (std::find(skins.begin(), skins.end(), 0) == skins.end()) skins.push_back(0);
}

// Gives the first match, or null for an unknown id. The pointer leads into the vector, so it must
// not be kept across anything that adds to or replaces the items.
ItemState* GameData::GetItem(int id) {
    auto it = std::find_if(items.begin(), items.end(), [id](const ItemState& i) { return i.id == id; });
    return it == items.end() ? nullptr : &*it;
}

// Shares the search of the other overload, which only reads; the cast lets nothing be modified,
// since the result is const again.
const ItemState* GameData::GetItem(int id) const { return const_cast<GameData*>(this)->GetItem(id); }

BoostState* GameData::GetBoost(int boostType) {
    auto it = std::find_if(boosts.begin(), boosts.end(), [boostType](const BoostState& b) { return b.id == boostType; });
    return it == boosts.end() ? nullptr : &*it;
}

const BoostState* GameData::GetBoost(int boostType) const { return const_cast<GameData*>(this)->GetBoost(boostType); }

int GameData::GetTotalLevel() const {
    std::int64_t total = 0;
    for (int n : levelsDoneByHotel) total += n;
    return engine::clampToInt(total);
}

std::string GameData::toJson() const {
    // The test for an empty compact text covers the first call, when an empty giftBoxData would
    // already equal the unset source. Once filled, the text is never empty, being at least {}.
    if (giftBoxText_.source != giftBoxData || giftBoxText_.compact.empty()) {
        giftBoxText_.compact = compact(giftBoxJson(giftBoxData));
        giftBoxText_.source = giftBoxData;
    }
    CompactWriter w(kTextReserve + giftBoxText_.compact.size() + items.size() * kItemReserve);
    w.open('{');
    w.field("heart", heart);
    w.field("unlimitedHeartDuration", unlimitedHeartDuration);
    w.field("coin", coin);
    w.field("gem", gem);
    w.field("lostCount", lostCount);
    w.field("heartTimeStamp", heartTimeStamp);
    w.field("unlimitedHeartTimeStamp", unlimitedHeartTimeStamp);
    w.field("firstDayTimeStamp", firstDayTimeStamp);
    auto& kept = listTexts_;
    // The lambda runs only when the list differs from its kept values. It names the member itself,
    // so that name must match the one fromJson reads.
    keptList(w, kept.boosts, boosts, [this](CompactWriter& p) { records(p, "boosts", boosts); });
    keptList(w, kept.items, items, [this](CompactWriter& p) { records(p, "items", items); });
    keptList(w, kept.tutorialsData, tutorialsData, [this](CompactWriter& p) { p.list("tutorialsData", tutorialsData); });
    keptList(w, kept.dayPlayed, dayPlayed, [this](CompactWriter& p) { p.list("dayPlayed", dayPlayed); });
    w.field("hasSubscribe", hasSubscribe);
    w.field("GamePlayedCount", GamePlayedCount);
    keptList(w, kept.eventProgresses, eventProgresses,
             [this](CompactWriter& p) { records(p, "eventProgresses", eventProgresses); });
    keptList(w, kept.missionProgresses, missionProgresses,
             [this](CompactWriter& p) { records(p, "missionProgresses", missionProgresses); });
    // Embedded as a JSON object, not as a quoted string, because fromJson accepts only an object
    // there.
    w.raw("giftBoxData", giftBoxText_.compact);
    keptList(w, kept.packsHaveBuy, packsHaveBuy, [this](CompactWriter& p) { p.list("packsHaveBuy", packsHaveBuy); });
    keptList(w, kept.progressSales, progressSales, [this](CompactWriter& p) { records(p, "progressSales", progressSales); });
    keptList(w, kept.skins, skins, [this](CompactWriter& p) { p.list("skins", skins); });
    keptList(w, kept.skinsMaleUnlock, skinsMaleUnlock, [this](CompactWriter& p) { p.list("skinsMaleUnlock", skinsMaleUnlock); });
    keptList(w, kept.skinsFemaleUnlock, skinsFemaleUnlock,
             [this](CompactWriter& p) { p.list("skinsFemaleUnlock", skinsFemaleUnlock); });
    w.field("haveUnlockInstantUpgrade", haveUnlockInstantUpgrade);
    keptList(w, kept.levelsDoneByHotel, levelsDoneByHotel,
             [this](CompactWriter& p) { p.list("levelsDoneByHotel", levelsDoneByHotel); });
    w.close('}');
    return w.take();
}

GameData GameData::fromJson(const std::string& text) {
    ojson o;
    try {
        o = ojson::parse(text);
    } catch (const ojson::exception& e) {
        // The library's exceptions do not derive from std::runtime_error, so they are converted to
        // give callers one type to catch.
        throw std::runtime_error(std::string("save record is not valid JSON: ") + e.what());
    }
    if (!o.is_object()) throw std::runtime_error("save record is not a JSON object");
    // Starts from an empty record, not a first-start one: a missing "heart" reads as 0, not 5.
    // Working on a local also means that a throw halfway leaves the caller's record alone.
    GameData d;
    readField(o, "heart", d.heart, readInt);
    readField(o, "unlimitedHeartDuration", d.unlimitedHeartDuration, readInt);
    readField(o, "coin", d.coin, readInt);
    readField(o, "gem", d.gem, readInt);
    readField(o, "lostCount", d.lostCount, readInt);
    readField(o, "heartTimeStamp", d.heartTimeStamp, readDouble);
    readField(o, "unlimitedHeartTimeStamp", d.unlimitedHeartTimeStamp, readDouble);
    readField(o, "firstDayTimeStamp", d.firstDayTimeStamp, readDouble);
    readList(o, "boosts", d.boosts, readBoost);
    readList(o, "items", d.items, readItem);
    readList(o, "tutorialsData", d.tutorialsData, readInt);
    readList(o, "dayPlayed", d.dayPlayed, readInt);
    readField(o, "hasSubscribe", d.hasSubscribe, readBool);
    readField(o, "GamePlayedCount", d.GamePlayedCount, readInt);
    readList(o, "eventProgresses", d.eventProgresses, readEvent);
    readList(o, "missionProgresses", d.missionProgresses, readMission);
    // Stricter than giftBoxJson: a value of another type throws here instead of turning into the
    // empty table, while a missing one keeps kEmptyGiftBoxes.
    if (auto* g = member(o, "giftBoxData")) d.giftBoxData = compact(requireObject(*g, "giftBoxData"));
    readList(o, "packsHaveBuy", d.packsHaveBuy, readString);
    readList(o, "progressSales", d.progressSales, readSale);
    readList(o, "skins", d.skins, readInt);
    readList(o, "skinsMaleUnlock", d.skinsMaleUnlock, readInt);
    readList(o, "skinsFemaleUnlock", d.skinsFemaleUnlock, readInt);
    readField(o, "haveUnlockInstantUpgrade", d.haveUnlockInstantUpgrade, readBool);
    readList(o, "levelsDoneByHotel", d.levelsDoneByHotel, readInt);
    // Nothing has been compared with the tables yet; that is UpdateGamedata's part. The kept texts
    // are still unset, so the first toJson writes each list anew.
    return d;
}

}  // namespace game
