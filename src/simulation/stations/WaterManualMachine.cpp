/*
 * Runs a station whose shelf the clerk refills one item per visit. Selecting it queues a
 * conditional move and a work command; the work coroutine counts workDuration down, then
 * CompleteWork spawns the item. Capacity is checked before the walk, at the start of work and at
 * spawning, because the shelf can change in between. activeFoods is the shared state: oldest
 * first, pruned before it is counted or taken from.
 */
#include "simulation/stations/WaterManualMachine.h"

#include "data/tables/HotelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/visuals/RoundClockController.h"
#include "simulation/stations/StationTables.h"

namespace game {

namespace {
// At namespace scope the list's backing array lives as long as the program, so it stays valid
// after onEnable returns.
const std::initializer_list<ZubMessageType> kMessages = {ZubMessageType::OnGamePlay, ZubMessageType::OnGamePause,
                                                         ZubMessageType::OnGameEnd, ZubMessageType::OnGameStart,
                                                         ZubMessageType::OnActivateEnergyBuff};
}  // namespace

void WaterManualMachine::onEnable() {
    ConnectStation(*this, kMessages, [this] { OnSelect(); });
}

void WaterManualMachine::onDisable() {
    DisconnectStation();
}

void WaterManualMachine::ShowSmoke(bool shown) {
    if (smoke) smoke->setActive(shown);
}

// Drops null, destroyed and pooled items. The null test must come first, and erasing keeps the
// order, so back() is still the newest item.
void WaterManualMachine::Prune() {
    std::erase_if(activeFoods, [](Food* f) { return !f || f->isDestroyed() || f->IsInPool(); });
}

int WaterManualMachine::FoodCount() {
    Prune();
    return static_cast<int>(activeFoods.size());
}

// A locked machine also gets its timer, tag and clock reset; only the stock and level values below
// need an unlocked one.
void WaterManualMachine::InitMachine() {
    const MachineData* data = GetMachineData();
    const int level = GetLevel();
    ApplyUnlock();
    timeRemain = 0;
    isWorkDone = true;
    if (indexTag) indexTag->HideTag();
    // Hide the old clock before the pointer is replaced, or it could no longer be reached from
    // here.
    if (workClock) workClock->HideClock();
    workClock = workClockNormal;
    if (!isMachineUnlocked || !data) return;
    Prune();
    for (auto it = activeFoods.rbegin(); it != activeFoods.rend(); ++it) (*it)->DisposeFood();
    activeFoods.clear();
    LoadWorkTime(data, level);
    maxFood = StationTables::At(data->count, level, maxFood);
    // Levels past the last set reuse it: with 3 sets, level 2 picks index 1 and level 5 picks
    // index 2.
    currentSpawnPos = spawnsPos.empty() ? nullptr : spawnsPos[std::min(spawnsPos.size(), static_cast<size_t>(level)) - 1];
    for (auto* set : spawnsPos)
        if (set) set->setActive(set == currentSpawnPos);
    ShowSmoke(false);
}

void WaterManualMachine::Handle(const Message& message) {
    if (!isMachineUnlocked || HandleShared(message) || message.type != ZubMessageType::OnGameEnd) return;
    // The coroutine is cut off wherever it waits and never reaches its own ending, so the lines
    // below do that cleanup, isWorkDone included.
    stopAllRoutines();
    timeRemain = 0;
    isWorkDone = true;
    ShowSmoke(false);
    if (workClock) workClock->HideClock();
}

bool WaterManualMachine::CanWork(int) { return FoodCount() < maxFood; }

void WaterManualMachine::OnSelect() {
    if (!CanSendClerk() || !isMachineUnlocked) return;
    engine::Weak<WaterManualMachine> self(this);
    const engine::Vec3 where = target ? target->position() : gameObject().position();
    std::vector<std::unique_ptr<Command>> pair;
    // The condition may run after this call, so it holds a weak reference and fails once the
    // machine is gone.
    pair.push_back(std::make_unique<ConditionMoveCommand>(
        where, [self](int payload) { auto* s = self.get(); return s && s->CanWork(payload); }, itemId, indexTag));
    pair.push_back(std::make_unique<WorkCommand>(*this, character));
    character->TryAddCommands(std::move(pair));
}

void WaterManualMachine::Work() { RestartCoroutine(runWork, ProcessWork()); }

engine::Routine WaterManualMachine::ProcessWork() {
    isWorkDone = false;
    // A full shelf costs the clerk only the fail bubble and half a second; no smoke or animation
    // starts.
    if (!CanWork(0)) {
        PlayFailFeedback(static_cast<int>(BubbleType::WORKING), itemId);
        co_await engine::waitSeconds(kFailSeconds);
        Send(ZubMessageType::OnGetItemOrder);
        isWorkDone = true;
        co_return;
    }
    if (character) character->PlayAnimation(AssistantCharacter::WORK, false);
    ShowSmoke(true);
    timeRemain = workDuration;
    while (timeRemain > 0) {
        co_await engine::nextFrame();
        timeRemain -= static_cast<float>(engine::Time::deltaTime());
        if (workClock) workClock->SetFillAmount(Progress(timeRemain, workDuration), 1);
    }
    if (workClock) workClock->HideClock();
    CompleteWork();
    Send(ZubMessageType::OnGetItemOrder);
    isWorkDone = true;
}

void WaterManualMachine::CompleteWork() {
    if (!CanWork(0)) return;
    // After a full countdown timeRemain is already 0 or less, so this idle switch applies only
    // when work is completed early.
    if (timeRemain > 0 && character) character->PlayAnimation(AssistantCharacter::IDLE, false);
    ShowSmoke(false);
    timeRemain = 0;
    auto* factory = FoodFactory::TryInstance();
    if (!factory) return;
    const size_t n = activeFoods.size();
    // The item count is the index of the next free child: with 2 items, child(2). With no child
    // left the set itself is the parent, and without a set the machine's object.
    engine::GameObject* slot = currentSpawnPos && n < currentSpawnPos->childCount() ? &currentSpawnPos->child(n)
                                                                                   : (currentSpawnPos ? currentSpawnPos : &gameObject());
    if (Food* food = factory->SpawnFoodById(itemId, slot)) activeFoods.push_back(food);
}

bool WaterManualMachine::HasFood() { return FoodCount() > 0; }

void WaterManualMachine::OnTakingItem(AssistantCharacter& clerk) {
    Prune();
    if (activeFoods.empty()) return;
    Food* last = activeFoods.back();
    // Removed before the hand-over, so the shelf has stopped counting the item when the clerk gets
    // it.
    activeFoods.pop_back();
    clerk.TakeItem(*last);
}

}  // namespace game
