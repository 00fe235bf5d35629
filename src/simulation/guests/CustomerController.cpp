/*
 * Drives a guest from appearance to checkout: it is reset when enabled, waits with limited
 * patience, and changes the score when it is served, times out or pays. DoWait starts a coroutine
 * that counts timeEslapse through a green, a yellow and a red window. Either StopWaiting cuts that
 * short or the time runs out, and both ways raise onWaitTimeOut first and onCompletedAnimTimeOut
 * later. isLike belongs to the current wait, while isHappy spans the stay and is set again by
 * ResetToAppearance.
 */
#include "simulation/guests/CustomerController.h"

#include <algorithm>
#include <any>

#include "data/DataController.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "data/missions/MissionId.h"
#include "data/PassHelperController.h"
#include "data/tables/SkinDataController.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/NavAgent.h"
#include "engine/world/Trigger.h"
#include "engine/anim/Tweens.h"
#include "simulation/visuals/CoinText.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/guests/FollowerController.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/items/HotelProduct.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/items/ProductFactory.h"
#include "simulation/visuals/RoundClockController.h"

namespace game {

namespace {

// Without a message bus the message is silently dropped, so callers need no check of their own.
void send(ZubMessageType type, Message::Data data = {}) {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(type, std::move(data)));
}

void reportMission(int missionId) { send(ZubMessageType::OnProgressingMission, {std::any(missionId), std::any(1)}); }

const LevelData* currentLevel() {
    auto* levels = LevelDataController::Required("CustomerController");
    return levels && levels->currentLevel ? levels->currentLevel.get() : nullptr;
}

LevelScore* score() { return LevelScore::TryInstance(); }

// Chapter 1 levels 1 to 5 show no like or happy effects.
bool effectsShown() {
    // With no level loaded the effects count as shown.
    const LevelData* level = currentLevel();
    return !(level && level->chapter == 1 && level->id <= 5);
}

}  // namespace

CustomerController::CustomerController() {
    commandLength = 4;
    commandRatio = 1;
}

// ---- ring ----

bool CustomerController::CanAddCommand() { return SlotEmpty(lastIndex); }

void CustomerController::AddCommand(std::unique_ptr<Command> command) {
    if (!command || commands.empty() || !SlotEmpty(lastIndex)) return;  // a full ring drops it
    StoreAtLast(std::move(command));
}

bool CustomerController::CanPopCommand() { return !commands.empty() && !SlotEmpty(firstIndex); }

std::unique_ptr<Command> CustomerController::PopCommand() {
    if (!CanPopCommand()) return nullptr;
    return TakeFirst();
}

// Keeps the larger of the two sizes, so slots gained through EnsureRoomFor survive a clear.
void CustomerController::ClearCommands() { ResetRing(std::max(commandLength, RingSize())); }

void CustomerController::PlayAnimation(const std::string& animName, bool /*isFlip*/) {
    currentAnim = animName;
    if (characterAnimator) characterAnimator->play(animName);
}

void CustomerController::OnMoveStarted() {}

// ---- lifecycle ----

void CustomerController::awake() {
    if (!navAgent) navAgent = getComponent<engine::NavAgent>();
    if (!collider) collider = getComponent<engine::Trigger>();
    if (!characterAnimator) characterAnimator = gameObject().getComponentInChildren<engine::Animator>(true);
    customerController = this;
    customerMeshRenderer = &meshRenderer;
    if (happyStatus) happyStatus->setActive(false);
}

void CustomerController::ResetToAppearance() {
    SetCustomerActive(true);
    state = CustomerState::Start;
    isHappy = isLike = true;
    conditionWait = false;
    preCheckInCompleted = 0;
    // Unlike ClearCommands, this goes back to commandLength slots, even if the ring grew during an
    // earlier stay.
    ResetRing(commandLength);
    completedOrderIds.clear();
    clock = clockBack;
    waitTimes = {0, 0, 0};
    timeEslapse = 0;
    isWaiting_ = false;
    if (coinBoost) coinBoost->setActive(MachineBase::CoinMultiplier() > 1);
    meshRenderer.sortingOrder = 1;
}

