/*
 * Shows a tutorial bubble's text, using the key itself where no translation is found, and moves on
 * after a real-time wait begun on each enable.
 */
#include "screens/tutorial/BubbleTutorialState.h"

#include "engine/Engine.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Text.h"

namespace game {

void BubbleTutorialState::onEnable() {
    timeStamp = engine::Time::time();
    if (auto* label = dialog.get()) label->setText(engine::Localization::get().text(key, key));
    setChildren(true);
    startRoutine(show());
}

engine::Routine BubbleTutorialState::show() {
    co_await engine::waitRealtime(delay);
    moveOn();
}

}  // namespace game
