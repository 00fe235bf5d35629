/*
 * Builds one reward tile and sets its amount and its plus sign, which is found by child position
 * and not by name.
 */
#include "screens/panels/RewardElement.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

RewardElement& RewardElement::Build(engine::GameObject& tile, const std::string& label) {
    // Creation order matters: on an empty tile these become children 0 to 3, and kPlusChild counts
    // on the plus being last.
    tile.createChild("Icon").addComponent<engine::ui::Image>(label);
    auto& amount = tile.createChild(label).addComponent<engine::ui::Text>();
    tile.createChild("Frame").addComponent<engine::ui::Image>();
    tile.createChild("Plus").addComponent<engine::ui::Image>("plus");
    auto& self = tile.addComponent<RewardElement>();
    self.rewardAmount = amount;
    return self;
}

void RewardElement::Init(const std::string& amount) {
    if (auto* text = rewardAmount.get()) text->setText(amount);
    gameObject().setActive(true);
    // An earlier layout may have hidden the plus, so each fill turns it on again.
    if (gameObject().childCount() > kPlusChild) gameObject().child(kPlusChild).setActive(true);
}

void RewardElement::HidePlusSign() {
    if (gameObject().childCount() > kPlusChild) gameObject().child(kPlusChild).setActive(false);
}

}  // namespace game