void CustomerController::onEnable() {
    // On a follower this component stays passive: no ring, no command loop and no messages.
    if (isFollower_) return;
    ResetToAppearance();
    // The listener lives until onDestroy, not onDisable, so a guest that is enabled again must not
    // connect a second one.
    if (collider && !triggerListener_)
        triggerListener_ = collider->connectEnterListener([this](engine::Trigger* other) { OnTriggerEnter(other); });
    StartPlayerLoop();
    if (auto* bus = MessageManager::TryInstance()) {
        messages_.Add(*bus, ZubMessageType::OnGameEnd, *this);
        messages_.Add(*bus, ZubMessageType::OnGamePlay, *this);
    }
}

void CustomerController::onDisable() {
    if (!isFollower_ && !disposed_) {
        // Set before the call, so a disable that happens inside DisposeCustomer does not hand the
        // guest over a second time.
        disposed_ = true;
        if (auto* factory = CustomerFactory::TryInstance()) factory->DisposeCustomer(*this);
    }
    // The companion's object may already be gone (a scene unload destroys both in any order).
    if (auto* companion = follower.get()) engine::destroy(companion->gameObject());
    follower.reset();
    StopPlayerLoop();
    messages_.Clear();
    // This also ends a pending FinishServed or a delayed coin effect, so neither goes on for a
    // disabled guest.
    stopAllRoutines();
    isWaiting_ = false;
}

void CustomerController::onDestroy() {
    triggerListener_.disconnect();
}

void CustomerController::update() {
    if (!isFollower_) UpdateFacing();
}

void CustomerController::UpdateFacing() {
    // The guest's own agent, the one DistanceToDestination would look up on this object. Standing
    // still it keeps its facing whatever the rest says, so that is looked at first.
    if (!navAgent) return;
    const float vx = navAgent->velocity().x;
    if (!(vx > 0) && !(vx < 0)) return;
    // Within 0.2 units of the destination the facing is frozen, so small corrections on arrival do
    // not turn the guest around. A waiting guest keeps the facing DoWait gave it towards its
    // target.
    if (isWaiting_ || engine::Vec3::distance(gameObject().position(), navAgent->destination()) < 0.2f) return;
    if (vx > 0) facingRotation = 180;
    else if (vx < 0) facingRotation = 0;
}

void CustomerController::SetCustomerActive(bool active) {
    if (navAgent) navAgent->setEnabled(active);
    if (collider) collider->setEnabled(active);
}

void CustomerController::Handle(const Message& message) {
    switch (message.type) {
        case ZubMessageType::OnGamePlay:
            if (coinBoost) coinBoost->setActive(MachineBase::CoinMultiplier() > 1);
            break;
        case ZubMessageType::OnGameEnd:
            // The level is over: no wait may count any more; everyone walks out.
            if (waitRoutine.running()) stopRoutine(waitRoutine);
            isWaiting_ = false;
            // The ring and the active command are cleared before SendOut, because clearing
            // afterwards would also drop any command queued by it. With no active command left,
            // the loop can take the next one on its following pass.
            ClearCommands();
            activeCommand.reset();
            waitTimes = {0, 0, 0};
            SetCustomerActive(true);
            if (auto* factory = CustomerFactory::TryInstance()) factory->SendOut(*this);
            ResetCustomerMeshRenderer();
            break;
        default:
            break;
    }
}

void CustomerController::OnTriggerEnter(engine::Trigger* other) {
    if (!other) return;
    const std::string& tag = other->gameObject().tag();
    // The tag has to match the state, so a guest who crosses the checkout trigger on the way to
    // check in reports nothing.
    bool atIn = tag == CHECKIN_TAG && state == CustomerState::PreCheckIn;
    bool atOut = tag == CHECKOUT_TAG && state == CustomerState::PreCheckOut;
    if (!atIn && !atOut) return;
    auto* factory = CustomerFactory::TryInstance();
    if (isWaiting_ || (factory && factory->GetQueueIndex(*this) == 0))
        send(ZubMessageType::OnCustomerBecameFirst, {std::any(gameObject().position())});
}

// ---- waits ----

