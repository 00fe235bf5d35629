/*
 * Picks at most one upgrade to buy before the coming level, without buying it. ChooseUpgrade
 * filters the items of the level's hotel and in the same pass tracks the cheapest one left and the
 * cheapest recommended one. The policy decides between the two at the end.
 */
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

// Calls fn with each item of the hotel: its rooms, machines, ingredients and tip, in that order.
template <class Fn>
void forEachItem(const game::HotelData& hotel, Fn&& fn) {
    for (const auto& room : hotel.rooms) fn(room.get());
    for (const auto& machine : hotel.machines) fn(machine.get());
    for (const auto& ingredient : hotel.ingredients) fn(ingredient.get());
    // The tip may be null, as may the other entries; the callback has to skip those.
    fn(hotel.tipData.get());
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
    forEachItem(*hotel, [&](const game::ItemData* item) {
        if (!item || item->unlock > coming.id) return;
        const auto* state = data->gameData().GetItem(item->id);
        if (!state) return;
        const auto level = static_cast<size_t>(state->level);
        // The current level indexes the price of the next one: with three prices, levels 0 to 2
        // can be upgraded and level 3 is the top.
        if (level >= item->upgradePrices.size()) return;
        const int price = item->upgradePrices[level];
        // The gem list may be shorter than the coin list; a level it does not reach costs no gems.
        const int gemPrice = level < item->upgradeGem.size() ? item->upgradeGem[level] : 0;
        if (price > coins || gemPrice > gems || game::UpgradeDelivery::IsPending(item->id)) return;
        const UpgradeChoice choice{item->id, price, gemPrice};
        // The strict comparison keeps the earlier item on equal coin prices. Gems limit what is
        // affordable but do not rank the choices.
        if (!cheapest || price < cheapest->coins) cheapest = choice;
        if (!recommends) recommends = hotels->RecommendsOf(coming.chapter);
        const bool wanted = state->level < game::HotelDataController::RecommendLevel(*recommends, item->id, coming.id);
        if (wanted && (!recommended || price < recommended->coins)) recommended = choice;
    });
    if (policy == UpgradePolicy::Recommended && recommended) return recommended;
    // Also reached under Recommended when no affordable item is below its recommended level; empty
    // if nothing passed the filters.
    return cheapest;
}

}  // namespace app
