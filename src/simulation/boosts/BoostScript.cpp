/*
 * Lets the player put a booster on the level's chosen list or take it off, and shows the result as
 * text. The list in LevelDataController is the shared state: IsChosen reads it and OnClick edits
 * it, while the stock is only read here. SetDisplayState turns list, stock and unlock state into
 * look_ and amount_, from which LabelText composes the label, so it has to run after a change to
 * any of them.
 */
#include "simulation/boosts/BoostScript.h"

#include <algorithm>

#include "data/tables/BoostDataController.h"
#include "data/DataController.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// Missing game data counts as an empty stock, so the toggle then offers buying.
int stockOf(BoostType type) {
    auto* data = DataController::Required("BoostScript");
    return data && data->HasGameData() ? data->GetBoostQuantity(static_cast<int>(type)) : 0;
}

}  // namespace

std::string BoostScript::ButtonName(BoostType type) { return std::string(BoostTypeName(type)) + "Button"; }

BoostScript& BoostScript::Build(engine::GameObject& parent, BoostType type, bool onPauseScreen) {
    auto& object = parent.createChild(ButtonName(type));
    auto& button = object.addComponent<engine::ui::Button>();
    engine::Weak<engine::ui::Text> text(object.createChild(BoostTypeName(type)).addComponent<engine::ui::Text>());
    // The deferral covers both adding the toggle and setting its label: onEnable writes the first
    // text through label, and SetDisplayState skips a label that is not set.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& toggle = object.addComponent<BoostScript>(type, onPauseScreen);
    toggle.label = text;
    engine::Weak<BoostScript> weak(toggle);
    // The listener holds a weak reference, so a press after the toggle is gone does nothing.
    button.addClickListener([weak] { if (auto* t = weak.get()) t->OnClick(); });
    return toggle;
}

std::string BoostScript::LabelText() const {
    const std::string name = Utils::GetNameBoost(static_cast<int>(type));
    if (look_ == Look::Disabled) {
        auto* boosts = BoostDataController::TryInstance();
        const std::string unlock = boosts ? boosts->GetBoostUnlockMessage(static_cast<int>(type)) : "";
        return name + ": locked" + (unlock.empty() ? "" : ", " + unlock);
    }
    if (look_ == Look::Chosen) return name + (onPauseScreen && isLocked ? ": in use" : ": chosen");
    // "+" doubles as the mark of an empty stock, so this test must match what SetDisplayState
    // stores. A stock of 3 ends in "3 in stock".
    return name + ": " + (amount_ == "+" ? std::string("none, press to buy") : amount_ + " in stock");
}

bool BoostScript::IsChosen() const {
    auto* levels = LevelDataController::Required("BoostScript");
    return levels && std::find(levels->boosts.begin(), levels->boosts.end(), type) != levels->boosts.end();
}

bool BoostScript::IsUnlocked() const {
    auto* boosts = BoostDataController::TryInstance();
    return boosts && boosts->IsBoostUnlocked(static_cast<int>(type));
}

void BoostScript::OnClick() {
    if (!IsUnlocked() || (onPauseScreen && isLocked)) return;
    auto* levels = LevelDataController::Required("BoostScript");
    if (!levels) return;
    auto& chosen = levels->boosts;
    // Looking in the list first lets a chosen booster be taken off even when its stock is 0, and
    // keeps the same type from being added twice.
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
    // Being locked wins over being chosen, so a booster that is not unlocked never shows as
    // chosen.
    if (!IsUnlocked()) look_ = Look::Disabled;
    else look_ = IsChosen() ? Look::Chosen : Look::Default;
    if (auto* text = label.get()) text->setText(LabelText());
}

void BoostScript::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnDataChange) SetDisplayState();
}

void BoostScript::onEnable() {
    // Taken once per enabling: on the pause screen, boosters chosen before it opened cannot be
    // removed, while one chosen since then still can. It is set before SetDisplayState because
    // LabelText tells "in use" from "chosen" by it.
    isLocked = IsChosen();
    interactable_ = IsUnlocked();
    if (auto* button = gameObject().getComponent<engine::ui::Button>()) button->setInteractable(interactable_);
    if (auto* bus = MessageManager::TryInstance()) messages_.Add(*bus, ZubMessageType::OnDataChange, *this);
    SetDisplayState();
}

void BoostScript::onDisable() {
    messages_.Clear();
}

}  // namespace game
