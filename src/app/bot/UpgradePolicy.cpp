#include "app/bot/UpgradePolicy.h"

#include <optional>
#include <vector>

#include "data/DataController.h"
#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/UpgradeDelivery.h"

namespace app {

namespace {

std::vector<const game::ItemData*> itemsOf(const game::HotelData& hotel) {
    std::vector<const game::ItemData*> items;
    for (const auto& room : hotel.rooms) items.push_back(room.get());
    for (const auto& machine : hotel.machines) items.push_back(machine.get());
    for (const auto& ingredient : hotel.ingredients) items.push_back(ingredient.get());
    items.push_back(hotel.tipData.get());
    return items;
}

}  // namespace

std::optional<UpgradeChoice> ChooseUpgrade(UpgradePolicy policy, const game::LevelData& coming, int coins, int gems) {
    if (policy == UpgradePolicy::None) return std::nullopt;
    auto* hotels = game::HotelDataController::TryInstance();
    auto* data = game::DataController::TryInstance();
    auto* hotel = hotels ? hotels->GetHotelDataById(coming.chapter) : nullptr;
    if (!hotel || !data || !data->HasGameData()) return std::nullopt;
    std::optional<UpgradeChoice> cheapest, recommended;
    std::optional<std::vector<game::UpgradeRecommend>> recommends;  // parsed at the first item that asks
    for (const auto* item : itemsOf(*hotel)) {
        if (!item || item->unlock > coming.id) continue;
        const auto* state = data->gameData().GetItem(item->id);
        if (!state || game::UpgradeDelivery::IsPending(item->id)) continue;
        const auto level = static_cast<size_t>(state->level);
        if (level >= item->upgradePrices.size()) continue;
        const int price = item->upgradePrices[level];
        const int gemPrice = level < item->upgradeGem.size() ? item->upgradeGem[level] : 0;
        if (price > coins || gemPrice > gems) continue;
        const UpgradeChoice choice{item->id, price, gemPrice};
        if (!cheapest || price < cheapest->coins) cheapest = choice;
        if (!recommends) recommends = hotels->RecommendsOf(coming.chapter);
        const bool wanted = state->level < game::HotelDataController::RecommendLevel(*recommends, item->id, coming.id);
        if (wanted && (!recommended || price < recommended->coins)) recommended = choice;
    }
    if (policy == UpgradePolicy::Recommended && recommended) return recommended;
    return cheapest;
}

}  // namespace app
