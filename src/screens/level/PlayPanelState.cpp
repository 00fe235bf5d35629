/*
 * Presents the current level before it starts and, on Play, takes a heart and starts the game.
 * OnShow copies the level into curLevel and fills the texts, the condition icons and the gift bar
 * from it. OnClickPlay checks the hearts, sets starting_ and hands over to the startLevel routine,
 * which waits a frame, starts the game and closes the panel. The starting_ flag holds back further
 * presses until the next OnShow.
 */
#include "screens/level/PlayPanelState.h"

#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/tables/GiftBoxData.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/ScreenMachines.h"
#include "screens/level/TargetState.h"
#include "simulation/boosts/BoostScript.h"
#include "simulation/GameController.h"

namespace game {

namespace {

void setText(const engine::Weak<engine::ui::Text>& text, const std::string& value) {
    if (auto* t = text.get()) t->setText(value);
}

bool hasCondition(const LevelData& level, int condition) {
    for (int c : level.conditions)
        if (c == condition) return true;
    return false;
}

}  // namespace

// Finds the first box not yet reached and measures progress from the box before it; the boxes must
// be in rising levelBonus order. With boxes at 5 and 12, level 8 means 7 levels done: the fill is
// (7 - 5) / (12 - 5), about 0.29, with the texts "7/12" and "Stage 2 of 2".
PlayPanelState::GiftBar PlayPanelState::ComputeGiftBar(int levelId, const std::vector<GiftBoxModel>& boxes) {
    GiftBar bar;
    int done = levelId - 1;
    int prev = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A box whose level is reached exactly counts as passed: with 5 done and a box at 5, the
        // bar starts empty towards the next one.
        if (done < boxes[i].levelBonus) {
            int span = boxes[i].levelBonus - prev;
            // The divisor is held at 1 or more, so no box data can make this divide by zero.
            bar.fill = static_cast<float>(done - prev) / static_cast<float>(span > 1 ? span : 1);
            bar.value = std::to_string(done) + "/" + std::to_string(boxes[i].levelBonus);
            bar.stage = "Stage " + std::to_string(i + 1) + " of " + std::to_string(boxes.size());
            bar.boxAhead = true;
            return bar;
        }
        prev = boxes[i].levelBonus;
    }
    // Reached when the list is empty or all boxes are passed; boxAhead is not set on this path.
    bar.value = std::to_string(done) + "/0";
    bar.stage = "Stage 1 of " + std::to_string(boxes.size());
    return bar;
}

std::vector<std::string> PlayPanelState::GiftContents(int levelId, const std::vector<GiftBoxModel>& boxes) {
    std::vector<std::string> slots;
    for (const auto& box : boxes) {
        // Picks the same box as ComputeGiftBar, since levelBonus >= levelId says the same as
        // levelId - 1 < levelBonus.
        if (box.levelBonus < levelId) continue;
        // For id 6000000 the amount is divided by 60 and rounded down, so 1800 reads "x30m" and 90
        // reads "x1m". Other ids show the amount as it is.
        for (const auto& bonus : box.arrGiftBoxBonus)
            slots.push_back(bonus.idBonus == 6000000 ? "x" + std::to_string(bonus.amount / 60) + "m"
                                                     : "x" + std::to_string(bonus.amount));
        // Stops after the first matching box, so the slots never mix the contents of two boxes.
        break;
    }
    return slots;
}

PlayPanelState::PlayPanelState() { SetBarState(""); }

PlayPanelState& PlayPanelState::Build(engine::GameObject& state) {
    auto text = [&](const char* name) { return engine::Weak<engine::ui::Text>(state.createChild(name).addComponent<engine::ui::Text>()); };
    auto objective = text("ObjectiveText");
    auto level = text("LevelText");
    auto difficulty = text("DifficultyText");
    auto giftValue = text("GiftBarText");
    auto giftStage = text("GiftStageText");
    std::vector<engine::Weak<engine::GameObject>> conditions;
    for (int i = 0; i < 3; ++i) conditions.emplace_back(state.createChild("Condition" + std::to_string(i)));
    std::vector<engine::Weak<BoostScript>> toggles;
    for (BoostType type : {BoostType::MoveSpeed, BoostType::WorkSpeed, BoostType::GoldEarn})
        toggles.emplace_back(BoostScript::Build(state, type, false));
    auto& play = state.createChild("PlayButton");
    play.addComponent<engine::ui::Button>();
    auto& close = state.createChild("CloseButton");
    close.addComponent<engine::ui::Button>();
    // The children are made before this point, and the references are filled while the guard is
    // held.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<PlayPanelState>();
    self.objectiveText = objective;
    self.levelText = level;
    self.difficultyText = difficulty;
    self.txtValueGiftBar = giftValue;
    self.txtStateGift = giftStage;
    self.conditions = conditions;
    self.boosts = toggles;
    engine::Weak<PlayPanelState> weak(self);
    play.getComponent<engine::ui::Button>()->addClickListener([weak] { if (auto* s = weak.get()) s->OnClickPlay(); });
    close.getComponent<engine::ui::Button>()->addClickListener([weak] { if (auto* s = weak.get()) s->OnClickClose(); });
    return self;
}

