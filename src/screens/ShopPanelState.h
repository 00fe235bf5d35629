#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemSpin;
class ZubIAPButton;

// The shop of the second sub machine: the gem packs of the catalogue, each on its buy button, and
// the one-time free gems and the lucky wheel's tile.
class ShopPanelState : public ScreenState {
public:
    // The shop's gem packs, in the order shown.
    static const std::vector<std::string>& GemPackIds();

    // Builds the panel's buttons (free gems, one per gem pack, close) on `state` and the component.
    static ShopPanelState& Build(engine::GameObject& state);

    std::vector<engine::Weak<ZubIAPButton>> packButtons;
    engine::Weak<engine::GameObject> freeGemButton;
    std::vector<engine::Weak<ItemSpin>> spinTiles;

    void ClickClose() { Close(); }
    // Refreshes the wheel tiles and the currency bar's shop dot.
    void SetStateBtnSpin();

protected:
    void OnShow() override;
};

}  // namespace game
