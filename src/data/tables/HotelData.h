#pragma once
#include <memory>
#include <string>
#include <vector>

namespace game {

// Common part of every upgradable item of a hotel.
struct ItemData {
    virtual ~ItemData() = default;
    int hotelId = 0;  // set on loading to the owning hotel's id
    int id = 0;
    int level = 1;
    int unlock = 1;
    std::string name;
    std::vector<int> upgradePrices;
    std::vector<int> upgradeGem = std::vector<int>(5, 0);
    std::vector<int> upgradeDuration;
};

// A station.
struct MachineData : ItemData {
    std::vector<float> workTimes;
    std::vector<int> count;
    std::vector<float> activeTimes = std::vector<float>(5, 0.0f);
};

// A guest room.
struct RoomData : ItemData {
    std::vector<int> ordersWaitTime;
};

// An ingredient or product.
struct IngredientData : ItemData {
    std::vector<int> golds;
};

// The hotel's tip table.
struct TipData : ItemData {
    std::vector<int> greenTips;
    std::vector<int> yellowTips;
};

// One entry of a hotel's upgrade recommendations.
struct UpgradeRecommend {
    int level = 0;
    int itemId = 0;
    int itemLevel = 0;
};

// One hotel's table. Items are shared with the controller's flat lists.
struct HotelData {
    int id = 0;
    int requirement = 10;
    std::string hotelName;
    std::string sceneName;
    std::string upgradeRecommends;
    std::vector<std::shared_ptr<RoomData>> rooms;
    std::vector<std::shared_ptr<IngredientData>> ingredients;
    std::vector<std::shared_ptr<MachineData>> machines;
    std::shared_ptr<TipData> tipData = std::make_shared<TipData>();

    // Parses a hotel text; throws std::runtime_error with the reason when it is not a hotel record.
    static std::shared_ptr<HotelData> Parse(const std::string& text);
    // The entries of `upgradeRecommends`; throws std::invalid_argument on an entry that is not three integers.
    std::vector<UpgradeRecommend> Recommends() const;
    // Sets hotelId of every item to this hotel's id.
    void AssignHotelId();
};

// Per-level value of an item array: element level - 1, or `fallback` outside the array.
template <class T>
T ValueAtLevel(const std::vector<T>& values, int level, T fallback = T{}) {
    if (level < 1 || static_cast<size_t>(level) > values.size()) return fallback;
    return values[static_cast<size_t>(level - 1)];
}

}  // namespace game
