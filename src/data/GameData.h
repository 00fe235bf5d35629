#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct HotelData;

// Stock of one booster.
struct BoostState {
    int id = 0;
    int quantity = 0;
    bool firstTime = false;

    BoostState() = default;
    BoostState(int id, int quantity, bool firstTime) : id(id), quantity(quantity), firstTime(firstTime) {}
    static BoostState fresh(int id) { return BoostState(id, 3, true); }
    bool operator==(const BoostState&) const = default;
};

// Level and running upgrade of one upgradable item.
struct ItemState {
    int id = 0;
    int level = 0;
    double timeStamp = 0;

    ItemState() = default;
    ItemState(int id, int level) : id(id), level(level) {}
    ItemState(int id, int level, double stamp) : id(id), level(level), timeStamp(stamp) {}
    bool operator==(const ItemState&) const = default;
};

// Progress of one timed event.
struct EventProgress {
    int id = 0;
    int progress = 0;
    int milestone = 0;
    std::vector<int> rewardProgress;
    int lifeTime = 0;  // seconds
    double firstSpawn = 0;
    bool isDone = false;

    EventProgress() = default;
    EventProgress(int id, int progress, int lifeTimeHours, double firstSpawn)
        : id(id), progress(progress), lifeTime(lifeTimeHours * 3600), firstSpawn(firstSpawn) {}
    bool operator==(const EventProgress&) const = default;
};

enum class MissionType : int32_t { Daily = 0 };

// One daily mission of the day's set.
struct MissionProgress {
    int id = 0;
    MissionType type = MissionType::Daily;
    int progress = 0;
    int time = 0;  // day of the year it was made
    bool isDone = false;

    MissionProgress() = default;
    MissionProgress(int id, MissionType type, int today) : id(id), type(type), time(today) {}
    MissionProgress(int id, int progress, MissionType type, int today)
        : id(id), type(type), progress(progress), time(today) {}
    bool operator==(const MissionProgress&) const = default;
};

// A running progress-gift offer.
struct ProgressSale {
    int iapType = 0;
    int hotel = 0;
    float timeStamp = 0;
    std::vector<int> packs;

    // The gift tier of each player class 0..6.
    static std::vector<int> TierTable() { return {1, 1, 1, 2, 3, 3, 4}; }
    // A gift for the hotel whose level 11 was just passed, made now for a player of that class.
    static ProgressSale Make(int hotel, int playerClass, double now) {
        ProgressSale s;
        s.packs = TierTable();
        const auto index = static_cast<size_t>(playerClass < 0 ? 0 : playerClass);
        s.iapType = (index < s.packs.size() ? s.packs[index] : s.packs.back()) - 1;
        s.hotel = hotel;
        s.timeStamp = static_cast<float>(now);
        return s;
    }
    bool operator==(const ProgressSale&) const = default;
};

// What a new record and the merge take from the current tables.
struct SaveTables {
    std::vector<ItemState> items;  // the item list of the tables, in record order
    std::vector<int> boostIds;     // the booster table, in table order
    size_t hotelCount = 0;
    std::vector<int> hotelLevels;  // the levels of hotel h at h - 1; empty when unknown
    std::string giftBoxJson;       // the gift-box table as a JSON object

    // The item list of these hotels: every station and every ingredient at its table level,
    // then every room and every tip table at level 1; stamps 0.
    static std::vector<ItemState> ItemsOf(const std::vector<std::shared_ptr<HotelData>>& hotels);
};

// A list member's text as a save last wrote it, with the values it was written from.
template <class T>
struct KeptListText {
    std::vector<T> values;
    std::string text;  // "name":[...]
    bool valid = false;
};

// The player's whole saved state.
class GameData {
public:
    static constexpr const char* kEmptyGiftBoxes = R"({"arrGiftBoxHotel":[]})";

    int heart = 0;
    int unlimitedHeartDuration = 0;
    int coin = 0;
    int gem = 0;
    int lostCount = 0;
    double heartTimeStamp = 0;
    double unlimitedHeartTimeStamp = 0;
    double firstDayTimeStamp = 0;
    std::vector<BoostState> boosts;
    std::vector<ItemState> items;
    std::vector<int> tutorialsData;
    std::vector<int> dayPlayed;
    bool hasSubscribe = false;
    int GamePlayedCount = 0;
    std::vector<EventProgress> eventProgresses;
    std::vector<MissionProgress> missionProgresses;
    std::string giftBoxData = kEmptyGiftBoxes;  // compact JSON object, kept as written
    std::vector<std::string> packsHaveBuy;
    std::vector<ProgressSale> progressSales;
    std::vector<int> skins;
    std::vector<int> skinsMaleUnlock;
    std::vector<int> skinsFemaleUnlock;
    bool haveUnlockInstantUpgrade = false;
    std::vector<int> levelsDoneByHotel;

    // An empty record, as the reader starts from.
    GameData() = default;
    // A new record for a first start; `now` is a time stamp (seconds since 2000-01-01 local).
    GameData(const SaveTables& tables, double now);

    // Brings a loaded record into line with the current tables; throws when its progress cannot
    // belong to them (more entries than hotels, a count below 0 or past its hotel's levels).
    void UpdateGamedata(const SaveTables& tables);

    ItemState* GetItem(int id);
    const ItemState* GetItem(int id) const;
    BoostState* GetBoost(int boostType);
    const BoostState* GetBoost(int boostType) const;
    // Levels passed in every hotel, summed in 64 bits and held to int's range.
    int GetTotalLevel() const;

    // Compact JSON with the members in record order.
    std::string toJson() const;
    // Reads a record; missing members keep their defaults, unknown ones are ignored.
    // Throws std::runtime_error when the text is not a JSON object of the record's shape.
    static GameData fromJson(const std::string& text);

    bool operator==(const GameData&) const = default;

private:
    // The gift-box text last written and its compact form, so a save parses it once per change.
    struct GiftBoxText {
        std::string source, compact;
        bool operator==(const GiftBoxText&) const { return true; }  // not part of the record
    };
    mutable GiftBoxText giftBoxText_;
    // The list members' texts, so a save writes again only the lists that changed since the last one.
    struct ListTexts {
        KeptListText<BoostState> boosts;
        KeptListText<ItemState> items;
        KeptListText<int> tutorialsData, dayPlayed, skins, skinsMaleUnlock, skinsFemaleUnlock, levelsDoneByHotel;
        KeptListText<EventProgress> eventProgresses;
        KeptListText<MissionProgress> missionProgresses;
        KeptListText<std::string> packsHaveBuy;
        KeptListText<ProgressSale> progressSales;
        bool operator==(const ListTexts&) const { return true; }  // not part of the record
    };
    mutable ListTexts listTexts_;
};

}  // namespace game
