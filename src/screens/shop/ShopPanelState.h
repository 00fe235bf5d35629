#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Task.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemSpin;
class ZubIAPButton;

// The shop of the second sub machine: two pages of gem packs, each on its buy button, the
// one-time free gems, and the lucky wheel's tile (a placeholder early in the game).
class ShopPanelState : public ScreenState {
public:
    static constexpr const char* kBarState = "GemCoinState";
    static constexpr const char* kGemBlankState = "GemBlankState";
    static constexpr const char* kOpenClip = "open_panel";
    static constexpr double kPageDelayMs = 250;
    static constexpr int kSpinFromLevel = 18;  // tiles shown above this level of hotel 1
    static constexpr size_t kFirstPagePacks = 3;

    // The shop's gem packs, in the order shown.
    static const std::vector<std::string>& GemPackIds();

    // Builds the panel's pages, buttons (free gems, one per gem pack, more, close) and the component.
    static ShopPanelState& Build(engine::GameObject& state);

    std::vector<engine::Weak<ZubIAPButton>> packButtons;
    engine::Weak<engine::GameObject> freeGemButton, firstPanel, secondPanel, itemMaster;
    std::vector<engine::Weak<ItemSpin>> spinTiles;

    // Whether the wheel's tiles show: from level 19 of the first hotel on (the current level).
    static bool ShowsSpinTiles();
    // The wheel's tiles when they show, the placeholder before.
    void SetShowBtnSpin();
    // After a spin: the tiles shown and refreshed, and the currency bar's shop dot.
    void SetStateBtnSpin();
    void OnClickMore();
    void OnClickBack() { Close(); }
    void ClickClose() { OnClickBack(); }

protected:
    void OnShow() override;
    void OnHide() override;
    void OnClosed() override;

private:
    engine::Task<void> nextPage();
    void setPlusIcon(bool shown);
    void setSpinTiles(bool shown);
    engine::Task<void> pageTask_;
};

}  // namespace game
