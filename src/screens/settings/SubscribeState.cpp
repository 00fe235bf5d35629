/*
 * Builds the gift sign-up screen and ties its send button to a consent toggle. Build makes the
 * widgets and hands the toggle and send button to weak fields; a change of the toggle reaches
 * OnChangeConfirmValue, which sets the button and redraws the label. OnClickSend checks the
 * consent again, records the sign-up, starts the close and opens the page. OnClosed then removes
 * the popup holder.
 */
#include "screens/settings/SubscribeState.h"

#include "data/DataController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/device/Links.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/lobby/PopupHolder.h"

namespace game {

SubscribeState& SubscribeState::Build(engine::GameObject& state) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<SubscribeState>();
    self.SetBarState("EmptyState");
    self.SetCloseDelayMs(kCloseDelayMs);
    // The listeners hold this weak handle, so a click that arrives after the component is gone
    // does nothing.
    engine::Weak<SubscribeState> weak(self);
    auto add = [&state, weak](const char* name, void (SubscribeState::*fn)()) -> engine::ui::Button& {
        auto& b = state.createChild(name).addComponent<engine::ui::Button>();
        b.addClickListener([weak, fn] {
            if (auto* s = weak.get()) (s->*fn)();
        });
        return b;
    };
    state.createChild("Message").addComponent<engine::ui::Text>("Sign up for gifts and news of the hotel.");
    auto& box = state.createChild("ConsentToggle");
    auto& toggle = box.addComponent<engine::ui::Toggle>();
    box.createChild("Label").addComponent<engine::ui::Text>();
    toggle.addValueChangedListener([weak](bool) {
        if (auto* s = weak.get()) s->OnChangeConfirmValue();
    });
    engine::Weak<engine::ui::Toggle> weakToggle(toggle);
    box.addComponent<engine::ui::Button>().addClickListener([weakToggle] {  // a press flips the box
        if (auto* t = weakToggle.get()) t->clickNow();
    });
    self.confirm = toggle;
    self.sendBtn = add("SendButton", &SubscribeState::OnClickSend);
    add("PolicyButton", &SubscribeState::OnClickPolicy);
    add("CloseButton", &SubscribeState::OnClickCloseBtn);
    return self;
}

void SubscribeState::OnShow() {
    // Consent starts unticked at each show; the direct call below brings the button and label in
    // line with it without relying on the toggle's listener.
    if (auto* t = confirm.get()) t->setIsOn(false, false);
    OnChangeConfirmValue();
}

void SubscribeState::OnChangeConfirmValue() {
    // A missing toggle counts as no consent.
    const bool on = confirm.get() && confirm.get()->isOn();
    if (auto* send = sendBtn.get()) send->setInteractable(on);
    showConsent();
}

void SubscribeState::showConsent() {
    auto* t = confirm.get();
    if (!t) return;
    if (auto* label = t->gameObject().find("Label"))
        label->getComponent<engine::ui::Text>()->setText(std::string(t->isOn() ? "[x]" : "[ ]") +
                                                         " I agree to receive the gift mails");
}

void SubscribeState::OnClickSend() {
    // IsClosing stops a second press during the close delay from saving and opening the page
    // twice.
    if (IsClosing() || !confirm.get() || !confirm.get()->isOn()) return;
    // Signed up: the lobby asks no more.
    if (auto* data = DataController::Required("SubscribeState"); data && data->HasGameData()) {
        // Without game data only this record is skipped; the screen still closes and the page
        // still opens.
        data->gameData().hasSubscribe = true;
        data->SaveData();
    }
    Close();
    engine::Links::get().open(links.giftSignUp);
}

void SubscribeState::OnClickPolicy() { engine::Links::get().open(links.privacyPolicy); }

// After the wait: the popup queue goes on once its holder is gone.
void SubscribeState::OnClosed() {
    if (auto* holder = popupHolder.get()) engine::Engine::current().destroy(holder->gameObject());
    popupHolder = {};
}

}  // namespace game
