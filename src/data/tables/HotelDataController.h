#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/tables/HotelData.h"
#include "engine/Singleton.h"

namespace game {

// Owns the hotel tables and the flat lists of their items.
class HotelDataController : public engine::Singleton<HotelDataController> {
public:
    static constexpr const char* kFolder = "HotelsData";
    static constexpr const char* kBonusKeyPrefix = "TimeStartCountDownBonus_Map_";
    // The saved level of an owned item, nullopt when the player does not own it.
    using SavedLevel = std::function<std::optional<int>(int itemId)>;

    std::vector<std::shared_ptr<HotelData>> hotelsData;
    std::vector<std::shared_ptr<RoomData>> roomsData;
    std::vector<std::shared_ptr<IngredientData>> ingredientsData;
    std::vector<std::shared_ptr<MachineData>> machinesData;
    std::vector<std::shared_ptr<TipData>> tipsData;  // scene-data entries first, then one per hotel
    float coinBonus = 400;
    double timeCountDownGetCoin = 14400;

    // Reads every hotel text: through the remote-configuration getter when that service is
    // registered, else the built-in asset. A text that does not parse is logged and skipped
    // (a remote one falls back to its built-in asset first).
    void LoadHotels();
    // Replaces the tables by these texts (in order); the same rules as LoadHotels.
    void LoadHotelTexts(const std::vector<std::pair<std::string, std::optional<std::string>>>& namedTexts);

    HotelData* GetHotelDataById(int chapter) const;
    ItemData* GetItemDataById(int id) const;
    RoomData* GetRoomDataById(int id) const;
    IngredientData* GetIngredientById(int id) const;
    MachineData* GetMachineDataById(int id) const;
    TipData* GetTipDataByHotelId(int id) const;
    std::vector<ItemData*> GetAllItem() const;

    // [item id, item level] of the first recommendation for exactly this level whose item the
    // player owns below the recommended level; nullopt when none. Throws std::invalid_argument
    // on a malformed recommendation.
    std::optional<std::array<int, 2>> GetUpgradeProgress(int chapter, int level, const SavedLevel& saved) const;
    std::optional<std::array<int, 2>> GetUpgradeProgress(int chapter, int level, const std::vector<ItemState>& items) const;
    int GetItemRecommendLevel(int id, int chapter, int level) const;
    // The recommendations of a hotel (of its last data when several share the id), parsed once
    // for many items; empty when none. Throws std::invalid_argument on a malformed one.
    std::vector<UpgradeRecommend> RecommendsOf(int chapter) const;
    // An item's recommended level up to a level among parsed recommendations, at least 1.
    static int RecommendLevel(const std::vector<UpgradeRecommend>& recommends, int id, int level);

    double getTimeStartCountDownBonus(int chapter) const;
    void SetTimeStartCountDownBonus(int chapter, double timeStam);
    double getTimeCountDown(int chapter) const;
    double getTimeCountDown(int chapter, double now) const;

    // The item list a new save starts with: every item at its table level, in GetAllItem order.
    std::vector<ItemState> StartingItems() const;

protected:
    void onRegistered() override;

private:
    void rebuildLists();
    HotelData* lastHotelWithId(int chapter) const;
    std::vector<std::shared_ptr<TipData>> sceneTips_;
};

}  // namespace game