float CustomerController::GreenBonus() {
    // Two independent bonuses are added up: the helper's, looked up by lostCount (0 without game
    // data), and the current skin's. A missing source adds nothing.
    float bonus = 0;
    if (auto* help = PassHelperController::TryInstance()) {
        int lost = DataController::HasInstance() && DataController::Instance().HasGameData()
                       ? DataController::Instance().gameData().lostCount
                       : 0;
        if (const HelperData* h = help->GetHelperData(lost)) bonus += static_cast<float>(h->greenTimePlus);
    }
    if (auto* skins = SkinDataController::TryInstance())
        if (const SkinModel* skin = skins->GetCurrentSkinData()) bonus += static_cast<float>(skin->greenTimeBonus);
    return bonus;
}

// Sorts the timeouts: in these states a guest who runs out of patience adds to guestOut, in the
// others to noServeCount.
bool CustomerController::CountsAsGuestOut(CustomerState s) {
    return s == CustomerState::Start || s == CustomerState::PreCheckIn || s == CustomerState::PreCheckOut;
}

bool CustomerController::IsWaitDone() const { return Windows().isDone(timeEslapse); }

void CustomerController::DoWait(const std::vector<float>& times) {
    // Missing windows become 0, negative ones are raised to 0 and entries past the third are
    // ignored. The bonus lengthens green only: {10, 5} with a bonus of 2 gives {12, 5, 0}.
    for (size_t i = 0; i < 3; ++i) waitTimes[i] = i < times.size() ? std::max(0.0f, times[i]) : 0.0f;
    waitTimes[0] += GreenBonus();
    if (target) facingRotation = gameObject().position().x < target->position().x ? 180 : 0;
    UpdateHappyStatus(isHappy);
    if (waitRoutine.running()) stopRoutine(waitRoutine);
    // Each wait gets its own number, by which a FinishServed left over from an earlier wait can
    // tell that it is out of date.
    ++waitGeneration_;
    timeEslapse = 0;
    // Set here as well as in the coroutine, so the guest counts as waiting whether or not the
    // coroutine's body has run yet.
    isWaiting_ = true;
    waitRoutine = startRoutine(WaitRoutine());
}

engine::Routine CustomerController::WaitRoutine() {
    if (auto* factory = CustomerFactory::TryInstance()) factory->AddCustomerToWaiting(*this);
    timeEslapse = 0;
    isWaiting_ = true;
    isLike = true;
    patienceMarks_ = {};
    const LevelData* level = currentLevel();
    bool neverTimesOut = level && level->chapter == 1 && level->id <= 2;
    // Copied once, so the limits stay fixed for the whole wait even if waitTimes changes.
    const PatienceWindows windows = Windows();
    const float total = windows.total();
    // ShowPatience takes timeEslapse by reference and may pull it back below the total; that is
    // how a wait that never times out stays in this loop.
    while (timeEslapse <= total) {
        co_await engine::nextFrame();
        timeEslapse += static_cast<float>(engine::Time::deltaTime());
        ShowPatience(windows, timeEslapse, neverTimesOut, clock, patienceMarks_);
    }
    // Patience ran out.
    if (auto* s = score()) {
        if (CountsAsGuestOut(state)) ++s->guestOut;
        else ++s->noServeCount;
    }
    // isHappy stays false after this timeout, whereas isLike is raised again at the end of the
    // routine for the next wait.
    isLike = false;
    isHappy = false;
    UpdateHappyStatus(false);
    if (clock) clock->HideClock();
    DisposeActiveProp();
    RaiseWaitTimeOut();
    PlayAnimation(MAD, false);
    timeEslapse = 0;
    // From here on StopWaiting returns at once, so a guest playing the timeout animation can no
    // longer be served.
    isWaiting_ = false;
    co_await engine::waitSeconds(kTimeoutAnimSeconds);
    waitTimes = {0, 0, 0};
    RaiseCompletedAnimTimeOut();
    clock = clockBack;
    isLike = true;
}

