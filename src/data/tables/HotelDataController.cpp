/*
 * Loads the hotel tables, flattens their items into lists by kind, and answers lookups, upgrade
 * recommendations and the coin-bonus countdown from them. Registration starts the load: texts are
 * gathered by name, parsed into hotelsData, and the flat lists are then rebuilt from that. The
 * lists share ownership of the items with the hotels, while the lookups hand out raw pointers into
 * them. The bonus stamps live in Prefs under one key per hotel and do not depend on the tables.
 */
#include "data/tables/HotelDataController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <string>

#include "data/tables/TableSource.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {
namespace {

// Linear search that returns the first match, so with duplicate ids the item of the earlier hotel
// wins. Null entries are skipped.
template <class T>
T* findById(const std::vector<std::shared_ptr<T>>& list, int id) {
    for (const auto& item : list)
        if (item && item->id == id) return item.get();
    return nullptr;
}

// to_chars writes the shortest text that reads back as the same double, whatever the locale, and
// getTimeStartCountDownBonus reads it with the matching from_chars. That form of a double fits
// easily in 64 characters.
void storeBonusStamp(int chapter, double stamp) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, stamp);
    (void)ec;
    const std::string key = HotelDataController::kBonusKeyPrefix + std::to_string(chapter);
    engine::Prefs::get().setString(key, std::string(buffer, end));
}

}  // namespace

void HotelDataController::onRegistered() { LoadHotels(); }

void HotelDataController::LoadHotels() {
    std::vector<std::pair<std::string, std::optional<std::string>>> texts;
    for (const auto& name : engine::Resources::get().listFolder(kFolder)) {
        auto text = TableSource::Fetch([&name] { return FirebaseServiceController::Instance().GetHotelData(name); },
                                       std::string(kFolder) + "/" + name);
        texts.emplace_back(name, std::move(text));
    }
    // An empty folder is only logged; the call below still runs and leaves the hotel list empty.
    if (texts.empty()) engine::logError(std::string("HotelDataController: no hotel text under \"") + kFolder + "\"");
    LoadHotelTexts(texts);
}

void HotelDataController::LoadHotelTexts(const std::vector<std::pair<std::string, std::optional<std::string>>>& namedTexts) {
    // Raw pointers from earlier lookups do not keep their items alive, so callers must fetch them
    // again after a reload.
    hotelsData.clear();
    for (const auto& [name, text] : namedTexts) {
        // Declared inside the loop so that a text that fails leaves it null and cannot bring in
        // the previous hotel. Parse throws before the assignment in the lambda takes place.
        std::shared_ptr<HotelData> hotel;
        TableSource::ParseWithFallback("HotelDataController: hotel \"" + name + "\"", text, std::string(kFolder) + "/" + name,
                                       [&hotel](const std::string& t) { hotel = HotelData::Parse(t); });
        if (hotel) hotelsData.push_back(std::move(hotel));
    }
    rebuildLists();
}

// Must run after every change of hotelsData, because the item lookups read only the flat lists. It
// starts from empty lists, so running it again adds no duplicates.
void HotelDataController::rebuildLists() {
    roomsData.clear();
    ingredientsData.clear();
    machinesData.clear();
    // Assigning, not appending, drops the tips of the previous load and puts the scene entries
    // ahead of the hotels' own.
    tipsData = sceneTips_;
    for (const auto& hotel : hotelsData) {
        hotel->AssignHotelId();
        roomsData.insert(roomsData.end(), hotel->rooms.begin(), hotel->rooms.end());
        ingredientsData.insert(ingredientsData.end(), hotel->ingredients.begin(), hotel->ingredients.end());
        machinesData.insert(machinesData.end(), hotel->machines.begin(), hotel->machines.end());
        tipsData.push_back(hotel->tipData);
    }
}

HotelData* HotelDataController::GetHotelDataById(int chapter) const {
    for (const auto& hotel : hotelsData)
        if (hotel->id == chapter) return hotel.get();
    return nullptr;
}

// Differs from GetHotelDataById only when several hotels share an id: this one takes the last,
// that one the first. Recommendations are read through this one.
HotelData* HotelDataController::lastHotelWithId(int chapter) const {
    HotelData* found = nullptr;
    for (const auto& hotel : hotelsData)
        if (hotel->id == chapter) found = hotel.get();
    return found;
}

// The search order decides when kinds share an id: a room hides an ingredient, which hides a
// machine, which hides a tip table.
ItemData* HotelDataController::GetItemDataById(int id) const {
    if (auto* r = findById(roomsData, id)) return r;
    if (auto* i = findById(ingredientsData, id)) return i;
    if (auto* m = findById(machinesData, id)) return m;
    return findById(tipsData, id);
}

RoomData* HotelDataController::GetRoomDataById(int id) const { return findById(roomsData, id); }
IngredientData* HotelDataController::GetIngredientById(int id) const { return findById(ingredientsData, id); }
MachineData* HotelDataController::GetMachineDataById(int id) const { return findById(machinesData, id); }

