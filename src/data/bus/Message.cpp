/*
 * Gives message types readable names, which the bus uses in its error lines.
 */
#include "data/bus/Message.h"

#include <array>

namespace game {

// The table is indexed by the enum's value, so its order must follow the enum: value 5 gives
// "OnCustomerBecameFirst". A new type needs its name here and a higher kZubMessageTypeCount.
const char* ToString(ZubMessageType type) {
    static constexpr std::array<const char*, kZubMessageTypeCount> names = {
        "OnGameStart",       "OnGameEnd",          "OnWinGame",           "OnLoseGame",
        "OnDataChange",      "OnCustomerBecameFirst", "OnCompleteOrder",  "OnGamePlay",
        "OnGamePause",       "OnCustomerOrder",    "OnCustomerCheckout",  "OnCustomerCheckin",
        "OnCloseQueuePopup", "OnChangeScene",      "OnFullHand",          "OnCompleteTutorial",
        "OnProgressingMission", "OnCompleteMission", "OnReceiveReward",   "OnBuyIAP",
        "OnActivateEnergyBuff", "OnGoToHomeScreen", "OnClickPlay",        "OnReceiveHappy",
        "OnGetItemOrder",
    };
    auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= kZubMessageTypeCount) return "Unknown";
    return names[static_cast<size_t>(index)];
}

}  // namespace game
