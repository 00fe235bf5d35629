/*
 * Loads the hotel texts, parses them into hotels and flattens their rooms, ingredients, machines
 * and tips into lists that the id lookups search. Loading starts on registration: LoadHotels
 * gathers the named texts, LoadHotelTexts parses them, and rebuildLists derives the flat lists,
 * which go stale if hotelsData changes without it. Upgrade advice reads the hotels themselves,
 * while the coin-bonus countdown works from a stamp kept in Prefs per chapter. Lookups return raw
 * pointers to objects the lists own, so callers must not delete them.
 */
#include "data/HotelDataController.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>

#include "data/TableSource.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "services/FirebaseServiceController.h"

namespace game {
namespace {

// The first match in list order wins and null entries are skipped, so a hotel without a tip does
// no harm here.
template <class T>
T* findById(const std::vector<std::shared_ptr<T>>& list, int id) {
    for (const auto& item : list)
        if (item && item->id == id) return item.get();
    return nullptr;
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
    // An empty folder is logged but still passed on, which leaves every hotel list empty.
    if (texts.empty()) engine::logError(std::string("HotelDataController: no hotel text under \"") + kFolder + "\"");
    LoadHotelTexts(texts);
}

void HotelDataController::LoadHotelTexts(const std::vector<std::pair<std::string, std::optional<std::string>>>& namedTexts) {
    hotelsData.clear();
    for (const auto& [name, text] : namedTexts) {
        std::shared_ptr<HotelData> hotel;
        TableSource::ParseWithFallback("HotelDataController: hotel \"" + name + "\"", text, std::string(kFolder) + "/" + name,
                                       [&hotel](const std::string& t) { hotel = HotelData::Parse(t); });
        // The pointer stays null unless a parse succeeded, so one unreadable hotel is left out and
        // the others still load.
        if (hotel) hotelsData.push_back(std::move(hotel));
    }
    rebuildLists();
}

void HotelDataController::rebuildLists() {
    roomsData.clear();
    ingredientsData.clear();
    machinesData.clear();
    // Scene tips go in ahead of the hotels' tips, so a scene tip wins a lookup when both use the
    // same id.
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

// Differs from GetHotelDataById only when two hotels share an id: that one returns the first, this
// one the last. The upgrade advice uses this one.
HotelData* HotelDataController::lastHotelWithId(int chapter) const {
    HotelData* found = nullptr;
    for (const auto& hotel : hotelsData)
        if (hotel->id == chapter) found = hotel.get();
    return found;
}

// The search order settles ids shared between kinds: room, then ingredient, then machine, then
// tip.
ItemData* HotelDataController::GetItemDataById(int id) const {
    if (auto* r = findById(roomsData, id)) return r;
    if (auto* i = findById(ingredientsData, id)) return i;
    if (auto* m = findById(machinesData, id)) return m;
    return findById(tipsData, id);
}

RoomData* HotelDataController::GetRoomDataById(int id) const { return findById(roomsData, id); }
IngredientData* HotelDataController::GetIngredientById(int id) const { return findById(ingredientsData, id); }
MachineData* HotelDataController::GetMachineDataById(int id) const { return findById(machinesData, id); }

// The id is the hotel's, not the tip's. Null means either no such hotel or a hotel without a tip.
TipData* HotelDataController::GetTipDataByHotelId(int id) const {
    auto* hotel = GetHotelDataById(id);
    return hotel ? hotel->tipData.get() : nullptr;
}

std::vector<ItemData*> HotelDataController::GetAllItem() const {
    std::vector<ItemData*> all;
    for (const auto& r : roomsData) all.push_back(r.get());
    for (const auto& i : ingredientsData) all.push_back(i.get());
    for (const auto& m : machinesData) all.push_back(m.get());
    for (const auto& t : tipsData) all.push_back(t.get());
    return all;
}

// Finds the first recommendation for exactly this level that the player has not reached, as {item
// id, recommended item level}. With an entry asking for item 101 at level 3, a saved level of 2
// gives {101, 3}, while a saved level of 3 moves on to the next entry. Items without a saved level
// are passed over.
std::optional<std::array<int, 2>> HotelDataController::GetUpgradeProgress(int chapter, int level, const SavedLevel& saved) const {
    auto* hotel = lastHotelWithId(chapter);
    if (!hotel || hotel->upgradeRecommends.empty()) return std::nullopt;
    for (const auto& entry : hotel->Recommends()) {
        if (entry.level != level) continue;
        auto owned = saved ? saved(entry.itemId) : std::nullopt;
        if (owned && *owned < entry.itemLevel) return std::array<int, 2>{entry.itemId, entry.itemLevel};
    }
    return std::nullopt;
}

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

// Takes the highest item level recommended up to and including the given level, and never less
// than 1. If item 101 has entries 2 at level 2 and 4 at level 5, the answer is 1 at level 1, 2 at
// level 4 and 4 at level 5.
int HotelDataController::RecommendLevel(const std::vector<UpgradeRecommend>& recommends, int id, int level) {
    int best = 1;
    for (const auto& entry : recommends)
        if (entry.level <= level && entry.itemId == id) best = std::max(best, entry.itemLevel);
    return best;
}

double HotelDataController::getTimeStartCountDownBonus(int chapter) const {
    std::string text = engine::Prefs::get().getString(kBonusKeyPrefix + std::to_string(chapter), "0");
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        // A damaged stamp reads as 0, the same as one that was never stored.
        engine::logWarning("HotelDataController: unreadable coin-bonus stamp \"" + text + "\" for hotel " + std::to_string(chapter));
        return 0;
    }
}

void HotelDataController::SetTimeStartCountDownBonus(int chapter, double timeStam) {
    char buffer[64];
    // Without a format, to_chars writes the shortest text that reads back as the same double, so
    // the stamp loses no precision and fits well inside the buffer.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, timeStam);
    (void)ec;
    engine::Prefs::get().setString(kBonusKeyPrefix + std::to_string(chapter), std::string(buffer, end));
}

double HotelDataController::getTimeCountDown(int chapter) const { return getTimeCountDown(chapter, TableNow()); }

// Goes negative once the wait has passed, since nothing clamps it. If the full wait were 3600, a
// stamp of 1000 would leave 3000 at time 1600 and -400 at time 5000.
double HotelDataController::getTimeCountDown(int chapter, double now) const {
    return timeCountDownGetCoin - (now - getTimeStartCountDownBonus(chapter));
}

std::vector<ItemState> HotelDataController::StartingItems() const {
    std::vector<ItemState> items;
    for (auto* item : GetAllItem()) items.emplace_back(item->id, item->level);
    return items;
}

}  // namespace game
