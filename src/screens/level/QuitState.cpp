/*
 * Takes a single answer from the player and either abandons the level or goes back to the pause
 * screen. answered_ is set by the first final answer and makes later clicks do nothing until
 * OnShow clears it. A confirmation may first pass through the reputationConfirm hook; giveUp then
 * records the loss at once and leaves the scene load to a delayed callback. Cancelling waits for
 * the same delay before switching state.
 */
#include "screens/level/QuitState.h"

#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/scenes/SceneController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "live/EventsController.h"
#include "platform/firebase/Analytics.h"
#include "screens/ScreenMachines.h"
#include "services/accounts/FirebaseServiceController.h"
#include "simulation/GameController.h"

namespace game {

QuitState& QuitState::Build(engine::GameObject& state) {
    auto& current = state.createChild("ObjectiveCurrent").addComponent<engine::ui::Text>();
    auto& target = state.createChild("ObjectiveTarget").addComponent<engine::ui::Text>();
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<QuitState>();
    self.objectiveCurrent = current;
    self.objectiveTarget = target;
    engine::Weak<QuitState> weak(self);
    auto button = [&](const char* name, void (QuitState::*fn)()) {
        auto& b = state.createChild(name).addComponent<engine::ui::Button>();
        // The weak reference makes a click do nothing once the screen has gone.
        b.addClickListener([weak, fn] { if (auto* s = weak.get()) (s->*fn)(); });
    };
    button("ConfirmButton", &QuitState::ClickConfirm);
    button("CancelButton", &QuitState::ClickCancel);
    return self;
}

void QuitState::OnShow() {
    // Without this reset, a second showing of the same screen would ignore both buttons.
    answered_ = false;
    auto* levels = LevelDataController::Required("QuitState");
    currentLevel = levels ? levels->currentLevel : nullptr;
    if (currentLevel) {
        int gain = GameController::TryInstance() ? GameController::Instance().GetObjectiveGain() : 0;
        if (auto* t = objectiveCurrent.get()) t->setText(std::to_string(gain));
        if (auto* t = objectiveTarget.get()) t->setText("/" + std::to_string(currentLevel->objective));
    }
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(openClip);
    if (auto* ads = AdsController::Required("QuitState")) ads->ShowInterstitial(AdsController::GiveUp);
}

// Does not set answered_ itself: while the hook's confirmation is open the question is still
// undecided, so a player who backs out of it can use either button again.
void QuitState::ClickConfirm() {
    if (answered_) return;
    auto* events = EventsController::Required("QuitState");
    // The event id is derived from the chapter: chapter 2 looks up 300002. With no level loaded
    // there is no lookup and the give-up goes on directly.
    bool eventRuns = events && currentLevel && events->GetEventProgressById(currentLevel->chapter + 300000);
    if (eventRuns && reputationConfirm) {
        engine::Weak<QuitState> weak(this);
        reputationConfirm([weak] { if (auto* s = weak.get()) s->giveUp(); });
        return;
    }
    giveUp();
}

void QuitState::giveUp() {
    // Checked again because the hook's callback may arrive late or twice; the loss must be counted
    // and sent once.
    if (answered_) return;
    answered_ = true;
    if (!FirebaseServiceController::IsTester()) platform::Analytics::get().logEvent("level_quit");
    // Brings game time back to normal speed before leaving, whatever scale the level ended with.
    engine::Time::setTimeScale(1);
    auto* data = DataController::Required("QuitState");
    if (data && data->HasGameData()) ++data->gameData().lostCount;
    if (auto* bus = MessageManager::TryInstance())
        bus->SendMessage(Message(ZubMessageType::OnLoseGame, Message::Data{std::any(currentLevel)}));
    PlayAnimation(kDisappear);
    auto* controller = GameController::TryInstance();
    // Read now and captured by value, since the callback runs later, when the controller or the
    // level may have changed. The cast drops the fraction: 83.7 is tracked as 83. Without a level,
    // the chapter falls back to 1.
    int played = controller ? static_cast<int>(controller->RealtimePlayed) : 0;
    int retries = controller ? controller->retryCount : 0;
    int chapter = currentLevel ? currentLevel->chapter : 1;
    delays_.after(*this, kHandOverMs, [chapter, played, retries] {
        auto* hotels = HotelDataController::Required("QuitState");
        auto* hotel = hotels ? hotels->GetHotelDataById(chapter) : nullptr;
        if (auto* scenes = SceneController::TryInstance(); scenes && hotel) scenes->LoadScene(hotel->sceneName, false);
        else engine::logWarning("QuitState: no scene to reload for hotel " + std::to_string(chapter));
        if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->Tracklevel("quit", played, retries);
    });
}

void QuitState::ClickCancel() {
    if (answered_) return;
    answered_ = true;
    PlayAnimation(kDisappear);
    // The switch waits 250 ms, which gives the disappear animation time to play.
    delays_.after(*this, kHandOverMs, [this] {
        if (auto* machine = engine::Fsm::machineOf(gameObject())) machine->switchState(screens::PauseState);
    });
}

}  // namespace game