TipData* HotelDataController::GetTipDataByHotelId(int id) const {
    auto* hotel = GetHotelDataById(id);
    return hotel ? hotel->tipData.get() : nullptr;
}

// The order of kinds here is also the order of a new save's items, through StartingItems. The
// pointers are borrowed from the lists.
std::vector<ItemData*> HotelDataController::GetAllItem() const {
    std::vector<ItemData*> all;
    for (const auto& r : roomsData) all.push_back(r.get());
    for (const auto& i : ingredientsData) all.push_back(i.get());
    for (const auto& m : machinesData) all.push_back(m.get());
    for (const auto& t : tipsData) all.push_back(t.get());
    return all;
}

// With the entries {3, 12, 2} and {3, 15, 2}, level 3, item 12 saved at level 2 and item 15 at
// level 1, the first is already met and the result is {15, 2}. Entries for other levels are passed
// over, even lower ones left unmet.
std::optional<std::array<int, 2>> HotelDataController::GetUpgradeProgress(int chapter, int level, const SavedLevel& saved) const {
    auto* hotel = lastHotelWithId(chapter);
    if (!hotel || hotel->upgradeRecommends.empty()) return std::nullopt;
    for (const auto& entry : hotel->Recommends()) {
        if (entry.level != level) continue;
        // An item that is not owned gives nullopt and is skipped, not treated as level 0. An empty
        // `saved` function makes every item count as not owned.
        auto owned = saved ? saved(entry.itemId) : std::nullopt;
        if (owned && *owned < entry.itemLevel) return std::array<int, 2>{entry.itemId, entry.itemLevel};
    }
    return std::nullopt;
}

// Adapts a plain item list to the callback form; the first state with the id counts. The lambda
// may hold `items` by reference because it is used only during this call.
std::optional<std::array<int, 2>> HotelDataController::GetUpgradeProgress(int chapter, int level,
                                                                          const std::vector<ItemState>& items) const {
    return GetUpgradeProgress(chapter, level, [&items](int id) -> std::optional<int> {
        for (const auto& item : items)
            if (item.id == id) return item.level;
        return std::nullopt;
    });
}

int HotelDataController::GetItemRecommendLevel(int id, int chapter, int level) const {
    return RecommendLevel(RecommendsOf(chapter), id, level);
}

std::vector<UpgradeRecommend> HotelDataController::RecommendsOf(int chapter) const {
    auto* hotel = lastHotelWithId(chapter);
    return hotel ? hotel->Recommends() : std::vector<UpgradeRecommend>{};
}

// Takes the highest recommendation at or below the level, whatever the order of entries. With {2,
// 12, 2} and {5, 12, 3}, item 12 gives 2 at level 4, 3 at level 5, and 1 at level 1, where no
// entry applies yet.
int HotelDataController::RecommendLevel(const std::vector<UpgradeRecommend>& recommends, int id, int level) {
    int best = 1;
    for (const auto& entry : recommends)
        if (entry.level <= level && entry.itemId == id) best = std::max(best, entry.itemLevel);
    return best;
}

double HotelDataController::getTimeStartCountDownBonus(int chapter) const {
    const std::string key = kBonusKeyPrefix + std::to_string(chapter);
    const std::string text = engine::Prefs::get().getString(key, "0");
    double stamp = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    // The whole text must be one finite number. from_chars also accepts "inf" and "nan", which
    // would spoil the countdown arithmetic, hence the isfinite test.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(stamp)) {
        engine::logWarning("HotelDataController: unreadable coin-bonus stamp \"" + text + "\" for hotel " + std::to_string(chapter));
        engine::Prefs::get().deleteKey(key);  // dropped: it reads as its default "0" from now on
        return 0;
    }
    return stamp;
}

void HotelDataController::SetTimeStartCountDownBonus(int chapter, double timeStam) {
    storeBonusStamp(chapter, timeStam);
}

double HotelDataController::getTimeCountDown(int chapter) const { return getTimeCountDown(chapter, TableNow()); }

// Gives the wait left, zero or negative once it is over. With the default 14400, a stamp of 1000
// leaves 10400 at now = 5000 and -4600 at now = 20000.
double HotelDataController::getTimeCountDown(int chapter, double now) const {
    double stamp = getTimeStartCountDownBonus(chapter);
    // A bonus taken after now (a clock put back) counts as taken now: the wait is never longer than a full one.
    if (stamp > now) {
        stamp = now;
        // The corrected stamp is saved so that the wait runs down from this moment. Otherwise each
        // call would report a full wait until the clock caught up with the old stamp. This query
        // can therefore write to Prefs although it is const.
        storeBonusStamp(chapter, stamp);
    }
    return timeCountDownGetCoin - (now - stamp);
}

std::vector<ItemState> HotelDataController::StartingItems() const {
    std::vector<ItemState> items;
    for (auto* item : GetAllItem()) items.emplace_back(item->id, item->level);
    return items;
}

}  // namespace game
