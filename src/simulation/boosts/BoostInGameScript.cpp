/*
 * Runs a booster button during play, from the tap to the stock label. InitButton has to run before
 * taps count, because shown_ starts false and OnClick ignores a button that is not shown. The
 * label is redrawn on enabling, after a use and on each OnDataChange message while subscribed.
 */
#include "simulation/boosts/BoostInGameScript.h"

#include "data/AudioController.h"
#include "data/tables/BoostDataController.h"
#include "data/DataController.h"
#include "data/bus/MessageManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

std::string BoostInGameScript::LabelFor(int quantity) {
    if (quantity < 1) return "+";
    if (quantity <= 100) return std::to_string(quantity);
    return "99+";
}

void BoostInGameScript::InitButton() {
    auto* boosts = BoostDataController::TryInstance();
    shown_ = boosts && boosts->IsBoostUnlocked(static_cast<int>(type));
}

void BoostInGameScript::ShowBoostQuantity() {
    auto* data = DataController::Required("BoostInGameScript");
    int quantity = data && data->HasGameData() ? data->GetBoostQuantity(static_cast<int>(type)) : 0;
    countText_ = LabelFor(quantity);
    // The lone "+" is drawn at twice the size: 60 instead of 30 with the default.
    countSize_ = quantity < 1 ? 2 * size : size;
}

void BoostInGameScript::OnClick() {
    auto* data = DataController::Required("BoostInGameScript");
    if (!shown_ || !data || !data->HasGameData()) return;
    if (data->GetBoostQuantity(static_cast<int>(type)) < 1) {
        if (openBuyPanel) {
            // Game time stands still while the player is buying; the action handed to the panel
            // sets it running again on close.
            openBuyPanel(type, [] { engine::Time::setTimeScale(1); });
            engine::Time::setTimeScale(0);
        } else {
            engine::log("BoostInGameScript: no booster " + std::to_string(static_cast<int>(type)) + " in stock");
        }
    } else {
        if (effect) effect();
        data->UseBoost(static_cast<int>(type));
        ShowBoostQuantity();
        if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(audioClip);
    }
    // Reached after a shortage as well as after a use.
    data->SaveData();
}

void BoostInGameScript::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnDataChange) ShowBoostQuantity();
}

void BoostInGameScript::onEnable() {
    if (auto* bus = MessageManager::TryInstance()) messages_.Add(*bus, ZubMessageType::OnDataChange, *this);
    ShowBoostQuantity();
}

void BoostInGameScript::onDisable() {
    messages_.Clear();
}

}  // namespace game
