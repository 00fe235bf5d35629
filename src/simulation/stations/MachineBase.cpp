/*
 * Carries the shared steps of a station's level: unlocking from the tables, working out the work
 * time, running the dial and queuing the clerk's visit. A level's reset unlocks the station and
 * loads its base work time, and the play message turns that base into the real duration and picks
 * the dial. While a work runs, the time left is the one shared value that the work loop, the dial
 * and the energy buff read or change. The clerk reaches a station through a tap, which queues a
 * conditional walk and a work command as a pair.
 */
#include "simulation/stations/MachineBase.h"

#include <algorithm>
#include <string>

#include "data/AudioController.h"
#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/bus/MessageManager.h"
#include "data/PassHelperController.h"
#include "data/tables/SkinDataController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/world/Selectable.h"
#include "engine/anim/Tweens.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/Command.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/boosts/EnergyBuffController.h"
#include "simulation/LevelContext.h"
#include "simulation/visuals/RoundClockController.h"
#include "simulation/stations/StationTables.h"

namespace game {

float MachineBase::TimeMultiplier() { return LevelContext::HasBoost(BoostType::WorkSpeed) ? 0.5f : 1.0f; }

int MachineBase::CoinMultiplier() { return LevelContext::HasBoost(BoostType::GoldEarn) ? 2 : 1; }

// The booster and the energy buff don't multiply: the smaller factor wins. The helper and outfit
// percentages are added together before they are taken off. With base 2, the booster on, a buff of
// 1, helper 10 and outfit 20, the result is 2 × 0.5 × 0.7 = 0.7 s.
float MachineBase::ComputeWorkDuration(float base) {
    const auto* helper = LevelContext::CurrentHelper();
    const auto* skin = LevelContext::CurrentSkin();
    const float mult = helper ? static_cast<float>(helper->workTimeMult) : 0.0f;
    const float bonus = skin ? static_cast<float>(skin->workTimeBonus) : 0.0f;
    return base * std::min(TimeMultiplier(), EnergyBuffController::EnergyBuff()) * (1.0f - mult / 100.0f - bonus / 100.0f);
}

void MachineBase::ApplyEnergyBuff() {
    workDuration = ComputeWorkDuration(workDurationBase);
    // A buff value of 0 makes the duration 0 as well, and clearing the time left lets a running
    // work loop finish at its next check. With another value the running work keeps its time left,
    // and only its dial is measured against the new duration.
    if (EnergyBuffController::EnergyBuff() == 0) timeRemain = 0;
}

// The clock is a reference to the caller's pointer, so the old dial must be hidden before the
// pointer moves on; afterwards nothing here would reach it.
void MachineBase::SwapClock(RoundClockController*& clock, RoundClockController* normal, RoundClockController* boost) {
    if (clock) clock->HideClock();
    clock = TimeMultiplier() < 1 ? boost : normal;
}

void MachineBase::ChangeClock() { SwapClock(workClock, workClockNormal, workClockBoost); }

bool MachineBase::WorkFrame() {
    timeRemain -= static_cast<float>(engine::Time::deltaTime());
    if (workClock) workClock->SetFillAmount(Progress(timeRemain, workDuration), true);
    return !(timeRemain <= 0);
}

bool MachineBase::CanSendClerk() { return character && character->CanAddCommand() && isPlaying; }

// Stopping first keeps at most one routine per handle; otherwise a second work would count down
// the same timeRemain alongside the first.
void MachineBase::RestartCoroutine(engine::RoutineHandle& handle, engine::Routine routine) {
    stopRoutine(handle);
    handle = startRoutine(std::move(routine));
}

void MachineBase::StopOneCoroutine(const engine::RoutineHandle& handle) { stopRoutine(handle); }

MachineData* MachineBase::GetMachineData() const {
    auto* hotels = HotelDataController::Required("MachineBase");
    MachineData* data = hotels ? hotels->GetMachineDataById(id) : nullptr;
    if (!data) engine::logError("Station " + std::to_string(id) + " has no table entry");
    return data;
}

// Table levels start at 1 here, so an item level of 0 is read as level 1.
int MachineBase::GetLevel() const { return std::max(1, LevelContext::ItemLevel(id)); }

void MachineBase::ApplyUnlock() {
    const MachineData* data = GetMachineData();
    const LevelData* level = LevelContext::CurrentLevel();
    // Without a table entry or a level the station stays out of play.
    isMachineUnlocked = data && level && level->id >= data->unlock;
    // Only the level that equals the unlock level raises the flag. With unlock 5, level 5 stores
    // 1, while level 6 leaves the station open and the flag untouched.
    if (data && level && level->id == data->unlock) engine::Prefs::get().setInt(std::to_string(id), 1);
    ShowLooks();
}

void MachineBase::ShowLooks() {
    auto& self = gameObject();
    if (self.childCount() > 0) self.child(0).setActive(!isMachineUnlocked);
    if (self.childCount() > 1) self.child(1).setActive(isMachineUnlocked);
}

// Reading the flag also clears it, so one raise gives one pop. A missing key reads as -1 and
// counts as no flag.
bool MachineBase::ConsumeUpgradeFlag() {
    auto& prefs = engine::Prefs::get();
    const std::string key = std::to_string(id);
    if (prefs.getInt(key, -1) != 1) return false;
    prefs.setInt(key, 0);
    return true;
}

void MachineBase::LoadWorkTime(const MachineData* data, int level) {
    // The present base time is passed as the fallback. This reads isMachineUnlocked, so
    // ApplyUnlock has to run before it.
    if (isMachineUnlocked && data) workDurationBase = StationTables::At(data->workTimes, level, workDurationBase);
}

void MachineBase::ResetForLevel(bool normalDial) {
    const MachineData* data = GetMachineData();
    const int level = GetLevel();
    ApplyUnlock();
    timeRemain = 0;
    // The dial is switched before HideClock below, so that the hiding reaches the dial that is
    // current from now on.
    if (normalDial) workClock = workClockNormal;
    isWorkDone = true;
    if (indexTag) indexTag->gameObject().setActive(false);
    if (workClock) workClock->HideClock();
    LoadWorkTime(data, level);
}

bool MachineBase::HandleShared(const Message& message) {
    switch (message.type) {
        case ZubMessageType::OnGameStart:
            if (ConsumeUpgradeFlag()) startRoutine(DelayUpgradeEffect(upgradeEffectPrefab));
            return true;
        case ZubMessageType::OnGamePlay:
            isPlaying = true;
            // The duration is worked out at play rather than at the reset, from the base time
            // loaded there and the boosters that hold now. ChangeClock then picks the dial by the
            // same booster.
            workDuration = ComputeWorkDuration(workDurationBase);
            ChangeClock();
            return true;
        case ZubMessageType::OnGamePause:
            isPlaying = false;
            return true;
        case ZubMessageType::OnActivateEnergyBuff:
            ApplyEnergyBuff();
            return true;
        default:
            return false;
    }
}

bool MachineBase::QueueClerkWork(std::function<bool(int)> precheck, CommandIndexTag* tag) {
    if (!character) return false;
    // Without a target object the clerk walks to the station's own position.
    const engine::Vec3 where = target ? target->position() : gameObject().position();
    std::vector<std::unique_ptr<Command>> pair;
    pair.push_back(std::make_unique<ConditionMoveCommand>(where, std::move(precheck), 0, tag));
    pair.push_back(std::make_unique<WorkCommand>(*this, character));
    // Both commands go in with one call, so a work is not queued without the walk and check that
    // precede it.
    return character->TryAddCommands(std::move(pair));
}

engine::Routine MachineBase::DelayUpgradeEffect(std::string upgradeEffectPrefab) {
    co_await engine::waitSeconds(0.25);
    auto& eng = engine::Engine::current();
    if (!upgradeEffectPrefab.empty() && eng.hasPrefab(upgradeEffectPrefab)) {
        auto& effect = eng.instantiate(upgradeEffectPrefab);
        effect.setPosition(gameObject().position());
        eng.destroy(effect, 1.0);
    }
    auto& tweens = engine::Tweens::get();
    auto& self = gameObject();
    // The size is taken before the first tween starts, so the bounce ends at the scale the station
    // had, whatever that was.
    const engine::Vec3 s = self.transform().localScale;
    tweens.scale(self, s * 1.15f, 0.15)->setEase(engine::Ease::OutQuad);
    tweens.scale(self, s * 0.93f, 0.2)->setDelay(0.15).setEase(engine::Ease::InOutQuad);
    tweens.scale(self, s, 0.15)->setDelay(0.3).setEase(engine::Ease::InQuad);
}

// This only starts the sound, the animation and the bubble and returns at once; a caller that
// wants a pause has to wait itself.
void MachineBase::PlayFailFeedback(int bubbleType, int itemId) {
    if (!character) return;
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(character->errorHandClip, false);
    character->PlayAnimation(AssistantCharacter::FAIL, false);
    character->ThrowBubble(static_cast<BubbleType>(bubbleType), itemId);
}

void MachineBase::Send(ZubMessageType type) {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(type));
}

