#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The booster purchase popup, opened when the player wants a booster they do not own: a small and
// a large bundle for gems, or one booster for a rewarded ad. One purchase per popup; the popup
// closes when its reward is taken.
class BuyBoostPanel : public engine::Component {
public:
    static constexpr const char* kPrefab = "BuyBoostPanel";
    static constexpr std::array<int, 2> prices{20, 55};
    static constexpr int kSmallBundle = 3, kLargeBundle = 10;
    static constexpr const char* kPlacement = "boost_shop";
    static constexpr const char* kAdsName = "freeBoost";
    static constexpr const char* kBarState = "GemState";
    static constexpr int kBoxLook = 2;
    static constexpr double kPayDelaySeconds = 0.1;
    static constexpr double kCloseDelaySeconds = 0.25;

    int boostType = 0;
    std::array<std::string, 5> boostSprites{"icon_move_speed", "icon_work_speed", "icon_gold_earn", "icon_magic", "icon_candy"};
    engine::Weak<engine::ui::Image> icon;
    engine::Weak<engine::ui::Text> title, description;
    engine::Weak<engine::GameObject> adButton, gemButton;
    std::string openClip = "open_panel";

    // Opens a copy of the popup on the panel layer for the booster.
    static BuyBoostPanel& Open(int boostType, std::function<void()> onClose);
    static BuyBoostPanel& Build(engine::GameObject& panel);
    // The booster's name as its gem spends are logged ("MoveSpeed" ... "Candy").
    static const char* SpendSource(int boostType);

    void Init(int boostType, std::function<void()> onClose);
    void OnClickBuyBoostLess(int amount);
    void OnClickBuyBoostMore(int amount);
    void ClickAd();
    void OnClickClose();
    bool Closing() const { return closing_; }

private:
    void buy(int price, int amount);
    void openReward(int amount, long long ticket);
    engine::Routine adPaid(long long ticket);
    engine::Routine closeLater();

    std::function<void()> onClose_;
    bool bought_ = false;  // one purchase per popup
    bool closing_ = false;
    bool barPushed_ = false;
};

}  // namespace game
