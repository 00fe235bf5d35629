/*
 * Picks and starts the tutorial that fits a bus message and the current level, and keeps the pause
 * button and the text overlay in step with it. The controller's state machine selects a holder,
 * and enabling that holder starts its own step machine. Completion comes back over the bus: the
 * controller then shows the pause button and the overlay removes itself. A start caused by a new
 * message first returns the machine to its resting state.
 */
#include "screens/tutorial/TutorialController.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/OneTimeIds.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "screens/level/PlayState.h"

namespace game {

// Null stands for no particular level, and Handle then accepts the current one whatever it is.
// Both numbers must be above 0: hotel 2 with level 0 gives null.
std::shared_ptr<LevelData> TutorialHolder::ActivationLevel() const {
    auto* levels = LevelDataController::Required("TutorialController");
    return levels && hotel > 0 && level > 0 ? levels->GetLevelData(hotel, level) : nullptr;
}

void TutorialHolder::onEnable() {
    auto* steps = getComponent<engine::Fsm>();
    if (!steps || steps->stateCount() == 0) return;
    // Leaves the step where an earlier run stopped, so a repeated tutorial enters step 0 afresh.
    steps->exit();
    steps->switchState(size_t{0});
}

void TutorialController::awake() {
    subscribedTypes.clear();
    auto* bus = MessageManager::TryInstance();
    auto& object = gameObject();
    for (size_t i = 0; i < object.childCount(); ++i) {
        auto* holder = object.child(i).getComponent<TutorialHolder>();
        if (!holder) continue;
        const auto type = holder->activationCondition;
        // One subscription per message type: three holders waiting for OnGameStart still make
        // Handle run once for each message, not three times.
        if (std::find(subscribedTypes.begin(), subscribedTypes.end(), type) != subscribedTypes.end()) continue;
        subscribedTypes.push_back(type);
        if (bus) messages_.Add(*bus, type, *this);
    }
    if (auto* machine = getComponent<engine::Fsm>()) machine->switchState(size_t{0});
    if (bus) messages_.Add(*bus, ZubMessageType::OnCompleteTutorial, *this);
}

void TutorialController::onDestroy() {
    messages_.Clear();
}

// Looks the holder up again only when the machine's current object differs from the cached
// holder's. A state without a TutorialHolder, such as a plain resting child, gives null.
TutorialHolder* TutorialController::Running() const {
    // The components found last stand while they live: components are only ever added after them.
    auto* machine = machine_.get();
    if (!machine) machine_ = machine = getComponent<engine::Fsm>();
    auto* current = machine ? machine->current() : nullptr;
    if (!current) return nullptr;
    auto* holder = running_.get();
    if (!holder || &holder->gameObject() != current) running_ = holder = current->getComponent<TutorialHolder>();
    return holder;
}

void TutorialController::setPauseButton(bool shown) {
    auto* play = engine::Engine::current().findObjectOfType<PlayState>(true);
    if (auto* button = play ? play->pauseBtn.get() : nullptr) button->setActive(shown);
}

void TutorialController::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnCompleteTutorial) {
        setPauseButton(true);
        return;
    }
    auto* machine = getComponent<engine::Fsm>();
    if (!machine) return;
    // A running tutorial is cut off: its steps give the time scale back as they are left.
    if (Running()) {
        setPauseButton(true);
        // A tutorial cut off here has not announced its completion, so its overlay would stay
        // beside the next one.
        if (auto* overlay = overlay_.get()) engine::Engine::current().destroy(*overlay);
    }
    // Happens before the search, so a message that fits no holder still leaves the controller at
    // rest.
    machine->switchState(size_t{0});
    auto* levels = LevelDataController::Required("TutorialController");
    const auto current = levels ? levels->currentLevel : nullptr;
    auto& object = gameObject();
    TutorialHolder* match = nullptr;
    // The first fit in child order wins, so a holder for every level takes the message ahead of a
    // level-bound holder placed after it.
    for (size_t i = 0; i < object.childCount() && !match; ++i) {
        auto* holder = object.child(i).getComponent<TutorialHolder>();
        if (!holder || holder->activationCondition != message.type) continue;
        const auto at = holder->ActivationLevel();
        // Compares pointers, not hotel and level numbers: both must be the same LevelData object.
        if (!at || at == current) match = holder;
    }
    if (!match) return;
    auto* data = DataController::Required("TutorialController");
    if (!data || !data->HasGameData()) return;
    const bool shown = OneTimeIds::Has(data->gameData(), OneTimeKind::Tutorial, match->ID());
    if (!shown) start(*match, true);
    else if (match->ShouldRepeat()) start(*match, false);
}

void TutorialController::start(TutorialHolder& holder, bool record) {
    setPauseButton(!holder.ShouldDisablePauseButton());
    // The state is chosen by object name, so holders under one controller need distinct names.
    if (auto* machine = getComponent<engine::Fsm>()) machine->switchState(holder.gameObject().name());
    auto& engine = engine::Engine::current();
    auto& overlay = engine.hasPrefab(tutorialText) ? engine.instantiate(tutorialText) : engine.createObject(tutorialText);
    if (!overlay.getComponent<InTutorialText>()) overlay.addComponent<InTutorialText>();
    overlay_ = overlay;
    if (!record) return;
    auto& data = DataController::Instance();
    // The id is recorded at the start, so a tutorial that is cut off later still counts as shown.
    if (OneTimeIds::Mark(data.gameData(), OneTimeKind::Tutorial, holder.ID())) data.SaveData();
}

void InTutorialText::start() {
    if (auto* bus = MessageManager::TryInstance()) {
        messages_.Add(*bus, ZubMessageType::OnCompleteTutorial, *this);
        subscribed_ = true;
    }
}

void InTutorialText::onDestroy() {
    if (!subscribed_) return;
    messages_.Clear();
}

void InTutorialText::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnCompleteTutorial) engine::Engine::current().destroy(gameObject(), kDestroySeconds);
}

void TutorialCompleteNotification::onEnable() {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnCompleteTutorial));
    gameObject().setActive(false);
}

}  // namespace game
