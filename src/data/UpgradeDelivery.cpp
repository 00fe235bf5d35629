/*
 * Tracks upgrades that were paid for and arrive after a wait. A stamp on the item's saved state
 * marks one as pending, WaitLeft measures what remains, and Deliver raises the level and clears
 * the stamp. A separate flag per item in Prefs records what is still to be reported; delivery does
 * not touch it.
 */
#include "data/UpgradeDelivery.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/VipGate.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {
constexpr double kNoStamp = 1;  // stamps below this mean nothing is pending

const ItemData* tableItem(int itemId) {
    auto* hotels = HotelDataController::Required("UpgradeDelivery");
    return hotels ? hotels->GetItemDataById(itemId) : nullptr;
}
}  // namespace

std::string UpgradeDelivery::FlagKey(int itemId) { return std::to_string(itemId) + kFlagSuffix; }

bool UpgradeDelivery::Flag(int itemId) { return engine::Prefs::get().getInt(FlagKey(itemId), 0) == 1; }

void UpgradeDelivery::SetFlag(int itemId, bool pending) { engine::Prefs::get().setInt(FlagKey(itemId), pending ? 1 : 0); }

double UpgradeDelivery::WaitOf(const ItemData& item, int level) {
    // The current level indexes the waits, so a level outside the list has none.
    if (level < 0 || static_cast<size_t>(level) >= item.upgradeDuration.size()) return 0;
    return item.upgradeDuration[static_cast<size_t>(level)] * kSecondsPerMinute;
}

bool UpgradeDelivery::IsPending(int itemId) {
    auto* data = DataController::Required("UpgradeDelivery");
    if (!data || !data->HasGameData()) return false;
    const auto* state = data->gameData().GetItem(itemId);
    return state && state->timeStamp >= kNoStamp;
}

// Zero also covers items that are not pending, VIP members and items the table lacks, so zero
// alone does not prove that a delivery is due.
double UpgradeDelivery::WaitLeft(int itemId, double now) {
    if (!IsPending(itemId) || IsVipMember()) return 0;
    const auto* item = tableItem(itemId);
    auto& data = DataController::Instance();
    const auto* state = data.gameData().GetItem(itemId);
    if (!item) return 0;
    // Sent after now (a clock put back): counts as sent now, so the wait is never longer than a full one.
    if (state->timeStamp > now) {
        data.SetItemStamp(itemId, now);
        data.SaveData();
    }
    // With a wait of 300 seconds and a stamp of 1000, 200 remain at time 1100 and 0 from 1300 on.
    return std::max(0.0, WaitOf(*item, state->level) - (now - state->timeStamp));
}

// Does not check the wait; that is left to the caller.
bool UpgradeDelivery::Deliver(int itemId) {
    if (!IsPending(itemId)) return false;
    auto& data = DataController::Instance();
    const int level = data.gameData().GetItem(itemId)->level;
    const auto* item = tableItem(itemId);
    // With three waits listed, level 2 rises to 3 and level 3 stays. The stamp is cleared either
    // way, so the item does not remain pending.
    if (item && static_cast<size_t>(level) < item->upgradeDuration.size()) data.SetItemLevel(itemId, level + 1);
    data.SetItemStamp(itemId, 0);
    data.SaveData();
    return true;
}

std::vector<int> UpgradeDelivery::DeliverDue(double now) {
    std::vector<int> due;
    auto* data = DataController::Required("UpgradeDelivery");
    if (!data || !data->HasGameData()) return due;
    for (const auto& state : data->gameData().items)
        if (state.timeStamp >= kNoStamp && WaitLeft(state.id, now) <= 0) due.push_back(state.id);
    // Delivery waits until the walk over the items is done, so levels and stamps are not changed
    // by Deliver while the loop is reading them.
    for (int id : due) Deliver(id);
    return due;
}

// Lists flagged items with no wait left, including those already delivered, since WaitLeft gives 0
// once the stamp is gone.
std::vector<int> UpgradeDelivery::FinishedUnreported(double now) {
    std::vector<int> ids;
    auto* data = DataController::Required("UpgradeDelivery");
    if (!data || !data->HasGameData()) return ids;
    for (const auto& state : data->gameData().items)
        if (Flag(state.id) && WaitLeft(state.id, now) <= 0) ids.push_back(state.id);
    return ids;
}

}  // namespace game
