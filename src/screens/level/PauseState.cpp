/*
 * Stops game time while it is shown and lets the player change sound settings and pick boosters.
 * The three exits go through leave, which accepts one press and starts the closing animation. They
 * settle the boosters at once, and kHandOverMs later they send the messages, restore the sound and
 * switch the state machine. Chosen boosters are read from the boosts list in LevelDataController,
 * while isLocked on a toggle separates those already in use from those picked during this pause.
 */
#include "screens/level/PauseState.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "data/tables/BoostType.h"
#include "data/DataController.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/ScreenMachines.h"
#include "simulation/boosts/BoostScript.h"

namespace game {

namespace {

void send(ZubMessageType type) {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(type));
}

void sfxVolume(float v) {
    if (auto* audio = AudioController::TryInstance()) audio->SetSfxVolume(v);
}

// Without a level controller nothing counts as chosen, so Continue then uses no booster.
bool chosen(BoostType type) {
    auto* levels = LevelDataController::Required("PauseState");
    return levels && std::find(levels->boosts.begin(), levels->boosts.end(), type) != levels->boosts.end();
}

}  // namespace

PauseState& PauseState::Build(engine::GameObject& state) {
    std::vector<engine::Weak<BoostScript>> toggles;
    for (BoostType type : {BoostType::MoveSpeed, BoostType::WorkSpeed, BoostType::GoldEarn})
        toggles.emplace_back(BoostScript::Build(state, type, true));
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<PauseState>();
    self.boosts = toggles;
    // The button listeners hold this weak handle, so they do nothing once the screen is destroyed.
    engine::Weak<PauseState> weak(self);
    auto button = [&](const char* name, void (PauseState::*fn)()) {
        auto& b = state.createChild(name).addComponent<engine::ui::Button>();
        b.addClickListener([weak, fn] { if (auto* s = weak.get()) (s->*fn)(); });
    };
    button("ContinueButton", &PauseState::ClickContinue);
    button("CloseButton", &PauseState::OnClickClose);
    button("QuitButton", &PauseState::ClickQuit);
    // A switch: its button and the on and off panels under it.
    auto toggle = [&](const char* name, void (PauseState::*fn)(), engine::Weak<engine::GameObject>& on,
                      engine::Weak<engine::GameObject>& off) {
        // The name is the stem for three objects: "Music" gives MusicButton with MusicOnPanel and
        // MusicOffPanel under it.
        auto& b = state.createChild(std::string(name) + "Button");
        b.addComponent<engine::ui::Button>().addClickListener([weak, fn] { if (auto* s = weak.get()) (s->*fn)(); });
        on = b.createChild(std::string(name) + "OnPanel");
        on.get()->addComponent<engine::ui::Text>("on");
        off = b.createChild(std::string(name) + "OffPanel");
        off.get()->addComponent<engine::ui::Text>("off");
    };
    toggle("Music", &PauseState::ChangeMusic, self.musicOnPanel, self.musicOffPanel);
    toggle("Sfx", &PauseState::ChangeSfx, self.sfxOnPanel, self.sfxOffPanel);
    toggle("Vibration", &PauseState::ChangeVibration, self.vibrationOnPanel, self.vibrationOffPanel);
    // Brings the panels in line with the stored settings straight away, since both panels of each
    // switch have just been created.
    self.drawPanels();
    return self;
}

void PauseState::OnShow() {
    leaving_ = false;
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(openClip);
    sfxVolume(0);
    // Time stays stopped until the delayed part of Continue or Close sets the scale back to 1.
    engine::Time::setTimeScale(0);
    if (auto* ads = AdsController::Required("PauseState")) ads->ShowInterstitial(AdsController::Pause);
    // Reads the settings again on each showing, as they may have changed since the last one.
    drawPanels();
}

