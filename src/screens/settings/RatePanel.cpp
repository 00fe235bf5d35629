/*
 * Asks the player for a rating and sends them to the store page or to a feedback mail. Open builds
 * the panel with its buttons and animated content under a child object, and onEnable plays the
 * opening sound and animation and pushes an empty currency-bar state. Both answers end in
 * OnClickClose, which pops that state, disables the buttons and destroys the object after a delay.
 * The answers therefore must not set closing_ themselves, or the close would return early.
 */
#include "screens/settings/RatePanel.h"

#include "data/AudioController.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/device/Links.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/settings/BuildLinks.h"
#include "screens/panels/CurrencyState.h"
#include "screens/settings/SettingState.h"

namespace game {

namespace {

constexpr double kAnimationSeconds = 0.25;
// The animator sits on this child and not on the panel's own object, so onEnable and OnClickClose
// find it by this name.
constexpr const char* kAnimated = "Content";

}  // namespace

RatePanel& RatePanel::Open(engine::GameObject& parent, bool good) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    // The flag changes the object's name and its message; buttons and behaviour are the same in
    // both looks.
    auto& o = parent.createChild(good ? kGoodName : kName);
    auto& content = o.createChild(kAnimated);
    auto& animator = content.addComponent<engine::Animator>();
    animator.addState("Appear", kAnimationSeconds);
    animator.addState("Disappear", kAnimationSeconds);
    content.createChild("Message").addComponent<engine::ui::Text>(good ? "Enjoying the hotel? Tell the others!"
                                                                      : "How do you like the game?");
    auto& panel = o.addComponent<RatePanel>();
    engine::Weak<RatePanel> weak(panel);
    auto add = [&content, weak](const char* name, void (RatePanel::*fn)()) {
        content.createChild(name).addComponent<engine::ui::Button>().addClickListener([weak, fn] {
            if (auto* p = weak.get()) (p->*fn)();
        });
    };
    add("RateButton", &RatePanel::OnClickRate);
    add("ContactButton", &RatePanel::OnClickContact);
    add("CloseButton", &RatePanel::OnClickClose);
    return panel;
}

void RatePanel::onEnable() {
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(kOpenClip);
    if (auto* content = gameObject().find(kAnimated))
        if (auto* animator = content->getComponent<engine::Animator>()) animator->play("Appear");
    // pushed_ keeps a second enable from pushing again, so one close always balances one push.
    if (auto* bar = CurrencyState::TryInstance(); bar && !pushed_) {
        bar->ChangeState("", true);
        pushed_ = true;
    }
}

void RatePanel::OnClickRate() {
    if (closing_) return;
    auto& prefs = engine::Prefs::get();
    prefs.setInt(RATE_US, 1);
    // The answer is written out before the store link opens, so it does not depend on the game
    // carrying on afterwards.
    prefs.save();
    engine::Links::get().open(BuildLinks::Load().StoreUrl());
    OnClickClose();
}

void RatePanel::OnClickContact() {
    if (closing_) return;
    // False leaves the account id and the player class out of the mail subject; the 0 is then
    // ignored.
    engine::Links::get().open(SettingState::FeedbackMailLink(0, false));
    OnClickClose();
}

void RatePanel::OnClickClose() {
    if (closing_) return;
    closing_ = true;
    if (auto* content = gameObject().find(kAnimated))
        if (auto* animator = content->getComponent<engine::Animator>()) animator->play("Disappear");
    // The state is popped only if this panel pushed it; otherwise the pop would remove one
    // belonging to another screen.
    if (auto* bar = CurrencyState::TryInstance(); bar && pushed_) bar->ReturnToPreviousState();
    pushed_ = false;
    for (auto* button : gameObject().getComponentsInChildren<engine::ui::Button>()) button->setInteractable(false);
    // The delay equals the 0.25 s Disappear state, so the animation can finish first.
    engine::Engine::current().destroy(gameObject(), kDestroyDelay);
}

}  // namespace game