engine::Connection MachineBase::RegisterTap(std::function<void()> onTap) {
    auto* selectable = getComponent<engine::Selectable>();
    if (!selectable) selectable = &gameObject().addComponent<engine::Selectable>();
    return selectable->connectTapListener(std::move(onTap));
}

void MachineBase::ConnectStation(IMessageHandle& handler, std::initializer_list<ZubMessageType> types,
                                 std::function<void()> onTap) {
    // The two halves are guarded separately, so a repeated call adds no second subscription or tap
    // listener. If the bus was absent the first time, a later call tries again.
    if (stationMessages_.Empty())
        if (auto* bus = MessageManager::TryInstance()) stationMessages_.Add(*bus, types, handler);
    if (onTap && !stationTap_) stationTap_ = RegisterTap(std::move(onTap));
}

void MachineBase::DisconnectStation() {
    stationMessages_.Clear();
    stationTap_.disconnect();
}

float MachineBase::Progress(float remain, float duration) {
    // A duration of 0 shows a full dial and avoids the division. Otherwise 0.5 s left of 2 s gives
    // 0.75, and a time left below zero is held at 1.
    if (!(duration > 0)) return 1.0f;
    return std::clamp(1.0f - remain / duration, 0.0f, 1.0f);
}

}  // namespace game
