/*
 * Turns the JSON text of one hotel into a HotelData record and decodes its packed recommendation
 * string on demand. Parse fills the hotel's own fields, then passes each item list through one
 * shared reader that takes a small lambda for the fields particular to that kind of item. Items
 * come out without their owner's id, so AssignHotelId has to run after Parse before hotelId is
 * used.
 */
#include "data/tables/HotelData.h"

#include <charconv>
#include <stdexcept>

#include "data/tables/TableJson.h"

namespace game {
namespace {

using nlohmann::json;
using tablejson::Read;

void readItem(const json& j, ItemData& item) {
    Read(j, "id", item.id);
    Read(j, "level", item.level);
    Read(j, "unlock", item.unlock);
    Read(j, "name", item.name);
    Read(j, "upgradePrices", item.upgradePrices);
    Read(j, "upgradeGem", item.upgradeGem);
    Read(j, "upgradeDuration", item.upgradeDuration);
}

// Builds one list in the order of the JSON array: the common fields first, then `fill` for those
// only T has. An element that is not acceptable throws out of the whole hotel, so no half-read
// list is returned.
template <class T, class Fill>
std::vector<std::shared_ptr<T>> readList(const json& hotel, const char* key, Fill fill) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& element : tablejson::Array(hotel, key)) {
        auto item = std::make_shared<T>();
        const json& j = tablejson::Object(element, key);
        readItem(j, *item);
        fill(j, *item);
        out.push_back(std::move(item));
    }
    return out;
}

int parseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" would pass as 12 without the
    // check on `end`. Blanks and a leading plus sign are refused too.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("not an integer: \"" + std::string(text) + "\"");
    return value;
}

// The parts are views into `text`, so they must not outlive it. Empty parts are kept: "3--4" gives
// three parts, and an empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::shared_ptr<HotelData> HotelData::Parse(const std::string& text) {
    json j = tablejson::ParseObject(text, "hotel text");
    auto hotel = std::make_shared<HotelData>();
    Read(j, "id", hotel->id);
    Read(j, "requirement", hotel->requirement);
    Read(j, "hotelName", hotel->hotelName);
    Read(j, "sceneName", hotel->sceneName);
    Read(j, "upgradeRecommends", hotel->upgradeRecommends);
    hotel->rooms = readList<RoomData>(j, "rooms", [](const json& e, RoomData& r) { Read(e, "ordersWaitTime", r.ordersWaitTime); });
    hotel->ingredients = readList<IngredientData>(j, "ingredients", [](const json& e, IngredientData& i) { Read(e, "golds", i.golds); });
    hotel->machines = readList<MachineData>(j, "machines", [](const json& e, MachineData& m) {
        Read(e, "workTimes", m.workTimes);
        Read(e, "count", m.count);
        Read(e, "activeTimes", m.activeTimes);
    });
    auto tip = j.find("tipData");
    // An absent or null member leaves the default TipData made with the hotel, so the pointer
    // stays usable after parsing.
    if (tip != j.end() && !tip->is_null()) {
        if (!tip->is_object()) throw std::runtime_error("member \"tipData\" is not an object");
        readItem(*tip, *hotel->tipData);
        Read(*tip, "greenTips", hotel->tipData->greenTips);
        Read(*tip, "yellowTips", hotel->tipData->yellowTips);
    }
    return hotel;
}

std::vector<UpgradeRecommend> HotelData::Recommends() const {
    std::vector<UpgradeRecommend> out;
    // Without this check split would return one empty entry, which fails the three-part test below
    // and throws.
    if (upgradeRecommends.empty()) return out;
    // "3_12_2-4_15_3" becomes {3, 12, 2} and {4, 15, 3}, each read as level, item id and item
    // level. A trailing '-' adds an empty entry and so throws.
    for (auto entry : split(upgradeRecommends, '-')) {
        auto parts = split(entry, '_');
        if (parts.size() != 3) throw std::invalid_argument("recommendation \"" + std::string(entry) + "\" is not three integers");
        out.push_back({parseInt(parts[0]), parseInt(parts[1]), parseInt(parts[2])});
    }
    return out;
}

void HotelData::AssignHotelId() {
    for (auto& r : rooms) r->hotelId = id;
    for (auto& i : ingredients) i->hotelId = id;
    for (auto& m : machines) m->hotelId = id;
    if (tipData) tipData->hotelId = id;
}

}  // namespace game