void CustomerController::ShowPatience(const PatienceWindows& windows, float& elapsed, bool holdInRed,
                                      RoundClockController* waitClock, PatienceMarks& marks) {
    const float green = windows.times[0], yellow = windows.times[1], red = windows.times[2];
    const float total = windows.total();
    if (elapsed < green) {
        if (waitClock) waitClock->SetFillAmount(green > 0 ? elapsed / green : 1.0f, 0);
    } else if (elapsed < green + yellow) {
        isLike = false;
        // Yellow cannot be 0 here: the branch needs an elapsed time of at least green and below
        // green + yellow. With green 10, yellow 5 and 12 seconds elapsed, the fill is (12 - 10) /
        // 5 = 0.4.
        if (waitClock) waitClock->SetFillAmount((elapsed - green) / yellow, 1);
    } else if (elapsed < total || (holdInRed && total > 0)) {
        isLike = false;
        // The mark lets the bored animation start once per wait; without it the animation would be
        // played anew on every frame of the red window.
        if (!marks.boredShown) {
            marks.boredShown = true;
            PlayAnimation(BORED, false);
        }
        // With a total of 20 the time is held at 19 or less, and since WaitRoutine leaves its loop
        // only above 20, the wait goes on until the guest is served or the wait is stopped.
        if (holdInRed) elapsed = std::min(elapsed, total - 1.0f);
        if (waitClock) waitClock->SetFillAmount(red > 0 ? (elapsed - green - yellow) / red : 1.0f, 2);
    }
    // The badge is touched only when isLike changes, not on every frame.
    if (isLike != marks.lastLike) {
        marks.lastLike = isLike;
        UpdateHappyStatus(isLike && isHappy);
    }
}

// Ends a wait by serving the guest. Score, tip and effects are settled at once; with a positive
// delayMs the remaining reset and the second round of callbacks are left to FinishServed,
// otherwise they happen before this returns.
void CustomerController::StopWaiting(int delayMs) {
    if (!isWaiting_) return;  // a guest whose wait is over (or never began) cannot be served
    if (waitRoutine.running()) stopRoutine(waitRoutine);
    isWaiting_ = false;
    // A single wait that ends without a like costs the happiness, and a later good one does not
    // bring it back.
    isHappy = isHappy && isLike;
    UpdateHappyStatus(false);
    auto* s = score();
    if (isLike) {
        ThankEffect();
        if (s) ++s->likeGain;
        LikeEffect();
    }
    // isLike already drops when yellow begins, so a yellow serving still earns a tip but no like.
    // A red one earns neither and only reports its mission.
    switch (Windows().servedAt(timeEslapse)) {
        case PatienceWindow::Green: {
            int tip = GetTip(0);
            if (s) s->coinGain += tip;
            SpawnCoinEffect(tip);
            break;
        }
        case PatienceWindow::Red:
            reportMission(kMissionServedInRed);
            break;
        case PatienceWindow::Yellow: {
            int tip = GetTip(1);
            if (s) s->coinGain += tip;
            SpawnCoinEffect(tip);
            break;
        }
    }
    // A guest without a clock sends its own position instead.
    engine::Vec3 clockAt = clock ? clock->gameObject().position() : gameObject().position();
    send(ZubMessageType::OnCompleteOrder, {std::any(clockAt), std::any(true)});
    if (clock) clock->HideClock();
    DisposeActiveProp();
    ClearCommands();  // the walk out queued behind the wait is dropped
    RaiseWaitTimeOut();
    timeEslapse = 0;
    if (delayMs <= 0) {
        activeCommand.reset();
        waitTimes = {0, 0, 0};
        RaiseCompletedAnimTimeOut();
        clock = clockBack;
        isLike = true;
        return;
    }
    startRoutine(FinishServed(delayMs));
}

engine::Routine CustomerController::FinishServed(int delayMs) {
    int generation = waitGeneration_;
    co_await engine::delay(delayMs);
    // Say wait 3 was served with a delay and DoWait started wait 4 before it ended. Going on would
    // reset the active command and wipe the times of wait 4.
    if (generation != waitGeneration_) co_return;  // a new wait began meanwhile
    activeCommand.reset();
    waitTimes = {0, 0, 0};
    RaiseCompletedAnimTimeOut();
    clock = clockBack;
    isLike = true;
}

