/*
 * Stops game time, shows the level's objective and conditions, and starts play once the close
 * button or the timer ends the screen. OnShow fills the widgets from the current level and starts
 * timer; both ways out meet in ClosePanel, where closingPanel_ lets one through per showing. After
 * a short delay ClosePanel announces play, sets time going and switches the state machine to the
 * next screen.
 */
#include "screens/level/TargetState.h"

#include "data/AudioController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

TargetState& TargetState::Build(engine::GameObject& state) {
    auto& objective = state.createChild("ObjectiveText").addComponent<engine::ui::Text>();
    auto& number = state.createChild("ObjectiveNumber").addComponent<engine::ui::Text>();
    std::vector<engine::Weak<engine::GameObject>> conditions;
    for (int i = 0; i < 3; ++i) conditions.emplace_back(state.createChild("Condition" + std::to_string(i)));
    auto& close = state.createChild("CloseButton");
    close.addComponent<engine::ui::Button>();
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<TargetState>();
    self.objectiveText = objective;
    self.objectiveNumber = number;
    self.conditions = conditions;
    engine::Weak<TargetState> weak(self);
    close.getComponent<engine::ui::Button>()->addClickListener([weak] { if (auto* s = weak.get()) s->ClosePanel(); });
    return self;
}

std::string TargetState::ObjectiveLine(int objectiveId, const std::string& current) {
    static const char* keys[][2] = {{"target_coin", "Get enough coin:"},
                                    {"target_serve", "Serve guests properly:"},
                                    {"target_happy", "Make guests happy:"},
                                    {"target_checkin", "Check guests in properly:"}};
    // keys is indexed by the id, so it needs a row for each id below kObjectiveKindCount.
    if (objectiveId < 0 || objectiveId >= kObjectiveKindCount) return current;
    return engine::Localization::get().text(keys[objectiveId][0], keys[objectiveId][1]) + " ";
}

std::string TargetState::ObjectiveSentence(int objectiveId, int objective) {
    // "{0}" stands for the count; the "_one" form is used for a count of 1 when it is translated.
    if (objectiveId < 0 || objectiveId >= kObjectiveKindCount) return {};
    auto& loc = engine::Localization::get();
    std::string key = "objective_" + std::to_string(objectiveId);
    if (objective == 1 && loc.hasKey(key + "_one")) key += "_one";
    // The empty result tells OnShow to fall back to ObjectiveLine and the separate number. With id
    // 1 and a count of 30, the key is "objective_1" and "{0}" becomes 30.
    if (!loc.hasKey(key)) return {};
    std::string text = loc.text(key);
    Utils::ReplaceAll(text, "{0}", std::to_string(objective));
    return text;
}

void TargetState::OnShow() {
    closingPanel_ = false;
    engine::Time::setTimeScale(0);
    auto* levels = LevelDataController::Required("TargetState");
    currentLevel = levels ? levels->currentLevel : nullptr;
    // Without a level the texts stay as they are, but the timer below still runs and the screen
    // still ends.
    if (currentLevel) {
        // The sentence carries the count, so the separate number is hidden while it shows.
        const std::string sentence = ObjectiveSentence(currentLevel->objectiveId, currentLevel->objective);
        if (auto* t = objectiveText.get())
            t->setText(sentence.empty() ? ObjectiveLine(currentLevel->objectiveId, t->text()) : sentence);
        if (auto* t = objectiveNumber.get()) {
            t->setText(std::to_string(currentLevel->objective));
            t->setVisible(sentence.empty());
        }
        for (size_t i = 0; i < conditions.size(); ++i) {
            bool has = false;
            // Condition object i is shown when the level lists the number i, so a list of 0 and 2
            // shows the first and third; a repeated number changes nothing.
            for (int c : currentLevel->conditions) has = has || c == static_cast<int>(i);
            if (auto* o = conditions[i].get()) o->setActive(has);
        }
    }
    startRoutine(timer());
    if (auto* audio = AudioController::TryInstance()) {
        audio->PlayMusic(musicClip, true);
        audio->PlaySfx(openClip);
    }
}

engine::Routine TargetState::timer() {
    // The time scale is 0 here, so a wait in game time would never end.
    co_await engine::waitRealtime(kShowSeconds);
    ClosePanel();
}

void TargetState::ClosePanel() {
    if (closingPanel_) return;
    // Set before the delay starts, so a timer that fires after a click cannot send the play
    // message or switch the state a second time.
    closingPanel_ = true;
    PlayAnimation(kDisappear);
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(closeClip);
    // Time stays stopped until this runs, so the level does not move on while the panel is
    // closing.
    delays_.after(*this, kHandOverMs, [this] {
        if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnGamePlay));
        engine::Time::setTimeScale(1);
        if (auto* machine = engine::Fsm::machineOf(gameObject())) machine->switchState(size_t{1});
    });
}

}  // namespace game
