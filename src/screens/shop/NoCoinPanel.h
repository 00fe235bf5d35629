#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// The not-enough-coins dialog: pays the missing coins in gems (all coins held are spent first,
// then one gem per 100 missing coins, rounded up, plus the caller's own gem cost).
class NoCoinPanel : public engine::Component {
public:
    static constexpr double kWaitMs = 250;

    engine::Weak<engine::ui::Text> coinNeedText, coinRealText, gemText, buttonText;
    engine::Weak<engine::ui::Button> buttonAction;
    std::string openClip = "open_panel";
    int coinLack = 0;
    int gemCost = 0;
    std::function<void()> evtPurchase;
    std::function<void()> evtNoGem;
    std::string logSource = "NoCoinPanel";

    // The dialog's texts and its two buttons on `panel`.
    static NoCoinPanel& Build(engine::GameObject& panel);
    // Gems that buy `coinLack` coins.
    static int GemPriceOf(int coinLack);

    void SetPopup(std::function<void()> evt, int coinLack, const std::string& logSource, std::function<void()> evtNoGem,
                  const std::string& txtButton, int gemCost);
    void Evt_Purchase();
    void OnClickClose();

private:
    engine::Task<void> hideLater(bool destroy);

    bool done_ = false;
    engine::Task<void> task_;
};

}  // namespace game
