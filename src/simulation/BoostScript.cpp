/*
 * A booster button that edits the shared list of chosen boosts in LevelDataController. Choosing
 * does not use up stock; GameController's GameStart does that for the boosts still in the list
 * when play begins. The look and the amount are recomputed after a click, on enabling and on each
 * data change.
 */
#include "simulation/BoostScript.h"

#include <algorithm>

#include "data/BoostDataController.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "data/MessageManager.h"
#include "engine/Log.h"

namespace game {

namespace {

int stockOf(BoostType type) {
    auto* data = DataController::TryInstance();
    return data && data->HasGameData() ? data->GetBoostQuantity(static_cast<int>(type)) : 0;
}

}  // namespace

bool BoostScript::IsChosen() const {
    auto* levels = LevelDataController::TryInstance();
    return levels && std::find(levels->boosts.begin(), levels->boosts.end(), type) != levels->boosts.end();
}

bool BoostScript::IsUnlocked() const {
    auto* boosts = BoostDataController::TryInstance();
    return boosts && boosts->IsBoostUnlocked(static_cast<int>(type));
}

void BoostScript::OnClick() {
    if (!IsUnlocked() || (onPauseScreen && isLocked)) return;
    auto* levels = LevelDataController::TryInstance();
    if (!levels) return;
    auto& chosen = levels->boosts;
    // Removal is tested before stock, so a chosen boost can be dropped even when none is left.
    if (auto it = std::find(chosen.begin(), chosen.end(), type); it != chosen.end()) {
        chosen.erase(it);
    } else if (stockOf(type) < 1) {
        if (openBuyPanel) openBuyPanel(type);
        else engine::log("BoostScript: no booster " + std::to_string(static_cast<int>(type)) + " in stock");
    } else {
        chosen.push_back(type);
    }
    SetDisplayState();
}

void BoostScript::SetDisplayState() {
    int stock = stockOf(type);
    amount_ = stock < 1 ? "+" : std::to_string(stock);
    if (!IsUnlocked()) look_ = Look::Disabled;
    else look_ = IsChosen() ? Look::Chosen : Look::Default;
}

void BoostScript::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnDataChange) SetDisplayState();
}

void BoostScript::onEnable() {
    // Taken once per enabling: a boost already chosen at that moment cannot be toggled on the
    // pause screen, while one picked afterwards still can.
    isLocked = IsChosen();
    interactable_ = IsUnlocked();
    if (auto* bus = MessageManager::TryInstance()) bus->AddSubcriber(ZubMessageType::OnDataChange, this);
    SetDisplayState();
}

void BoostScript::onDisable() {
    // Pairs with the subscription in onEnable, so a disabled button no longer reacts to data
    // changes.
    if (auto* bus = MessageManager::TryInstance()) bus->RemoveSubcriber(ZubMessageType::OnDataChange, this);
}

}  // namespace game
