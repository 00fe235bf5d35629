#pragma once
#include "engine/Object.h"
#include "screens/settings/BuildLinks.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game {

class PopupHolder;

// The gift sign-up screen of the sub machine: the send button opens the outside sign-up page
// once the consent box is ticked; the privacy button opens the privacy page.
class SubscribeState : public ScreenState {
public:
    static constexpr double kCloseDelayMs = 250;

    static SubscribeState& Build(engine::GameObject& state);

    BuildLinks links = BuildLinks::Load();
    engine::Weak<PopupHolder> popupHolder;  // set by the popup sequence
    engine::Weak<engine::ui::Toggle> confirm;
    engine::Weak<engine::ui::Button> sendBtn;

    void OnClickSend();
    void OnClickCloseBtn() { Close(); }
    void OnClickPolicy();
    void OnChangeConfirmValue();

protected:
    void OnShow() override;
    void OnClosed() override;

private:
    void showConsent();
};

}  // namespace game
