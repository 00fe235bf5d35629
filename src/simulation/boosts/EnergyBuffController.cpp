/*
 * Charges a bar with completed orders and turns a full bar into a timed buff. An OnCompleteOrder
 * message sends a prop flying to the bar, its landing adds one step, and the step that reaches
 * maxEnergyBuff starts buffRoutine, which raises buffActive_, drains the bar frame by frame and
 * lowers the flag again. The clerk learns of both changes through OnActivateEnergyBuff and reads
 * the static EnergyBuff for its speed. Orders count once SetPlayState has bound a screen and
 * ResetEnergyBuff has found a level with steps.
 */
#include "simulation/boosts/EnergyBuffController.h"

#include <cmath>

#include "data/AudioController.h"
#include "data/tables/LevelData.h"
#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/Tweens.h"
#include "simulation/LevelContext.h"

namespace game {

namespace {

constexpr ZubMessageType kTopics[] = {ZubMessageType::OnCompleteOrder, ZubMessageType::OnGamePause,
                                      ZubMessageType::OnGamePlay, ZubMessageType::OnLoseGame,
                                      ZubMessageType::OnWinGame};

void send(ZubMessageType type, int value) {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(type, Message::Data{std::any(value)}));
}

}  // namespace

float EnergyBuffController::EnergyBuff() { return IsEnergyBuffActive() ? 0.0f : 1.0f; }

bool EnergyBuffController::IsEnergyBuffActive() {
    auto* controller = TryInstance();
    // A missing or destroyed instance reads as no buff, so callers need no check of their own.
    return controller && !controller->isDestroyed() && controller->buffActive_;
}

int EnergyBuffController::StepsFor(const LevelData& level) {
    float sum = 0;
    for (const auto& c : level.customers)
        sum += static_cast<float>(c.totalOrder + c.preOrder + c.postOrder + c.preCheckOut + c.preCheckIn + 2);
    // A sum of 15 gives 4.5 and so 4 steps, while 25 gives 7.5 and so 8. A level without customers
    // gives 0, which keeps the bar from charging.
    return static_cast<int>(std::nearbyint(sum * 3.0f / 10.0f));  // default rounding: halves to even
}

void EnergyBuffController::SetPlayState(engine::GameObject* playState) {
    // bound_ stays true if the screen object is destroyed later: orders go on charging, and
    // lateUpdate hides the bar because the weak handle is empty.
    playState_ = playState ? engine::Weak<engine::GameObject>(*playState) : engine::Weak<engine::GameObject>();
    bound_ = playState != nullptr;
}

void EnergyBuffController::ResetEnergyBuff() {
    currentEnergyBuff = 0;
    buffActive_ = false;
    highlight_ = false;
    const LevelData* level = LevelContext::CurrentLevel();
    maxEnergyBuff = level ? StepsFor(*level) : 0;
    resetTask_ = clearFillLater();
}

engine::Task<void> EnergyBuffController::clearFillLater() {
    engine::Weak<EnergyBuffController> self(this);
    co_await engine::delay(kResetDelayMs);
    if (auto* c = self.get()) c->fillWidth_ = 0;
}

void EnergyBuffController::OnCompleteOrder(const engine::Vec3& position) {
    if (!bound_ || buff_.running() || maxEnergyBuff <= 0) return;
    auto& engine = engine::Engine::current();
    auto& prop = engine.createObject(kPropName);
    prop.setPosition(position);
    engine::Vec3 to = gameObject().position();
    engine::Weak<EnergyBuffController> self(this);
    engine::Weak<engine::GameObject> weakProp(prop);
    // The flight lasts half a second, in which the bar or the prop may go away, hence the weak
    // handles.
    engine::Tweens::get().move(prop, to, kPropFlightSeconds)->setEase(engine::Ease::InCubic).onComplete([self, weakProp] {
        if (auto* c = self.get()) c->OnPropArrived();
        if (auto* p = weakProp.get()) engine::Engine::current().destroy(*p);
    });
}

void EnergyBuffController::OnPropArrived() {
    // Checked again on landing, because props launched before the bar filled can arrive while the
    // buff runs and would push the count past the maximum.
    if (buff_.running() || maxEnergyBuff <= 0) return;
    ++currentEnergyBuff;
    // With a mask width of 100, step 3 of 4 gives a fill of 75.
    fillWidth_ = originMaskWidth * static_cast<float>(currentEnergyBuff) / static_cast<float>(maxEnergyBuff);
    if (currentEnergyBuff == maxEnergyBuff) startBuff();
}

void EnergyBuffController::startBuff() {
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(energyBuffClip);
    buff_ = startRoutine(buffRoutine());
}

engine::Routine EnergyBuffController::buffRoutine() {
    // The flag changes before the message goes out, here and at the end, since the clerk answers
    // by recomputing its speed from it.
    buffActive_ = true;
    highlight_ = true;
    send(ZubMessageType::OnActivateEnergyBuff, 1);
    double remaining = kBuffSeconds;
    while (remaining > 0) {
        fillWidth_ = static_cast<float>(remaining) * originMaskWidth / static_cast<float>(kBuffSeconds);
        co_await engine::nextFrame();
        remaining -= engine::Time::deltaTime();
    }
    buffActive_ = false;
    currentEnergyBuff = 0;
    highlight_ = false;
    fillWidth_ = 0;
    send(ZubMessageType::OnActivateEnergyBuff, 0);
}

void EnergyBuffController::Handle(const Message& message) {
    switch (message.type) {
        case ZubMessageType::OnCompleteOrder:
            if (const auto* at = message.get<engine::Vec3>(0)) OnCompleteOrder(*at);
            else OnCompleteOrder(gameObject().position());
            break;
        case ZubMessageType::OnWinGame:
        case ZubMessageType::OnLoseGame: break;
        default: break;
    }
}

void EnergyBuffController::onEnable() {
    if (auto* bus = MessageManager::TryInstance())
        for (auto t : kTopics) messages_.Add(*bus, t, *this);
}

void EnergyBuffController::onDisable() {
    messages_.Clear();
    stopAllRoutines();
    // A stopped routine does not reach its closing lines, so the flag is lowered here.
    buffActive_ = false;
}

void EnergyBuffController::lateUpdate() {
    auto* screen = playState_.get();
    barShown_ = bound_ && screen && screen->activeInHierarchy();
}

}  // namespace game
