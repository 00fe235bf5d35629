#include "data/GameData.h"

#include "data/HotelData.h"
#include "engine/JsonNumber.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace game {

using ojson = nlohmann::ordered_json;

namespace {

// ---- reading ----

[[noreturn]] void badMember(const std::string& name, const char* expected) {
    throw std::runtime_error("save record member \"" + name + "\" is not " + expected);
}

int readInt(const ojson& v, const std::string& name) {
    if (!v.is_number()) badMember(name, "a number");
    if (auto x = engine::JsonNumber::tryGet<int>(v)) return *x;
    badMember(name, "a 32-bit integer");
}

double readDouble(const ojson& v, const std::string& name) {
    if (!v.is_number()) badMember(name, "a number");
    return v.get<double>();
}

float readFloat(const ojson& v, const std::string& name) {
    if (!v.is_number()) badMember(name, "a number");
    // Infinite values never come from a parsed text; they read as they did before.
    if (auto x = engine::JsonNumber::tryGet<float>(v)) return *x;
    double d = v.get<double>();
    if (std::isinf(d)) return static_cast<float>(d);
    badMember(name, "a single-precision number");
}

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
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

template <class T, class F>
void readField(const ojson& obj, const std::string& name, T& field, F read) {
    if (auto* v = member(obj, name)) field = read(*v, name);
}

template <class T, class F>
void readList(const ojson& obj, const std::string& name, std::vector<T>& field, F readElement) {
    auto* v = member(obj, name);
    if (!v) return;
    if (!v->is_array()) badMember(name, "a list");
    field.clear();
    field.reserve(v->size());
    for (const auto& e : *v) field.push_back(readElement(e, name));
}

const ojson& requireObject(const ojson& v, const std::string& name) {
    if (!v.is_object()) badMember(name, "a record");
    return v;
}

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
    readField(o, "lifeTime", e.lifeTime, readInt);
    readField(o, "firstSpawn", e.firstSpawn, readDouble);
    readField(o, "isDone", e.isDone, readBool);
    return e;
}

MissionProgress readMission(const ojson& v, const std::string& name) {
    const auto& o = requireObject(v, name);
    MissionProgress m;
    readField(o, "id", m.id, readInt);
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

ojson intList(const std::vector<int>& v) { return ojson(v); }

ojson toJson(const BoostState& b) {
    ojson o = ojson::object();
    o["id"] = b.id;
    o["quantity"] = b.quantity;
    o["firstTime"] = b.firstTime;
    return o;
}

ojson toJson(const ItemState& i) {
    ojson o = ojson::object();
    o["id"] = i.id;
    o["level"] = i.level;
    o["timeStamp"] = i.timeStamp;
    return o;
}

ojson toJson(const EventProgress& e) {
    ojson o = ojson::object();
    o["id"] = e.id;
    o["progress"] = e.progress;
    o["milestone"] = e.milestone;
    o["rewardProgress"] = intList(e.rewardProgress);
    o["lifeTime"] = e.lifeTime;
    o["firstSpawn"] = e.firstSpawn;
    o["isDone"] = e.isDone;
    return o;
}

ojson toJson(const MissionProgress& m) {
    ojson o = ojson::object();
    o["id"] = m.id;
    o["type"] = static_cast<int>(m.type);
    o["progress"] = m.progress;
    o["time"] = m.time;
    o["isDone"] = m.isDone;
    return o;
}

ojson toJson(const ProgressSale& s) {
    ojson o = ojson::object();
    o["iapType"] = s.iapType;
    o["hotel"] = s.hotel;
    o["timeStamp"] = s.timeStamp;
    o["packs"] = intList(s.packs);
    return o;
}

template <class T>
ojson listJson(const std::vector<T>& v) {
    ojson a = ojson::array();
    for (const auto& e : v) a.push_back(toJson(e));
    return a;
}

// The gift-box copy as a JSON object; anything unreadable becomes the empty table.
ojson giftBoxJson(const std::string& text) {
    auto v = ojson::parse(text, nullptr, false);
    if (v.is_discarded() || !v.is_object()) return ojson::parse(GameData::kEmptyGiftBoxes);
    return v;
}

std::string compact(const ojson& v) { return v.dump(-1, ' ', false, ojson::error_handler_t::replace); }

// ---- merge ----

void mergeItems(std::vector<ItemState>& saved, const std::vector<ItemState>& table) {
    std::vector<ItemState> merged;
    merged.reserve(table.size());
    for (const auto& entry : table) {
        ItemState chosen(entry.id, entry.level);
        for (const auto& s : saved)
            if (s.id == entry.id && s.level >= entry.level) chosen = s;
        merged.push_back(chosen);
    }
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
    for (int id : table) {
        bool present = std::any_of(saved.begin(), saved.end(), [id](const BoostState& b) { return b.id == id; });
        if (!present) saved.push_back(BoostState::fresh(id));
    }
}

}  // namespace

