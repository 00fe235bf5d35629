#include "simulation/stations/CleanRoom.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/AssistantCharacter.h"
#include "simulation/CommandIndexTag.h"
#include "simulation/Food.h"
#include "simulation/FoodFactory.h"

namespace game {

namespace {
constexpr double kFailSeconds = 1.0;
const std::initializer_list<ZubMessageType> kMessages = {ZubMessageType::OnGameStart, ZubMessageType::OnGameEnd};
}  // namespace

void CleanRoom::onEnable() {
    Subscribe(*this, kMessages);
    if (!tapListener_) tapListener_ = RegisterTap([this] { OnSelect(); });
}

void CleanRoom::onDisable() {
    Unsubscribe(*this, kMessages);
    UnregisterTap(tapListener_);
}

void CleanRoom::InitMachine() {
    ApplyUnlock();
    isWorkDone = true;
    if (indexTag) indexTag->gameObject().setActive(false);
}

void CleanRoom::Handle(const Message& message) {
    if (!isMachineUnlocked) return;
    if (message.type == ZubMessageType::OnGameStart) {
        isPlaying = true;
        if (ConsumeUpgradeFlag()) startRoutine(DelayUpgradeEffect(upgradeEffectPrefab));
    } else if (message.type == ZubMessageType::OnGameEnd) {
        isPlaying = false;
    }
}

bool CleanRoom::CanCharacterHoldItem(int) { return character && character->CanHoldItem(); }

void CleanRoom::OnSelect() { OnSelectRoom(); }

void CleanRoom::OnSelectRoom() {
    if (!character || !character->CanAddCommand() || !isPlaying || !isMachineUnlocked) return;
    engine::Weak<CleanRoom> self(this);
    QueueClerkWork([self](int payload) { auto* m = self.get(); return m && m->CanCharacterHoldItem(payload); }, indexTag);
}

void CleanRoom::Work() { runWork = startRoutine(ProcessWork()); }

engine::Routine CleanRoom::ProcessWork() {
    isWorkDone = false;
    if (!CanCharacterHoldItem(0)) {
        PlayFailFeedback(static_cast<int>(BubbleType::FULLHAND), 0);
        co_await engine::waitSeconds(kFailSeconds);
        timeRemain = 0;
        Send(ZubMessageType::OnGetItemOrder);
        isWorkDone = true;
        co_return;
    }
    if (auto* factory = FoodFactory::TryInstance())
        if (Food* kit = factory->SpawnFoodById(itemId, &gameObject())) character->TakeItem(*kit);
    timeRemain = 0;
    Send(ZubMessageType::OnGetItemOrder);
    isWorkDone = true;
}

void CleanRoom::CompleteWork() {}

}  // namespace game
