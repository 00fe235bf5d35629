/*
 * Builds the code-entry panel in code and moves it between entry, waiting and failure by switching
 * child objects on and off. Open creates the children and wires the buttons, and start sets the
 * entry look. A redeem press raises the cover and starts a timed wait that lowers it; the result
 * handlers lower it earlier. The counter block_ ties a wait to the cover it was started for, and
 * closing_ stops further redeem and close presses.
 */
#include "screens/settings/GiftCodePanel.h"

#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "screens/panels/RewardPanel.h"

namespace game {

namespace {

constexpr double kAnimationSeconds = 0.25;

void play(engine::Component& c, const char* state) {
    if (auto* a = c.getComponent<engine::Animator>(); a && a->hasState(state)) a->play(state);
}

}  // namespace

GiftCodePanel& GiftCodePanel::Open(engine::GameObject& parent) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& o = parent.createChild(kName);
    auto& animator = o.addComponent<engine::Animator>();
    animator.addState("Appear", kAnimationSeconds);
    animator.addState("Disappear", kAnimationSeconds);
    auto& panel = o.addComponent<GiftCodePanel>();
    engine::Weak<GiftCodePanel> weak(panel);
    // Buttons hold a weak handle and a member pointer, so a press that arrives after the panel is
    // gone does nothing.
    auto add = [weak](engine::GameObject& parent, const char* name, void (GiftCodePanel::*fn)()) -> engine::GameObject& {
        auto& b = parent.createChild(name);
        b.addComponent<engine::ui::Button>().addClickListener([weak, fn] {
            if (auto* p = weak.get()) (p->*fn)();
        });
        return b;
    };
    panel.inputField = o.createChild("CodeField").addComponent<engine::ui::InputField>();
    panel.redeemBtn = add(o, "RedeemButton", &GiftCodePanel::OnClickRedeem);
    panel.retryBtn = add(o, "RetryButton", &GiftCodePanel::OnClickRetry);
    auto& fail = o.createChild("FailPanel");
    panel.failMessage = fail.createChild("FailMessage").addComponent<engine::ui::Text>();
    panel.failPanel = fail;
    add(o, "CloseButton", &GiftCodePanel::OnClickClose);
    auto& block = o.createChild("BlockPanel");
    block.createChild("Wait").addComponent<engine::ui::Text>("Checking the code...");
    panel.blockPanel = block;
    return panel;
}

void GiftCodePanel::setActive(const engine::Weak<engine::GameObject>& o, bool active) {
    if (auto* object = o.get()) object->setActive(active);
}

// The entry state shows the redeem button without retry; OnRedeemFailed swaps the two and
// OnClickRetry swaps them back.
void GiftCodePanel::start() {
    setActive(failPanel, false);
    setActive(retryBtn, false);
    setActive(blockPanel, false);
    setActive(redeemBtn, true);
    play(*this, "Appear");
}

void GiftCodePanel::OnClickRedeem() {
    if (closing_) return;
    setActive(blockPanel, true);
    // The number must go up before unblockLater starts, because the wait copies it as its own.
    ++block_;
    task_ = unblockLater();
}

engine::Task<void> GiftCodePanel::unblockLater() {
    engine::Weak<GiftCodePanel> self(this);
    // Example: the first press makes block_ 1 and its wait keeps 1; a failure makes it 2 and a
    // second press 3. If the first wait still resumes, 1 is not 3, so the second cover stays up.
    const int mine = block_;
    co_await engine::delay(kBlockMs);
    if (auto* p = self.get(); p && p->block_ == mine) p->setActive(p->blockPanel, false);
}

void GiftCodePanel::OnClickRetry() {
    setActive(failPanel, false);
    setActive(retryBtn, false);
    setActive(redeemBtn, true);
    if (auto* field = inputField.get()) field->setText({});
}

void GiftCodePanel::OnClickClose() {
    if (closing_) return;
    closing_ = true;
    play(*this, "Disappear");
    // The object lives on for kDestroyDelay, as long as the 0.25 s exit animation, so its buttons
    // are switched off for that time.
    for (auto* button : gameObject().getComponentsInChildren<engine::ui::Button>()) button->setInteractable(false);
    engine::Engine::current().destroy(gameObject(), kDestroyDelay);
}

void GiftCodePanel::OnRedeemFailed(const std::string& message) {
    // Raising the number makes a pending wait stale, so it won't touch a cover shown after this
    // result.
    ++block_;
    setActive(blockPanel, false);
    setActive(failPanel, true);
    if (auto* label = failMessage.get()) label->setText(message);
    setActive(redeemBtn, false);
    setActive(retryBtn, true);
}

void GiftCodePanel::OnRedeemSuccess(const Pack& pack) {
    ++block_;
    setActive(blockPanel, false);
    // If the player has already closed the panel, this returns at once and the reward below is
    // still spawned.
    OnClickClose();
    RewardPanel::Spawn(pack, true, {}, true, false, "default", kOutfitLook);
}

}  // namespace game