std::vector<ItemState> SaveTables::ItemsOf(const std::vector<std::shared_ptr<HotelData>>& hotels) {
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

GameData::GameData(const SaveTables& tables, double now)
    : heart(5),
      heartTimeStamp(now),
      firstDayTimeStamp(now),
      items(tables.items),
      giftBoxData(compact(giftBoxJson(tables.giftBoxJson))),
      skins{0},
      skinsMaleUnlock{0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
      skinsFemaleUnlock{0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
      levelsDoneByHotel(tables.hotelCount, 0) {
    for (auto& item : items) item.timeStamp = 0;
    boosts.reserve(tables.boostIds.size());
    for (int id : tables.boostIds) boosts.push_back(BoostState::fresh(id));
}

void GameData::UpdateGamedata(const SaveTables& tables) {
    mergeItems(items, tables.items);
    mergeBoosts(boosts, tables.boostIds);
    if (levelsDoneByHotel.size() < tables.hotelCount) levelsDoneByHotel.resize(tables.hotelCount, 0);
    if (std::find(skins.begin(), skins.end(), 0) == skins.end()) skins.push_back(0);
}

ItemState* GameData::GetItem(int id) {
    auto it = std::find_if(items.begin(), items.end(), [id](const ItemState& i) { return i.id == id; });
    return it == items.end() ? nullptr : &*it;
}

const ItemState* GameData::GetItem(int id) const { return const_cast<GameData*>(this)->GetItem(id); }

BoostState* GameData::GetBoost(int boostType) {
    auto it = std::find_if(boosts.begin(), boosts.end(), [boostType](const BoostState& b) { return b.id == boostType; });
    return it == boosts.end() ? nullptr : &*it;
}

const BoostState* GameData::GetBoost(int boostType) const { return const_cast<GameData*>(this)->GetBoost(boostType); }

int GameData::GetTotalLevel() const {
    int total = 0;
    for (int n : levelsDoneByHotel) total += n;
    return total;
}

std::string GameData::toJson() const {
    ojson o = ojson::object();
    o["heart"] = heart;
    o["unlimitedHeartDuration"] = unlimitedHeartDuration;
    o["coin"] = coin;
    o["gem"] = gem;
    o["lostCount"] = lostCount;
    o["heartTimeStamp"] = heartTimeStamp;
    o["unlimitedHeartTimeStamp"] = unlimitedHeartTimeStamp;
    o["firstDayTimeStamp"] = firstDayTimeStamp;
    o["boosts"] = listJson(boosts);
    o["items"] = listJson(items);
    o["tutorialsData"] = intList(tutorialsData);
    o["dayPlayed"] = intList(dayPlayed);
    o["hasSubscribe"] = hasSubscribe;
    o["GamePlayedCount"] = GamePlayedCount;
    o["eventProgresses"] = listJson(eventProgresses);
    o["missionProgresses"] = listJson(missionProgresses);
    o["giftBoxData"] = giftBoxJson(giftBoxData);
    o["packsHaveBuy"] = ojson(packsHaveBuy);
    o["progressSales"] = listJson(progressSales);
    o["skins"] = intList(skins);
    o["skinsMaleUnlock"] = intList(skinsMaleUnlock);
    o["skinsFemaleUnlock"] = intList(skinsFemaleUnlock);
    o["haveUnlockInstantUpgrade"] = haveUnlockInstantUpgrade;
    o["levelsDoneByHotel"] = intList(levelsDoneByHotel);
    return compact(o);
}

GameData GameData::fromJson(const std::string& text) {
    ojson o;
    try {
        o = ojson::parse(text);
    } catch (const ojson::exception& e) {
        throw std::runtime_error(std::string("save record is not valid JSON: ") + e.what());
    }
    if (!o.is_object()) throw std::runtime_error("save record is not a JSON object");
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
    if (auto* g = member(o, "giftBoxData")) d.giftBoxData = compact(requireObject(*g, "giftBoxData"));
    readList(o, "packsHaveBuy", d.packsHaveBuy, readString);
    readList(o, "progressSales", d.progressSales, readSale);
    readList(o, "skins", d.skins, readInt);
    readList(o, "skinsMaleUnlock", d.skinsMaleUnlock, readInt);
    readList(o, "skinsFemaleUnlock", d.skinsFemaleUnlock, readInt);
    readField(o, "haveUnlockInstantUpgrade", d.haveUnlockInstantUpgrade, readBool);
    readList(o, "levelsDoneByHotel", d.levelsDoneByHotel, readInt);
    return d;
}

}  // namespace game
