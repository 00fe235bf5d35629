/*
 * Arms tutorial events on the message bus, fires each at most once between resets, and keeps
 * completed ids in the saved game data. Register subscribes, Handle fires and then calls
 * UnRegister, which saves before it drops the subscription. Load restores isCompleted, which makes
 * Handle ignore further messages.
 */
#include "screens/tutorial/GameEvent.h"

#include <algorithm>
#include <vector>

#include "data/DataController.h"
#include "data/bus/MessageManager.h"
#include "data/OneTimeIds.h"
#include "engine/Engine.h"

namespace game {

bool GameEvent::FirstValueHas(const Message& message, int32_t value) {
    if (const auto* ints = message.get<std::vector<int32_t>>(0))
        return std::find(ints->begin(), ints->end(), value) != ints->end();
    return false;
}

void GameEvent::Handle(const Message& message) {
    if (message.type != messageType || isCompleted || !Fires(message)) return;
    // Set before the template is made, so a message sent during its creation can't fire the event
    // again; UnRegister also needs it, as Save skips an event that is not completed.
    isCompleted = true;
    auto& engine = engine::Engine::current();
    if (!tutorialPrefab.empty()) {
        if (engine.hasPrefab(tutorialPrefab)) engine.instantiate(tutorialPrefab);
        else engine.createObject(tutorialPrefab);
    }
    UnRegister();
}

void GameEvent::Load() {
    auto* data = DataController::Required("GameEvent");
    isCompleted = data && data->HasGameData() && OneTimeIds::Has(data->gameData(), OneTimeKind::Tutorial, id);
}

void GameEvent::Register() {
    if (registered_) return;
    if (auto* bus = MessageManager::TryInstance()) {
        messages_.Add(*bus, messageType, *this);
        registered_ = true;
    }
}

void GameEvent::UnRegister() {
    // Comes before the registration check, so a completed event is stored even when it holds no
    // subscription.
    Save();
    if (!registered_) return;
    registered_ = false;
    messages_.Clear();
}

void GameEvent::Save() {
    auto* data = DataController::Required("GameEvent");
    if (!isCompleted || !data || !data->HasGameData()) return;
    if (OneTimeIds::Mark(data->gameData(), OneTimeKind::Tutorial, id)) data->SaveData();
}

int GameEvent::CompareTo(const GameEvent* other) const {
    if (!other) return 1;
    return id < other->id ? -1 : (id > other->id ? 1 : 0);
}

}  // namespace game
