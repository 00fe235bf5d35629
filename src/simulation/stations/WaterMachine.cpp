/*
 * Keeps a shelf stocked on a timer and lets the clerk take items from it. Game start puts the
 * machine in Working; update steps the timer until CompleteWork fills the shelf and moves it to
 * Completed, where the timer rests. A successful take in ProcessWork puts it back in Working with
 * a full timer, so state alone decides whether time runs. activeFoods lists what stands on the
 * shelf and must lose an item once the clerk holds it.
 */
#include "simulation/stations/WaterMachine.h"

#include "data/tables/HotelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/visuals/MecanimAnimationController.h"
#include "simulation/visuals/RoundClockController.h"
#include "simulation/stations/StationTables.h"

namespace game {

namespace {
const std::initializer_list<ZubMessageType> kMessages = {
    ZubMessageType::OnGameStart, ZubMessageType::OnGamePlay, ZubMessageType::OnGamePause,
    ZubMessageType::OnGameEnd, ZubMessageType::OnActivateEnergyBuff, ZubMessageType::OnDataChange};
constexpr double kSkinDelayMs = 100;

// The weak reference lets the controller disappear during the delay; the skin change is then
// skipped. The skin name is taken by value because the caller's string is gone by the time it is
// used.
engine::Task<void> SkinLater(engine::Weak<MecanimAnimationController> controller, std::string skin) {
    co_await engine::delay(kSkinDelayMs);
    if (auto* c = controller.get()) c->SetMachineSkin(skin);
}
}  // namespace

void WaterMachine::onEnable() {
    ConnectStation(*this, kMessages, [this] { OnSelect(); });
}

void WaterMachine::onDestroy() {
    DisconnectStation();
}

void WaterMachine::Animate(const char* anim) {
    if (animationController) animationController->PlayAnimation(anim);
}

void WaterMachine::ShowSmoke(bool shown) {
    if (smoke) smoke->setActive(shown);
}

void WaterMachine::ApplySkin() {
    if (animationController) animationController->SetMachineSkin(std::to_string(GetLevel()));
}

void WaterMachine::ClearShelf() {
    for (auto it = activeFoods.rbegin(); it != activeFoods.rend(); ++it)
        if (*it && !(*it)->isDestroyed()) (*it)->DisposeFood();
    // The pointers are dropped together with the items, so no later pass disposes of the same food
    // twice.
    activeFoods.clear();
}

void WaterMachine::InitMachine() {
    const MachineData* data = GetMachineData();
    const int level = GetLevel();
    ApplyUnlock();
    isWorkDone = true;
    if (indexTag) indexTag->HideTag();
    ClearShelf();
    // The clock in use is hidden before the normal one replaces it; after the switch the old one
    // could no longer be reached through workClock.
    if (workClock) workClock->HideClock();
    workClock = workClockNormal;
    // A locked machine, or one without table data, still gets its shelf emptied and clock hidden,
    // but loads no level values.
    if (!isMachineUnlocked || !data) return;
    LoadWorkTime(data, level);
    maxFood = StationTables::At(data->count, level, maxFood);
    // Levels count from 1 and the last set serves all higher ones: with three sets, level 2 picks
    // index 1 and level 5 picks index 2. The loop below leaves just the chosen set active.
    currentSpawnPos = spawnsPos.empty() ? nullptr : spawnsPos[std::min(spawnsPos.size(), static_cast<size_t>(level)) - 1];
    for (auto* set : spawnsPos)
        if (set) set->setActive(set == currentSpawnPos);
    if (animationController)
        static_cast<void>(SkinLater(engine::Weak<MecanimAnimationController>(animationController), std::to_string(level)));
}

void WaterMachine::Handle(const Message& message) {
    if (!isMachineUnlocked) return;
    switch (message.type) {
        case ZubMessageType::OnGameStart:
            // The level opens with a full work period, so the first items appear when that runs
            // out. The duration is computed afresh from its base value each time.
            state = MachineStates::Working;
            Animate("Work");
            workDuration = ComputeWorkDuration(workDurationBase);
            timeRemain = workDuration;
            ShowSmoke(true);
            break;
        case ZubMessageType::OnGamePlay:
            if (animationController) animationController->Resume();
            break;
        case ZubMessageType::OnGamePause:
        case ZubMessageType::OnGameEnd:
            if (animationController) animationController->Pause();
            break;
        case ZubMessageType::OnDataChange:
            ApplySkin();
            break;
        default:
            break;
    }
    // Every message also goes to the shared handling, including the energy buff, which has no case
    // of its own above.
    HandleShared(message);
}

void WaterMachine::update() {
    // Completed stops the timer here, so a full shelf is not refilled over and over.
    if (!isPlaying || state != MachineStates::Working) return;
    if (!WorkFrame()) CompleteWork();
}

void WaterMachine::CompleteWork() {
    if (workClock) {
        workClock->SetFillAmount(1.0f, false);
        workClock->HideClock();
    }
    state = MachineStates::Completed;
    Animate("Completed");
    startRoutine(DisplayTick());
    ShowSmoke(false);
    // Leftovers are removed before the refill, so the count cannot grow past maxFood: with maxFood
    // 3 and two items left, two are disposed of and three are spawned.
    ClearShelf();
    auto* factory = FoodFactory::TryInstance();
    if (!factory) return;
    for (int i = 0; i < maxFood; ++i) {
        // Each item gets its own child of the spawn set; extra ones go on the set itself, or on
        // the machine if there is no set. With two children and maxFood 3, items 0 and 1 use the
        // children and item 2 the set.
        engine::GameObject* slot = currentSpawnPos && static_cast<size_t>(i) < currentSpawnPos->childCount()
                                       ? &currentSpawnPos->child(static_cast<size_t>(i))
                                       : (currentSpawnPos ? currentSpawnPos : &gameObject());
        if (Food* food = factory->SpawnFoodById(itemId, slot)) activeFoods.push_back(food);
    }
}

engine::Routine WaterMachine::DisplayTick() {
    // The tick object is optional; when present it is active for a single frame.
    if (!tick) co_return;
    tick->setActive(true);
    co_await engine::nextFrame();
    tick->setActive(false);
}

bool WaterMachine::CanCharacterHoldItem(int) { return character && character->CanHoldItem(); }

void WaterMachine::OnSelect() {
    if (!CanSendClerk() || !isMachineUnlocked) return;
    QueueClerkWork(*this, &WaterMachine::CanCharacterHoldItem, indexTag);
}

void WaterMachine::Work() {
    ShowSmoke(true);
    RestartCoroutine(runWork, ProcessWork());
}

engine::Routine WaterMachine::ProcessWork() {
    isWorkDone = false;
    // Items destroyed or returned to the pool elsewhere may still be listed, so they are dropped
    // before the shelf is judged empty or its front item is used.
    std::erase_if(activeFoods, [](Food* f) { return !f || f->isDestroyed() || f->IsInPool(); });
    if (!activeFoods.empty() && CanCharacterHoldItem(0)) {
        Food* first = activeFoods.front();
        // The item leaves the list before it reaches the hands; if it stayed, the next ClearShelf
        // would dispose of food the clerk is carrying.
        activeFoods.erase(activeFoods.begin());
        character->TakeItem(*first);
        state = MachineStates::Working;
        Animate("Work");
        // The period restarts in full even if it was already running: with a duration of 8 and 3
        // left, it goes back to 8. Items still on the shelf can be taken meanwhile.
        timeRemain = workDuration;
        Send(ZubMessageType::OnGetItemOrder);
        isWorkDone = true;
        co_return;
    }
    // An empty shelf shows that the machine is still working; otherwise the hands were the
    // obstacle. Neither case touches the timer or the state.
    const auto bubble = activeFoods.empty() ? BubbleType::WORKING : BubbleType::FULLHAND;
    PlayFailFeedback(static_cast<int>(bubble), 0);
    co_await engine::waitSeconds(kFailSeconds);
    Send(ZubMessageType::OnGetItemOrder);
    isWorkDone = true;
}

}  // namespace game