void CustomerController::RaiseWaitTimeOut() {
    // The list is moved out before the calls, so each callback fires once. A callback may register
    // a new one while this loop runs: it goes into the emptied member and is kept for the next
    // wait.
    auto callbacks = std::move(onWaitTimeOut);
    onWaitTimeOut.clear();
    for (auto& cb : callbacks)
        if (cb) cb(*this);
}

void CustomerController::RaiseCompletedAnimTimeOut() {
    // One-shot in the same way as RaiseWaitTimeOut.
    auto callbacks = std::move(onCompletedAnimTimeOut);
    onCompletedAnimTimeOut.clear();
    for (auto& cb : callbacks)
        if (cb) cb(*this);
}

// ---- pay ----

int CustomerController::GetTip(int index) {
    // Index 0 is the tip for a green serving and 1 the tip for a yellow one. Any other index, a
    // missing level or missing hotel data gives 0.
    if (index != 0 && index != 1) return 0;
    const LevelData* level = currentLevel();
    auto* hotels = HotelDataController::Required("CustomerController");
    if (!level || !hotels) return 0;
    int tipLevel = 1;  // also while the hotel's tip item is not in the save yet
    if (auto* data = DataController::Loaded()) tipLevel = data->GetItemLevel(TipItemId(level->chapter)).value_or(1);
    // The chapter number doubles as the hotel id.
    return TipOf(hotels->GetTipDataByHotelId(level->chapter), tipLevel, index);
}

int CustomerController::CheckoutPayment() const {
    auto* foods = FoodFactory::TryInstance();
    if (!foods) return 0;
    int sum = 0;
    // An id that was ordered twice is paid twice: orders 3, 5, 3 with values 10, 20 and 10 come to
    // 40.
    for (int id : completedOrderIds) sum += foods->GetFoodValue(id);
    return sum;
}

void CustomerController::PayOnCheckout() {
    auto* s = score();
    if (isHappy) {
        isHappy = isLike;
        if (isHappy) {
            if (s) ++s->happyGain;
            HappyEffect();
            send(ZubMessageType::OnReceiveHappy);
        }
    }
    // The orders are paid for whether or not the guest is happy; mood only decides about
    // happyGain, its effect and its message.
    int payment = CheckoutPayment();
    if (s) s->coinGain += payment;
    SpawnCoinEffect(payment);
}

// Returns null when the prefab name is empty or unknown, so callers must check. The engine
// destroys the effect after kEffectSeconds, so the pointer is for immediate use and must not be
// kept.
engine::GameObject* CustomerController::SpawnEffect(const std::string& prefab) {
    auto& engine = engine::Engine::current();
    if (prefab.empty() || !engine.hasPrefab(prefab)) return nullptr;
    auto& effect = engine.instantiate(prefab);
    effect.setPosition(gameObject().position());
    engine.destroy(effect, kEffectSeconds);
    return &effect;
}

void CustomerController::LikeEffect() {
    if (!effectsShown()) return;
    // On levels without effects the mission report is left out too, because the check above
    // returns first.
    reportMission(kMissionLike);
    SpawnEffect(likeEffectPrefab);
}

void CustomerController::HappyEffect() {
    if (!effectsShown()) return;
    reportMission(kMissionHappyGuest);
    SpawnEffect(happyEffectPrefab);
}

void CustomerController::ThankEffect() {
    if (effectsShown()) SpawnEffect(thankEffectPrefab);
}

void CustomerController::SpawnCoinEffect(int amount) {
    if (amount <= 0) return;
    double now = engine::Time::time();
    // Coin effects queue up instead of overlapping. If the spacing were 0.5, calls at 10.0, 10.0
    // and 10.1 would show at 10.0, 10.5 and 11.0: the third waits 0.9 and moves the next free time
    // to 11.5.
    double wait = std::max(0.0, nextCoinEffectTime - now);
    nextCoinEffectTime = now + wait + kCoinEffectSpacing;
    if (wait <= 0) ShowCoinEffect(amount);
    else startRoutine(CoinEffectAfter(wait, amount));
}

engine::Routine CustomerController::CoinEffectAfter(double wait, int amount) {
    co_await engine::waitSeconds(wait);
    ShowCoinEffect(amount);
}

