#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct Pack;

// The lucky wheel of the shop: ten prize sectors drawn by weighted odds, the day's first spin
// free and every further one for coins, doubling each time. The wheel turns 4 s on unscaled time
// and the prize of the sector it stops on goes to the reward panel.
//
// The prize is on the pending-grant ledger before the spin is counted, so a quit while the wheel
// turns or before the prize is taken pays it once.
class LuckyWheel : public engine::Component {
public:
    static constexpr const char* kName = "LuckyWheel";
    static constexpr int kSectors = 10;
    static constexpr std::array<float, kSectors> kAngles{0, 36, 72, 108, 144, 180, 216, 252, 288, 324};
    static constexpr float kHalfSector = 18;
    static constexpr float kTurns = 12600;  // 35 full turns
    static constexpr float kSpinSeconds = 4;
    static constexpr int kDrawRange = 1000;
    static constexpr int kOddsScale = 10;
    static constexpr int coinDefault = 200;
    static constexpr int kBoxLook = 2;
    static constexpr double kHideSeconds = 0.4;
    static constexpr const char* kRatioKey = "lucky_wheel_ratio";
    static constexpr const char* kSpendSource = "lucky_wheel";
    static constexpr const char* kHideClip = "SpinDissappear";

    std::vector<int> ratioRandomAngle{20, 5, 15, 6, 15, 20, 2, 10, 2, 5};
    int curCoin = coinDefault;
    bool _isStarted = false;
    float _finalAngle = 0, _startAngle = 0, _currentLerpRotationTime = 0;
    int indexAngle = 0;

    engine::Weak<engine::GameObject> coinSpinButton, freeSpinButton, closeButton, countDownObject, wheel;
    engine::Weak<engine::ui::Text> priceText, countDownText;
    std::string noCoinPanelPrefab = "NoCoinPanel";
    std::string spinClip = "lucky_wheel_spin";

    static LuckyWheel& Build(engine::GameObject& panel);
    // The sector of a draw r in 0..999 against the odds; 0 when the odds leave r uncovered.
    static int IndexOf(int r, const std::vector<int>& odds);
    // The coins the next spin costs after n spins today (0 before the first).
    static int PriceAfter(int spins);
    // The eased share of the turn after t seconds.
    static float Eased(float t);
    // The kind and amount the spin-done event reports for a prize.
    static std::pair<std::string, int> RewardKind(const Pack& pack);
    // The odds from remote configuration or the built-in table; the defaults when neither reads.
    static std::vector<int> ReadOdds();

    void btnFreeSpin_Onclick();
    void btnCoinSpin_Onclick();
    void OnClose();
    void CheckShowButton();
    bool Turning() const { return _isStarted; }

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void TurnWheel(bool paid);
    void GiveAwardByAngle();
    int getIndexAngle();
    engine::Routine hideLater();
    void refreshShop();

    long long prizeTicket_ = 0;
    bool hiding_ = false;
};

}  // namespace game