void PauseState::drawPanels() {
    // Without an audio controller the three flags keep their last values, and the panels show
    // those.
    if (auto* audio = AudioController::TryInstance()) {
        musicOn = audio->Music();
        sfxOn = audio->SFX();
        vibrationOn = audio->Vibration();
    }
    // Turns on one panel of the pair and turns off the other, so the two never show together.
    auto show = [](const engine::Weak<engine::GameObject>& on, const engine::Weak<engine::GameObject>& off, bool isOn) {
        if (auto* o = on.get()) o->setActive(isOn);
        if (auto* o = off.get()) o->setActive(!isOn);
    };
    show(musicOnPanel, musicOffPanel, musicOn);
    show(sfxOnPanel, sfxOffPanel, sfxOn);
    show(vibrationOnPanel, vibrationOffPanel, vibrationOn);
}

void PauseState::ChangeMusic() {
    // The setting is flipped in the audio controller and then read back by drawPanels, so the
    // panels follow what is stored and not a local guess.
    if (auto* audio = AudioController::TryInstance()) audio->SetMusic(!audio->Music());
    drawPanels();
}

void PauseState::ChangeSfx() {
    if (auto* audio = AudioController::TryInstance()) audio->SetSFX(!audio->SFX());
    drawPanels();
}

void PauseState::ChangeVibration() {
    if (auto* audio = AudioController::TryInstance()) audio->SetVibration(!audio->Vibration());
    drawPanels();
}

// Returns true for the first exit pressed after OnShow. The callers must stop on false, or a
// second press during the delay would use boosters twice or switch the state again.
bool PauseState::leave() {
    if (leaving_) return false;  // one answer per showing
    leaving_ = true;
    PlayAnimation(kDisappear);
    return true;
}

// Takes the boosters picked during this pause out of the level's list and keeps the locked ones.
// If MoveSpeed is locked and GoldEarn was just picked, a list of both shrinks to MoveSpeed.
// Erasing a type that is not in the list changes nothing.
void PauseState::unlockBoosts() {
    auto* levels = LevelDataController::Required("PauseState");
    if (!levels) return;
    for (const auto& weak : boosts) {
        auto* toggle = weak.get();
        if (!toggle || toggle->isLocked) continue;
        std::erase(levels->boosts, toggle->type);
    }
}

void PauseState::ClickContinue() {
    if (!leave()) return;
    auto* data = DataController::Required("PauseState");
    for (const auto& weak : boosts) {
        auto* toggle = weak.get();
        if (!toggle || !chosen(toggle->type)) continue;
        // A locked toggle was paid for on an earlier Continue, so it is passed over and not
        // charged again.
        if (!toggle->isLocked && data && data->HasGameData()) {
            data->UseBoost(static_cast<int>(toggle->type));
            platform::Analytics::get().logEvent("booster_use", {{BoostTypeName(toggle->type), int64_t{1}}});
        }
        // From now on a later pause neither charges this booster again nor lets unlockBoosts drop
        // it.
        toggle->isLocked = true;
    }
    // One save after the loop covers all the boosters used, and it happens at once, before the
    // hand-over delay.
    if (data && data->HasGameData()) data->SaveData();
    delays_.after(*this, kHandOverMs, [this] {
        send(ZubMessageType::OnGamePlay);
        send(ZubMessageType::OnDataChange);
        engine::Time::setTimeScale(1);
        sfxVolume(1);
        if (auto* machine = engine::Fsm::machineOf(gameObject())) machine->switchState(screens::PlayState);
    });
}

void PauseState::OnClickClose() {
    if (!leave()) return;
    // Runs before the delay, so the list is already trimmed when play goes on.
    unlockBoosts();
    delays_.after(*this, kHandOverMs, [this] {
        send(ZubMessageType::OnGamePlay);
        engine::Time::setTimeScale(1);
        sfxVolume(1);
        if (auto* machine = engine::Fsm::machineOf(gameObject())) machine->switchState(screens::PlayState);
    });
}

void PauseState::ClickQuit() {
    if (!leave()) return;
    unlockBoosts();
    // The time scale is not touched here, so it is still 0 when the quit state takes over.
    delays_.after(*this, kHandOverMs, [this] {
        send(ZubMessageType::OnGamePlay);
        send(ZubMessageType::OnDataChange);
        sfxVolume(1);
        if (auto* machine = engine::Fsm::machineOf(gameObject())) machine->switchState(screens::QuitState);
    });
}

}  // namespace game
