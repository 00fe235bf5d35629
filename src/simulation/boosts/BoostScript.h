#pragma once
#include <functional>
#include <string>

#include "data/tables/BoostType.h"
#include "data/bus/MessageManager.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// A booster toggle on the play panel (before a level) or on the pause screen: choosing adds the
// booster to the level's chosen list; the game loop or the pause screen uses it later.
class BoostScript : public engine::Component, public IMessageHandle {
    BusSubscriptions messages_;

public:
    enum class Look { Disabled, Chosen, Default };

    explicit BoostScript(BoostType type = BoostType::MoveSpeed, bool onPauseScreen = false)
        : type(type), onPauseScreen(onPauseScreen) {}

    // A toggle under parent: a button named ButtonName(type) whose press is OnClick, with a label
    // child telling the booster's name and state.
    static BoostScript& Build(engine::GameObject& parent, BoostType type, bool onPauseScreen);
    static std::string ButtonName(BoostType type);  // "MoveSpeedButton"

    BoostType type;
    bool onPauseScreen;  // a pause-screen toggle: locked ones ignore taps
    bool isLocked = false;
    // Opens the buy-booster panel; unset: the shortage is only logged.
    std::function<void(BoostType)> openBuyPanel;
    engine::Weak<engine::ui::Text> label;  // name and state: stock, chosen, in use or how it unlocks

    void OnClick();
    void SetDisplayState();

    bool IsChosen() const;
    bool IsUnlocked() const;
    Look CurrentLook() const { return look_; }
    const std::string& AmountText() const { return amount_; }
    std::string LabelText() const;

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDisable() override;

private:
    Look look_ = Look::Default;
    std::string amount_;
    bool interactable_ = true;
};

}  // namespace game
