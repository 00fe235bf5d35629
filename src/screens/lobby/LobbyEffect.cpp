/*
 * Plays the lobby's short visual effects with tweens and moves the lobby on when a hotel has been
 * finished. Props start at one object, fly to another and are destroyed by a timer, so callers
 * keep no handle to them. The label bump works in two tweens, and the end of the first one decides
 * what the label and the play button show. That callback holds weak references and looks up the
 * lobby and the level data again, because they may have changed or gone while the tween ran.
 */
#include "screens/lobby/LobbyEffect.h"

#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/Routine.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/lobby/LobbyState.h"

namespace game {

// An unregistered prefab gives a bare object of the same name, so the movement and timing still
// work. The destroy timer equals the flight time, so the prop disappears as it arrives.
engine::GameObject& LobbyEffect::spawnProp(const std::string& prefab, engine::GameObject& at) {
    auto& engine = engine::Engine::current();
    auto& prop = engine.hasPrefab(prefab) ? engine.instantiate(prefab) : engine.createObject(prefab);
    prop.setPosition(at.position());
    prop.transform().rotation = 0;
    engine.destroy(prop, kPropSeconds);
    return prop;
}

void LobbyEffect::SpawnLikeEffect(engine::GameObject& spawnPos, engine::GameObject& target) {
    auto& prop = spawnProp(likeProp, spawnPos);
    engine::Tweens::get().move(prop, target.position(), kPropSeconds)->setEase(engine::Ease::InOutQuad);
}

void LobbyEffect::IncreaseLevel(engine::ui::Text& levelText) {
    auto* levels = LevelDataController::Required("LobbyEffect");
    // The level is taken now, not when the tween ends, so the label shows the level that was
    // current when the bump began.
    auto remembered = levels ? levels->currentLevel : nullptr;
    engine::Weak<engine::GameObject> label(levelText.gameObject());
    engine::Weak<engine::ui::Text> text(levelText);
    auto& tweens = engine::Tweens::get();
    const engine::Vec3 big{kBumpScale, kBumpScale, kBumpScale};
    tweens.scale(levelText.gameObject(), big, kGrowSeconds)->onComplete([label, text, remembered] {
        auto* o = label.get();
        if (!o) return;
        auto* lobby = engine::Engine::current().findObjectOfType<LobbyState>();
        auto* levels = LevelDataController::Required("LobbyEffect");
        // Nothing left to play: the game's last level is won and so is the level on offer (a hotel
        // gone back to by the map still has its own levels).
        const auto last = levels ? levels->GetMaxLevelData() : nullptr;
        if (last && levels->IsLevelCompleted(*last) && (!remembered || levels->IsLevelCompleted(*remembered))) {
            if (auto* t = text.get()) t->setText(kComingSoon);
            if (lobby) lobby->UpdatePlayButtonImage(false);
        } else {
            if (auto* t = text.get(); t && remembered)
                t->setText(engine::Localization::get().text("level", "Level") + " " + std::to_string(remembered->id));
            if (lobby) lobby->UpdatePlayButtonImage(true);
        }
        // Shrinking starts from the grow tween's completion, so the two never pull at the scale
        // together.
        engine::Tweens::get().scale(*o, {1, 1, 1}, kShrinkSeconds)->setEase(engine::Ease::Linear);
    });
}

void LobbyEffect::SpawnBoxPropEffect(engine::GameObject& spawnPos) {
    auto* bar = progressBar.get();
    if (!bar) return;
    auto& prop = spawnProp(boxProp, spawnPos);
    auto& tweens = engine::Tweens::get();
    tweens.move(prop, bar->gameObject().position(), kPropSeconds)->setEase(engine::Ease::InOutQuad);
    // The target is read now, before the delay: a bar at 0.3 will grow to 0.4. The 1 s delay
    // matches the box's flight, so the bar moves when the box lands.
    tweens.fill(*bar, bar->fillAmount() + kBarStep, kBarGrowSeconds)->setDelay(kBarGrowDelay).setEase(engine::Ease::Linear);
}

void LobbyEffect::InitProgressBar() {
    auto* levels = LevelDataController::Required("LobbyEffect");
    // The bar wraps every ten levels: 27 passed levels give p = 7, a fill of 0.7, the text "7/10"
    // and the second sprite; 23 give 3 and the first sprite; 30 start again at 0.
    const int p = (levels ? levels->GetCurrentTotalPassedLevel() : 0) % kBarLevels;
    if (auto* bar = progressBar.get()) bar->setFillAmount(static_cast<float>(p) * kBarStep);
    if (auto* box = halfBox.get()) box->setSprite(boxSprite[p < kBarLevels / 2 ? 0 : 1]);
    if (auto* number = progressNumber.get()) number->setText(std::to_string(p) + "/" + std::to_string(kBarLevels));
}

void AutoChangeWorld::start() { startRoutine(run()); }

engine::Routine AutoChangeWorld::run() {
    auto* levels = LevelDataController::Required("LobbyEffect");
    auto* lobby = engine::Engine::current().findObjectOfType<LobbyState>();
    // Staying in this hotel (its last), nothing moves: a fog close of the sub machine would take
    // away the coming-soon screen the sequence has just queued.
    if (lobby && levels && levels->currentLevel && levels->currentLevel->chapter != LobbyState::WorldIndex())
        lobby->ChangeWorldWithDelay(levels->currentLevel->chapter);
    co_await engine::waitRealtime(kLifeSeconds);
    engine::Engine::current().destroy(gameObject());
}

}  // namespace game
