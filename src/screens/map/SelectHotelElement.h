#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SelectHotelState;

// One hotel's tile on the map: locked (lock, dark mask, grey banner), ready (progress done/target
// and the coin-bonus button with its countdown) or current (also the selection frame and marker).
class SelectHotelElement : public engine::Component {
public:
    static constexpr double kInfoSeconds = 3;  // real time the locked hotel's info bubble shows

    // Builds the tile's parts and the component on `tile`.
    static SelectHotelElement& Build(engine::GameObject& tile);

    int hotelId = 0;  // its position among its siblings + 1
    engine::Weak<engine::ui::Text> levelText, hotelText, textTime, textCoinBonus, textInfo;
    engine::Weak<engine::GameObject> lockImg, blackMask, completedPanel, selection, cano, infoPanel, reputationNoti,
        levelTextPanel, coinBonusBg;
    engine::Weak<engine::ui::Button> coinBonusBtn;
    engine::Weak<engine::ui::Image> banner, hotelImg;
    std::vector<std::string> hotelSprites{"hotel_1", "hotel_2", "hotel_3", "hotel_4", "hotel_5"};
    std::string materialGray = "gray";
    engine::Weak<SelectHotelState> selectHotelState;

    void Init();
    void OnClickChangeWorld();
    void OnClickBonusCoin();
    void CloseInfo();
    // The info bubble's text of a hotel not open yet.
    std::string LockedInfo() const;
    void SetStateButtonBonus();
    bool IsReady() const;

    void awake() override;
    void onEnable() override;

private:
    engine::Routine CountDownBonus();
    engine::Routine hideInfoLater();
    double secondsLeft() const;
    void showBonusReady(bool ready);

    engine::RoutineHandle countDown_, info_;
};

}  // namespace game
