#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/tables/Pack.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ZubIAPButton;

// The VIP membership panel: the VIP outfit's bonuses and the price, the sale price during the
// 48-hour window that opens once every 7 days. Buying it gives instant upgrades for good, the VIP
// outfit and look 1 of both assistants; the buy action has granted the VIP pack, which the reward
// panel then shows.
class VipMember : public engine::Component {
public:
    enum class TypePack { DEFAULT = 0, SALE = 1 };
    static constexpr int kVipOutfit = 2;
    static constexpr int kVipLook = 1;
    static constexpr double kCloseMs = 250;
    static constexpr double kRunningUpgradeAbove = 0.1, kFinishedStamp = 1.1;
    static constexpr int kRewardLook = 2;

    engine::Weak<engine::GameObject> popupHolder;
    TypePack typePack = TypePack::DEFAULT;
    engine::Weak<engine::ui::Text> txtNameSkin, TextTime;
    std::vector<engine::Weak<engine::ui::Text>> TextInfo;
    engine::Weak<engine::GameObject> ImageSale, ItemCountDownSaleOff, buttonBuy, buttonBuySale;
    int indexSkin = 2;
    double deltaTimeSale = 604800;
    double timeSaleOff = 172800;
    Pack pack;
    std::function<void()> evtInSelectPlay;

    // Builds the panel's views and buttons on `panel` (left inactive).
    static VipMember& Build(engine::GameObject& panel);

    void SetPanel();
    void CheckSaleOff();
    void SetBtnInApp();
    void BuyComplete(const std::string& product);
    void OnFailPurchase(const std::string&, int) {}
    void SetInSelectPlay(std::function<void()> callback) { evtInSelectPlay = std::move(callback); }
    void OnClickClose();
    void btnClose_Onclick();

    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    engine::Routine saleCountDown(double start);
    engine::Task<void> closeLater();
    ZubIAPButton* button(const engine::Weak<engine::GameObject>& object) const;

    engine::Connection listeners_[2];
    bool closing_ = false;
    engine::RoutineHandle countdown_;
    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