void CustomerController::ShowCoinEffect(int amount) {
    // The amount is recorded even when no effect object can be spawned.
    coinEffects.push_back(amount);
    if (auto* effect = SpawnEffect(coinEffectPrefab))
        if (auto* text = effect->getComponent<CoinText>()) text->PlayEffect(amount);
}

// ---- looks ----

void CustomerController::ChangeClockType(bool isFront) {
    // The back clock is hidden before the switch, since later calls reach only the clock that is
    // current then.
    if (clock && clock == clockBack) clock->HideClock();
    clock = isFront ? clockFront : clockBack;
}

void CustomerController::SpawnProductById(int id) {
    // A picture still on show blocks a new one. One that is back in the pool or being disposed
    // does not count, although the handle may still point to it.
    if (auto* shown = activeProp.get(); shown && !shown->IsInPool() && !shown->IsDisposing()) return;
    activeProp.reset();
    auto* products = ProductFactory::TryInstance();
    if (!products) return;
    activeProp.reset(products->SpawnFoodById(id, nullptr));
    if (activeProp) {
        engine::Vec3 at = clock ? clock->gameObject().position() : gameObject().position();
        activeProp->gameObject().setPosition(at + engine::Vec3(0, -0.25f, -0.1f));
    }
}

void CustomerController::DisposeActiveProp() {
    // Cleared at once, so the next wish can be shown and a pooled picture is never disposed twice.
    HotelProduct* prop = activeProp.get();
    activeProp.reset();
    if (prop) prop->DisposeFood();
}

void CustomerController::StandUp(bool up) {
    isSitting = !up;
    meshRenderer.sortingOrder = up ? 1 : 0;
}

void CustomerController::AssignFollower(FollowerController& companion) {
    follower.reset(&companion);
    companion.SetMainCharacter(this);
    if (auto* own = companion.getComponent<CustomerController>(); own && own != this) {
        // The mark has to come before the destroy: onDisable hands a component that is not a
        // follower to CustomerFactory as a guest.
        own->MarkAsFollower();
        engine::destroy(*own);
    }
}

void CustomerController::UpdateHappyStatus(bool status) {
    const LevelData* level = currentLevel();
    bool show = status && level && level->objectiveId == kObjectiveHappyGuests;
    // Calls that change nothing end here, so a running badge animation is not restarted. The state
    // is recorded even when there is no badge object to animate.
    if (show == badgeShown_) return;
    badgeShown_ = show;
    if (!happyStatus) return;
    if (show) ShowBadge();
    else HideBadge();
}

void CustomerController::ShowBadge() {
    auto& tweens = engine::Tweens::get();
    engine::GameObject& badge = *happyStatus;
    // Ends a hide still in progress, whose completion would otherwise switch the badge off again.
    tweens.kill(badge);
    badge.setActive(true);
    // The delays join three tweens into one bounce: up to 1.25, down to 0.93, and at 1 after 0.3 +
    // 0.15 = 0.45 seconds.
    tweens.scale(badge, {1.25f, 1.25f, 1.25f}, 0.15)->setEase(engine::Ease::OutQuad);
    tweens.scale(badge, {0.93f, 0.93f, 0.93f}, 0.2)->setDelay(0.15).setEase(engine::Ease::InOutQuad);
    tweens.scale(badge, {1, 1, 1}, 0.15)->setDelay(0.3).setEase(engine::Ease::InQuad);
}

void CustomerController::HideBadge() {
    auto& tweens = engine::Tweens::get();
    // A local pointer is captured rather than this guest, so the completion callback does not
    // reach back into the component.
    engine::GameObject* badge = happyStatus;
    tweens.kill(*badge);
    tweens.scale(*badge, {1.15f, 1.15f, 1.15f}, 0.1)->setEase(engine::Ease::OutQuad);
    // The badge stays active until the shrinking ends after 0.1 + 0.15 = 0.25 seconds; switching
    // it off earlier would cut the animation short.
    tweens.scale(*badge, {0, 0, 0}, 0.15)->setDelay(0.1).setEase(engine::Ease::InQuad).onComplete([badge] {
        badge->setActive(false);
    });
}

FollowerController* CustomerController::Follower() const { return follower.get(); }

bool CustomerController::IsHappyBadgeShown() const { return badgeShown_; }

}  // namespace game
