/*
 * Runs the lose screen in two timed steps. OnShow hides Retry and waits 200 ms; showPanel then
 * fills the texts, switches the currency bar, reports the loss, asks for an ad and sets ready_.
 * Until then answer turns presses away, and the first one it accepts starts a 250 ms delay before
 * the hotel scene reloads or the lobby opens. The pushed_ flag is shared by showPanel, answer and
 * OnHide, so one bar change is undone once.
 */
#include "screens/level/LoseState.h"

#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/scenes/SceneController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/panels/CurrencyState.h"
#include "services/accounts/FirebaseServiceController.h"
#include "simulation/GameController.h"

namespace game {

LoseState& LoseState::Build(engine::GameObject& state) {
    auto& current = state.createChild("ObjectiveCurrent").addComponent<engine::ui::Text>();
    auto& target = state.createChild("ObjectiveTarget").addComponent<engine::ui::Text>();
    auto& condition = state.createChild("ConditionIcon");
    auto& retry = state.createChild("RetryButton");
    retry.addComponent<engine::ui::Button>();
    auto& quit = state.createChild("QuitButton");
    quit.addComponent<engine::ui::Button>();
    // The children already exist here, and the guard is held while the component is added and its
    // references are filled.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<LoseState>();
    self.objectiveCurrent = current;
    self.objectiveTarget = target;
    self.conditionIcon = condition;
    self.retryBtn = retry;
    engine::Weak<LoseState> weak(self);
    retry.getComponent<engine::ui::Button>()->addClickListener([weak] { if (auto* s = weak.get()) s->ClickRetry(); });
    quit.getComponent<engine::ui::Button>()->addClickListener([weak] { if (auto* s = weak.get()) s->ClickQuit(); });
    return self;
}

void LoseState::OnShow() {
    // Clearing both flags lets the screen be shown again. Quit stays visible during the wait, but
    // ready_ makes its presses count for nothing.
    ready_ = answered_ = false;
    if (auto* r = retryBtn.get()) r->setActive(false);
    delays_.after(*this, 200, [this] { showPanel(); });
}

void LoseState::OnHide() {
    // Covers a screen hidden without an answer. If answer already gave the bar back, pushed_ is
    // false and a second return is avoided.
    if (pushed_) {
        pushed_ = false;
        if (auto* bar = CurrencyState::TryInstance()) bar->ReturnToPreviousState();
    }
}

void LoseState::showPanel() {
    if (auto* r = retryBtn.get()) r->setActive(true);
    if (auto* bar = CurrencyState::TryInstance()) {
        bar->ChangeState(kBarState, true);
        pushed_ = true;
    }
    auto* levels = LevelDataController::Required("LoseState");
    currentLevel = levels ? levels->currentLevel : nullptr;
    auto* controller = GameController::TryInstance();
    bool violated = controller && controller->IsConditionViolate();
    if (auto* c = conditionIcon.get()) c->setActive(violated);
    if (auto* t = objectiveCurrent.get()) t->setText(std::to_string(controller ? controller->GetObjectiveGain() : 0));
    // With no current level the target reads "/0", just as a missing controller gives a gain of 0.
    if (auto* t = objectiveTarget.get()) t->setText("/" + std::to_string(currentLevel ? currentLevel->objective : 0));
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(openClip);
    platform::Analytics::get().logEvent("level_lose");
    if (auto* firebase = FirebaseServiceController::TryInstance())
        firebase->Tracklevel("lose", controller ? static_cast<int>(controller->RealtimePlayed) : 0,
                             controller ? controller->retryCount : 0);
    if (auto* ads = AdsController::Required("LoseState")) ads->ShowInterstitial(AdsController::Fail);
    // Set last, so no press is accepted before the whole panel has been set up.
    ready_ = true;
}

// Both buttons go through here, so after Quit a press on Retry is dropped during the delay, and
// the other way round.
bool LoseState::answer() {
    if (!ready_ || answered_) return false;
    answered_ = true;
    if (pushed_) {
        pushed_ = false;
        if (auto* bar = CurrencyState::TryInstance()) bar->ReturnToPreviousState();
    }
    return true;
}

void LoseState::ClickQuit() {
    if (!answer()) return;
    // Read now and copied into the callback, which therefore needs nothing from this screen;
    // without a level, hotel 1 is used.
    int chapter = currentLevel ? currentLevel->chapter : 1;
    delays_.after(*this, 250, [chapter] {
        engine::Time::setTimeScale(1);
        // A positive gain is what tells the lobby of a win, so the negative value marks this round
        // as not won.
        if (auto* levels = LevelDataController::TryInstance()) levels->totalCoinGain = kLostCoinGain;
        auto* hotels = HotelDataController::TryInstance();
        auto* hotel = hotels ? hotels->GetHotelDataById(chapter) : nullptr;
        if (auto* scenes = SceneController::TryInstance(); scenes && hotel) scenes->LoadScene(hotel->sceneName, false);
        else engine::logWarning("LoseState: no scene to reload for hotel " + std::to_string(chapter));
    });
}

void LoseState::ClickRetry() {
    if (!answer()) return;
    delays_.after(*this, 250, [] {
        // Written before the lobby opens, so that the lobby finds the lost value and not an
        // earlier gain.
        if (auto* levels = LevelDataController::Required("LoseState")) levels->totalCoinGain = kLostCoinGain;
        if (auto* controller = GameController::TryInstance()) controller->ShowLobbyState();
    });
}

}  // namespace game
