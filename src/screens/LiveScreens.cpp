/*
 * Serves the live features by forwarding their calls to the screens the scene has now. Nothing is
 * cached: the bar, lobby and assistants are looked up at each call, and a request to a missing bar
 * or lobby is dropped. Popups go on the panel layer, which is made when absent.
 */
#include "screens/LiveScreens.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/panels/CurrencyState.h"
#include "screens/lobby/LobbyState.h"
#include "screens/PanelLayer.h"
#include "screens/panels/RewardBoxElement.h"
#include "simulation/clerk/AssistantCharacter.h"

namespace game {

engine::GameObject& LiveScreens::PopupLayer() { return PanelLayer::Find().gameObject(); }

void LiveScreens::ChangeBarState(const std::string& state, bool saveToStack) {
    if (auto* bar = CurrencyState::TryInstance()) bar->ChangeState(state, saveToStack);
}

void LiveScreens::ReturnBarState() {
    if (auto* bar = CurrencyState::TryInstance()) bar->ReturnToPreviousState();
}

int LiveScreens::LobbyHotel() const { return LobbyState::WorldIndex(); }

// Null both without a lobby and when the lobby holds no passed level.
std::shared_ptr<LevelData> LiveScreens::LobbyPassedLevel() const {
    auto* lobby = engine::Engine::current().findObjectOfType<LobbyState>(true);
    return lobby ? lobby->LatestPassLevel : nullptr;
}

void LiveScreens::PressPlay() {
    if (auto* lobby = engine::Engine::current().findObjectOfType<LobbyState>(true)) lobby->OnClickPlay();
}

void LiveScreens::UpdateReputationButton(bool isBeforePropReaching) {
    if (auto* lobby = engine::Engine::current().findObjectOfType<LobbyState>(true))
        lobby->UpdateReputationButton(isBeforePropReaching);
}

void LiveScreens::AddRewardBox(engine::GameObject& box, int packId, std::function<const std::vector<Pack>*()> rewards) {
    RewardBoxElement::Build(box, packId, std::move(rewards));
}

// Adds a new panel at each call, so two notices of one name can be up together; the name "Sale"
// makes "Notice_Sale".
void LiveScreens::ShowNotice(const std::string& name, const std::string& text) {
    auto& panel = PopupLayer().createChild(kNoticePrefix + name);
    panel.createChild("Description").addComponent<engine::ui::Text>(text);
    // OK destroys the panel that the button itself sits on, so the listener holds it weakly and
    // does nothing once it is gone.
    engine::Weak<engine::GameObject> weak(panel);
    panel.createChild("OkButton").addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* p = weak.get()) engine::Engine::current().destroy(*p);
    });
}

void LiveScreens::RedressAssistants() {
    for (auto* assistant : engine::Engine::current().findObjectsOfType<AssistantCharacter>()) assistant->ChangeSkin();
}

}  // namespace game
