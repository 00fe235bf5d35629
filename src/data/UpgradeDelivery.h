#pragma once
#include <string>
#include <vector>

namespace game {

struct ItemData;

// Deliveries of paid upgrades on the wall clock. An item's delivery is pending while its saved
// stamp is 1 or more; it is due once the wait of its level (minutes of the table, zero for VIP
// members) has passed since the stamp. Due deliveries are written wherever the game stands, so a
// level started after the wait uses the new level; the delivery flag stays set until the
// delivery is seen in the upgrade panel or reported in the lobby.
class UpgradeDelivery {
public:
    static constexpr const char* kFlagSuffix = "_noti_upgrade";
    static constexpr double kSecondsPerMinute = 60;

    // The preference key of an item's delivery flag.
    static std::string FlagKey(int itemId);
    static bool Flag(int itemId);
    static void SetFlag(int itemId, bool pending);

    // Full wait of going from `level` to the next one, in seconds; 0 outside the table.
    static double WaitOf(const ItemData& item, int level);
    static bool IsPending(int itemId);
    // Seconds left of the pending delivery at `now`; 0 when none or over.
    static double WaitLeft(int itemId, double now);
    // Raises the item one level, clears its stamp and saves; false when nothing was pending.
    static bool Deliver(int itemId);
    // Delivers every pending item whose wait is over; the ids delivered, in record order.
    static std::vector<int> DeliverDue(double now);
    // Items whose delivery is over (delivered or due) and not reported yet, in record order.
    static std::vector<int> FinishedUnreported(double now);
};

}  // namespace game