void PlayPanelState::OnShow() {
    starting_ = false;
    auto* levels = LevelDataController::Required("PlayPanelState");
    curLevel = levels ? levels->currentLevel : nullptr;
    // Without a level the texts and icons stay as they were, but the opening sound still plays.
    if (curLevel) {
        auto& loc = engine::Localization::get();
        setText(difficultyText, loc.text("difficulty_" + std::to_string(curLevel->difficulty), "Normal"));
        setText(levelText, loc.text("level", "Level") + " " + std::to_string(curLevel->id));
        const std::string sentence = TargetState::ObjectiveSentence(curLevel->objectiveId, curLevel->objective);
        // An objective with no sentence falls back to its bare target number.
        setText(objectiveText, sentence.empty() ? std::to_string(curLevel->objective) : sentence);
        // The position of an icon is its condition number, so reordering the icons would show the
        // wrong conditions.
        for (size_t i = 0; i < conditions.size(); ++i)
            if (auto* c = conditions[i].get()) c->setActive(hasCondition(*curLevel, static_cast<int>(i)));
        showGiftBar();
    }
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(openClip);
}

void PlayPanelState::OnHide() {}

void PlayPanelState::showGiftBar() {
    auto* gifts = GiftBoxData::TryInstance();
    // Needs curLevel, which OnShow has checked. A hotel without gift data gives an empty list, so
    // level 8 reads "7/0" and "Stage 1 of 0".
    const GiftBoxHotel* hotel = gifts && gifts->giftBoxDatas ? gifts->giftBoxDatas->Hotel(curLevel->chapter) : nullptr;
    auto bar = ComputeGiftBar(curLevel->id, hotel ? hotel->arrGiftBoxModel : std::vector<GiftBoxModel>{});
    giftFill = bar.fill;
    setText(txtValueGiftBar, bar.value);
    setText(txtStateGift, bar.stage);
}

void PlayPanelState::OnClickPlay() {
    if (starting_ || IsClosing()) return;  // one level per press
    auto* data = DataController::Required("PlayPanelState");
    if (!data || !data->HasGameData()) return;
    // While unlimited hearts last, the heart count is neither checked nor lowered.
    if (data->UnlimitedHeartDuration() <= 0) {
        if (data->Heart() <= 0) {
            // Leaves before starting_ is set and before a heart is taken, so the player can press
            // Play again after coming back.
            if (auto* machine = engine::Fsm::machineOf(gameObject())) machine->switchState(screens::RefillEnergyState);
            return;
        }
        data->SetHeart(data->Heart() - 1);
    }
    // Set after the checks that can turn the press away, and before the routine starts, so a
    // second press cannot take another heart.
    starting_ = true;
    PlayAnimation(kDisappear);
    startRoutine(startLevel());
}

engine::Routine PlayPanelState::startLevel() {
    // OnClickPlay has returned and the closing animation has been requested before the game starts
    // on a later frame.
    co_await engine::nextFrame();
    if (auto* controller = GameController::TryInstance()) controller->StartGame();
    Close();
}

void PlayPanelState::ShowTipGetSkin() {
    auto* tip = gameObject().find("TipGetSkin");
    // The tip is created on first use and found again by name afterwards.
    if (!tip) {
        tip = &gameObject().createChild("TipGetSkin");
        tip->addComponent<engine::ui::Text>(
            engine::Localization::get().text("tip_get_skin", "Log in 30 days to get this uniform as a daily reward"));
    }
    tip->setActive(true);
    PlayAnimation("TipGetSkin");
    // Stops the earlier countdown, which would otherwise hide the tip too soon; each call gives it
    // the full kTipSeconds again.
    if (tip_.running()) stopRoutine(tip_);
    tip_ = startRoutine(hideTip());
}

engine::Routine PlayPanelState::hideTip() {
    // Waits in real time, so a changed time scale does not stretch the tip. It is looked up again
    // afterwards, as it may be gone by then.
    co_await engine::waitRealtime(kTipSeconds);
    if (auto* tip = gameObject().find("TipGetSkin")) tip->setActive(false);
}

void PlayPanelState::OnClickUpgrade() {
    if (auto* machine = engine::Fsm::machineOf(gameObject())) machine->switchState(screens::UpgradePanelState);
}

}  // namespace game
