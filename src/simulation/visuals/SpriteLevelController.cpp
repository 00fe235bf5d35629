/*
 * Keeps an image in step with the saved level of one item. Enabling subscribes to the game-start
 * and data-change messages and refreshes at once; Handle sends both message types to the same
 * UpdateSprite. That method reads the save afresh on each call, so no level is cached here.
 * Disabling drops the subscriptions.
 */
#include "simulation/visuals/SpriteLevelController.h"

#include <string>

#include "data/DataController.h"
#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"

namespace game {

void SpriteLevelController::awake() {
    if (!spriteRenderer) spriteRenderer = getComponent<engine::ui::Image>();
}

void SpriteLevelController::onEnable() {
    if (auto* bus = MessageManager::TryInstance()) {
        messages_.Add(*bus, ZubMessageType::OnGameStart, *this);
        messages_.Add(*bus, ZubMessageType::OnDataChange, *this);
        subscribed_ = true;
    }
    // Messages sent while this component was disabled did not reach it, so the picture may be out
    // of date.
    UpdateSprite();
}

void SpriteLevelController::onDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    messages_.Clear();
}

void SpriteLevelController::Handle(const Message& message) {
    switch (message.type) {
        case ZubMessageType::OnGameStart:
        case ZubMessageType::OnDataChange:
            UpdateSprite();
            break;
        default:
            break;
    }
}

void SpriteLevelController::UpdateSprite() {
    if (!spriteRenderer) return;
    int level = 1;  // no save yet: the first look
    if (auto* data = DataController::Loaded()) {
        auto saved = data->GetItemLevel(id);
        if (!saved) {
            engine::logWarning("SpriteLevelController: item " + std::to_string(id) + " is not in the save (" +
                               gameObject().name() + ")");
            return;
        }
        level = *saved;
    }
    // Levels count from 1: with three sprites, 1 to 3 are shown, while 0 or 4 leaves the current
    // picture in place.
    if (level < 1 || static_cast<size_t>(level) > sprites.size()) {
        engine::logWarning("SpriteLevelController: no sprite for level " + std::to_string(level) + " of item " +
                           std::to_string(id) + " on " + gameObject().name());
        return;
    }
    spriteRenderer->setSprite(sprites[static_cast<size_t>(level) - 1]);
}

}  // namespace game
