#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UpgradeElement;

// The upgrade panel of the lobby's sub machine: the tiles of the current hotel's stations, rooms,
// ingredients and tips, the selected tile's stats now and after the next level, its price and
// delivery time; pays for an upgrade, finishes a delivery early for gems or shortens it by an ad.
class UpgradePanelState : public ScreenState, public IMessageHandle {
    BusSubscriptions messages_;

public:
    enum class StatType { ProductionTime = 0, Cost = 1, Slot = 2, Patience = 3, CheckInCost = 4, CheckOutCost = 5, CompletionTime = 6 };
    static constexpr const char* kBarState = "CoinGemState";
    static constexpr double kOpenWaitMs = 100;
    static constexpr double kFinishRefreshMs = 34;
    static constexpr double kFinishSecondsPerGem = 600;
    static constexpr int kStatLines = 3;
    static constexpr const char* kAdPlacement = "upgrade";
    static constexpr float kFullBarWidth = 300;

    // Gems that finish a delivery with `waitSeconds` left: one per started 10 minutes.
    static int FinishPrice(float waitSeconds);
    static UpgradePanelState& Build(engine::GameObject& state);

    struct StatLine {
        engine::Weak<engine::GameObject> panel, arrow;
        engine::Weak<engine::ui::Text> label, current, next;
        std::string icon, fillSprite;
        float currentWidth = 0, upgradeWidth = 0;
        bool mirrored = false;
    };

    int shouldCloseToPlayPanel = 0;
    std::string adsName = "upgradeTime";
    engine::Weak<engine::GameObject> activeUpgradePanel, listContent;
    int currentWorldIndex = 0;  // 0: no list built yet
    std::vector<engine::Weak<UpgradeElement>> elements;
    engine::Weak<UpgradeElement> currentElement;
    std::map<StatType, std::string> iconDictionary{{StatType::ProductionTime, "icon_time"},
                                                   {StatType::Cost, "icon_cost"},
                                                   {StatType::Slot, "icon_slot"},
                                                   {StatType::Patience, "icon_patience"}};
    std::vector<std::string> progressSprites{"bar_slot", "bar_cost", "bar_time"};
    std::array<StatLine, kStatLines> stats;
    float maxWaitTime = 0;
    float upgradeBarWidthDefault = kFullBarWidth, statBarWidthDefault = kFullBarWidth;
    float waitBarWidth = 0;
    engine::Weak<engine::ui::Text> coinText, gemText, waitTime, durationText, gemTextFinish, deliverText, hotelTittle, machineTittle;
    engine::Weak<engine::GameObject> upgradeBtnPanel, upgradeBtnFinishPanel, upgradeBtnDonePanel;
    engine::Weak<engine::GameObject> upgradeBtn, coinIcon, gemUpgradePanel, arrowUpgrade, upgradeBackground, vipIcon, itemImgPanel,
        watchAdButton, hint;
    engine::Weak<engine::ui::Image> currentItemImage, nextItemImage;
    std::string noCoinPanelPrefab = "NoCoinPanel", upgradeTutorialPrefab = "UpgradeHint";
    std::string openClip = "open_panel";

    void OnClickClose();
    void OnClickVIP();
    void OnClickElement(int elementID);
    void SelectElementWithId(int itemId);
    UpgradeElement* GetElement(int elementID) const;
    // Refreshes the tile when it is the selected one, else only its own looks.
    void RefreshIfSelected(int elementID);
    void OnClickUpgrade();
    void OnClickFinish();
    void OnClickWatchAd();
    // Starts the delivery of the selected tile (after its price is paid).
    void Upgrade();
    // The selected tile's coin and gem price and whether it can be raised.
    bool SelectedPrice(int& coins, int& gems) const;

    void Handle(const Message& message) override;
    void update() override;

protected:
    void OnShow() override;
    void OnHide() override;
    std::string CloseTo() const override;

private:
    void buildList(int hotel);
    void rebuildElements();
    engine::Task<void> openingSelection();
    engine::Task<void> finishLater(engine::Weak<UpgradeElement> tile, int price);
    engine::Routine refresh(int elementID);
    void fillStats(UpgradeElement& tile, int level, int maxLevel);
    void fillStatPanel(const std::string& label, StatType icon, const std::vector<float>& values, int statTypeIndex, int level,
                       int maxLevel);
    void updateVipBadge();
    void showAdButton(UpgradeElement& tile);
    bool openShop();
    bool levelIsFirst() const;

    engine::RoutineHandle refresh_;
    std::vector<engine::Task<void>> tasks_;
    bool subscribed_ = false;
    bool adPending_ = false;
    bool finishing_ = false;
    int nextStat_ = 0;
};

}  // namespace game
