/*
 * Drives a level from preparation to the win or lose screen. StartGame clears the counters and
 * shows the target screen; a separate StartGameLoop call then runs the coroutine that alternates
 * between play rounds and second-chance offers. The routines and the public methods work together
 * through shared fields: the offer waits on waitForSecondChance, and bonus time and customers
 * raise the limits that the round tests. Other systems follow the level through bus messages.
 */
#include "simulation/GameController.h"

#include <any>
#include <exception>
#include <utility>

#include "data/DataController.h"
#include "data/UpgradeDelivery.h"
#include "data/Utils.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "data/AudioController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/Log.h"
#include "platform/firebase/Analytics.h"
#include "services/analytics/APIController.h"
#include "services/accounts/FirebaseServiceController.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/visuals/CameraZoomController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/items/OrderFactory.h"
#include "simulation/ScreenHost.h"

namespace game {

namespace {

constexpr const char* kLog = "GameController: ";

// The play funnel steps of hotel 1, levels 2 to 10.
struct FunnelStep {
    int level;
    FunnelType step;
};
constexpr FunnelStep kPlayFunnel[] = {
    {2, FunnelType::play_lv2}, {3, FunnelType::play_lv3}, {4, FunnelType::play_lv4},
    {5, FunnelType::play_lv5}, {6, FunnelType::play_lv6}, {7, FunnelType::play_lv7},
    {8, FunnelType::play_lv8}, {9, FunnelType::play_lv9}, {10, FunnelType::play_lv10},
};

// Runs one step of the level's bookkeeping; a failure is logged and the loop goes on.
template <class Fn>
void attempt(const char* what, Fn&& fn) {
    // A throwing save or boost call would otherwise leave the calling coroutine before its later
    // steps, such as the switch to the end screen. Exceptions not derived from std::exception
    // still pass through.
    try {
        fn();
    } catch (const std::exception& e) {
        engine::logError(std::string(kLog) + what + " failed: " + e.what());
    }
}

}  // namespace

// ---- counters and tests ----

LevelScore& GameController::Score() {
    // A live score from the scene wins over the component on this object, which is added on
    // demand, so callers always get a usable reference.
    if (auto* s = sceneScore_.get(); s && !s->isDestroyed()) return *s;
    if (!score_ || score_->isDestroyed()) score_ = &gameObject().addComponent<LevelScore>();
    return *score_;
}

// Goes through the non-const version, so even a const caller such as GetObjectiveGain can cause a
// score component to be added.
const LevelScore& GameController::Score() const { return const_cast<GameController*>(this)->Score(); }

double GameController::RemainTime() const {
    int limit = currentLevel ? currentLevel->limitTime : 0;
    // With a start at 100, a limit of 60 and a bonus of 15, the time 130 leaves 45 seconds. The
    // value turns negative once the time has run out.
    return startTimeStamp + (limit + bonusTime) - engine::Time::time();
}

int GameController::TotalTime() const { return (currentLevel ? currentLevel->limitTime : 0) + bonusTime; }

int GameController::TotalCustomers() const {
    return (currentLevel ? static_cast<int>(currentLevel->customers.size()) : 0) + bonusCustomer;
}

int GameController::TotalConditions() const {
    return currentLevel ? static_cast<int>(currentLevel->conditions.size()) : 0;
}

int GameController::GetObjectiveGain() const {
    return currentLevel ? Score().GetObjectiveGain(currentLevel->objectiveId) : 0;
}

bool GameController::LimitReach() const {
    if (RemainTime() <= 0) return true;
    auto* factory = factory_.get();
    int completed = factory ? factory->totalCompletedCustomer : 0;
    // Bonus customers raise the target: with 10 in the level and 3 added, 10 completed do not end
    // it. Without a factory the completed count is 0.
    return completed >= TotalCustomers();
}

bool GameController::IsConditionViolate() {
    if (!currentLevel) return false;
    const auto& s = Score();
    bool violated = false;
    for (int condition : currentLevel->conditions) {
        // An id that matches none of the three rules gets 0 and so never counts as violated.
        int counter = condition == kConditionNoGuestOut    ? s.guestOut
                      : condition == kConditionNoThrowing  ? s.throwCount
                      : condition == kConditionNoneUnserved ? s.noServeCount
                                                            : 0;
        if (counter > 0) {
            // The loop does not stop at the first hit, so violatedId names the last violated
            // condition in the list. It keeps that value when a later call finds nothing.
            violatedId = condition;
            violated = true;
        }
    }
    return violated;
}

// ---- operations ----

void GameController::StartGame() {
    // Upgrades delivered since the last look count in this level.
    if (auto* data = DataController::TryInstance(); data && data->HasGameData()) UpgradeDelivery::DeliverDue(Utils::Now());
    ResetGame();
    // A second start replaces a preparation that is still waiting; otherwise both would switch the
    // screen and log the funnel.
    if (prepare_.running()) stopRoutine(prepare_);
    prepare_ = startRoutine(PrepareLevel());
}

void GameController::StartGameLoop() {
    // The loop's routines use currentLevel without checking it, so this test has to come first.
    if (!currentLevel) {
        engine::logError(std::string(kLog) + "no current level; the game loop does not start");
        return;
    }
    if (loop_.running()) stopRoutine(loop_);  // one loop per level
    loop_ = startRoutine(GameLoop());
}

void GameController::SecondChance() {
    auto& s = Score();
    // Clears what IsConditionViolate looks at, but adds no time: if a limit was reached as well,
    // the loop still ends after the offer.
    s.guestOut = s.throwCount = s.noServeCount = 0;
    waitForSecondChance = false;
}

void GameController::AddCustomerAndTime(int totalCustomer, int totalTime) {
    waitForSecondChance = false;
    // Raising the totals is what makes LimitReach false again. The violation counters stay, so a
    // broken condition still ends the level.
    bonusCustomer += totalCustomer;
    bonusTime += totalTime;
    if (auto* factory = CustomerFactory::TryInstance()) factory->SpawnCustomers(totalCustomer);
}

// Nothing is granted here, so GameLoop finds the limit or violation unchanged and goes on to
// GameEnd.
void GameController::OnPlayerCloseSecondChancePanel() { waitForSecondChance = false; }

void GameController::ShowLobbyState() {
    SwitchMain(screens::LobbyState);
    SwitchBar(kLobbyBarState);
    if (auto* zoom = CameraZoomController::TryInstance()) zoom->ZoomOut(0);
    ResetClerks();
    ResetFactories();
}

void GameController::ResetGame() {
    Score().Reset();
    // Leftover bonuses would lengthen the next level, and a leftover retryCount would cut its
    // second chances short.
    violatedId = retryCount = bonusCustomer = bonusTime = 0;
    ResetClerks();
}

void GameController::ResetFactories() {
    if (auto* factory = CustomerFactory::TryInstance()) {
        // Stopped before the reset, so that no routine of the factory carries on over the cleared
        // state.
        factory->stopAllRoutines();
        factory->ResetFactory();
    }
    if (auto* orders = OrderFactory::TryInstance()) {
        orders->orderIndex = -1;
        orders->orderCount = 0;
    }
}

// ---- bus and lifecycle ----

void GameController::Handle(const Message& message) {
    // The flag is set just while GameStart sends this message, so an OnGameStart from elsewhere
    // still sets up the stations.
    if (message.type == ZubMessageType::OnGameStart && startInitDone_) return;  // done just before sending it
    InitMachines();
}

void GameController::InitMachines() {
    auto& engine = engine::Engine::current();
    for (auto* machine : engine.findObjectsOfType<MachineBase>()) {
        // Disabled stations are passed over; a later call picks them up if they are enabled by
        // then.
        if (!machine->isActiveAndEnabled()) continue;
        engine.guard(machine, "InitMachine", [machine] { machine->InitMachine(); });
    }
}

void GameController::onRegistered() {
    if (!LevelScore::HasInstance()) score_ = &gameObject().addComponent<LevelScore>();
}

void GameController::onEnable() {
    if (auto* bus = MessageManager::TryInstance()) {
        messages_.Add(*bus, ZubMessageType::OnGoToHomeScreen, *this);
        messages_.Add(*bus, ZubMessageType::OnGameStart, *this);
    }
    if (auto* levels = LevelDataController::TryInstance()) currentLevel = levels->currentLevel;
}

void GameController::onDisable() {
    if (auto* bus = MessageManager::TryInstance()) {
        // This object's subscriptions are dropped before the scene change is announced.
        messages_.Clear();
        bus->SendMessage(Message(ZubMessageType::OnChangeScene));
    }
}

void GameController::start() { FindMachines(); }

// ---- routines ----

engine::Routine GameController::PrepareLevel() {
    // Read again here, since the chosen level may have changed since onEnable.
    if (auto* levels = LevelDataController::TryInstance()) currentLevel = levels->currentLevel;
    SwitchBar("");
    if (auto* zoom = CameraZoomController::TryInstance()) zoom->ZoomIn(static_cast<float>(kZoomDelay));
    co_await engine::waitSeconds(kStartDelay);
    SwitchMain(screens::TargetState);
    LogFunnelOfLevel();
}

engine::Routine GameController::GameLoop() {
    co_await GameStart();
    auto poll = engine::waitRealtime(kOfferPollSeconds);  // reused for every poll
    // A restarted loop keeps the old count, so with the retries used up it goes straight to the
    // end.
    if (retryCount > kMaxRetries) {
        co_await GameEnd();
        co_return;
    }
    co_await GamePlay();
    for (;;) {
        // GamePlay returns on a limit or a violation, not on reaching the objective, so the win is
        // decided here.
        if (GetObjectiveGain() >= currentLevel->objective && !IsConditionViolate()) break;
        if (LimitReach() || IsConditionViolate()) ++retryCount;
        // Game time is stopped until the scale returns to 1, which is why the waits in between
        // count real time.
        engine::Time::setTimeScale(0);
        SwitchSub(screens::ViolateState);
        co_await engine::waitRealtime(kViolationSeconds);
        SwitchSub(ShouldShowVideoOffer() ? screens::AdsSecondChanceState : screens::SecondChanceState);
        // The loop stays paused here until SecondChance, AddCustomerAndTime or
        // OnPlayerCloseSecondChancePanel clears the flag.
        waitForSecondChance = true;
        while (waitForSecondChance) co_await poll;
        engine::Time::setTimeScale(1);
        // Shows whether the offer helped: if the reason for stopping still holds, there is no
        // further round.
        if (LimitReach() || IsConditionViolate()) break;
        if (retryCount > kMaxRetries) break;
        co_await GamePlay();
    }
    co_await GameEnd();
}

engine::Routine GameController::GameStart() {
    if (auto* levels = LevelDataController::TryInstance()) {
        if (auto* data = DataController::TryInstance(); data && data->HasGameData()) {
            // Iterates over a copy, so a change to the shared list during UseBoost cannot
            // invalidate the loop.
            const auto boosts = levels->boosts;
            for (BoostType type : boosts) attempt("UseBoost", [&] { data->UseBoost(static_cast<int>(type)); });
        }
    }
    startTimeStamp = engine::Time::time();
    RealtimePlayed = 0;
    lastRealTimeUpdate = engine::Time::realTime();
    if (auto* data = DataController::TryInstance(); data && data->HasGameData())
        attempt("CountGamePlayed", [&] { data->SetCountGamePlayed(data->CountGamePlayed() + 1); });
    co_await engine::nextFrame();
    if (auto* factory = CustomerFactory::TryInstance()) factory->StartSpawn();
    // Stations that have never been set up would ignore the start message whatever the bus order.
    InitMachines();
    startInitDone_ = true;
    // std::any keeps the exact type, so a receiver has to cast to the type of conditions; it gets
    // a copy of the list.
    Send(Message(ZubMessageType::OnGameStart, Message::Data{std::any(currentLevel->conditions)}));
    startInitDone_ = false;
    Send(Message(ZubMessageType::OnGamePlay));
    LogLevelEvent("level_start");
    if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->Tracklevel("start", 0, 0);
}

engine::Routine GameController::GamePlay() {
    // Both flags are local, so each sound can play once per round and again after a second chance.
    bool timeOutPlayed = false;
    bool objectivePlayed = false;
    Send(Message(ZubMessageType::OnGamePlay));
    for (bool first = true;; first = false) {
        if (!first) {
            double now = engine::Time::realTime();
            if (engine::Time::timeScale() > 0) RealtimePlayed += now - lastRealTimeUpdate;
            lastRealTimeUpdate = now;
            if (RemainTime() < kTimeOutSoundSeconds && !timeOutPlayed) {
                timeOutPlayed = true;
                PlayClip(timeOutClip);
            }
            if (!objectivePlayed && GetObjectiveGain() >= currentLevel->objective) {
                objectivePlayed = true;
                PlayClip(objectiveGainClip);
            }
        }
        // Tested before the first wait, so a round that starts with a limit already reached ends
        // at once. OnGamePause goes out in either case.
        if (LimitReach() || IsConditionViolate()) {
            Send(Message(ZubMessageType::OnGamePause));
            co_return;
        }
        co_await engine::nextFrame();
    }
}

engine::Routine GameController::GameEnd() {
    Send(Message(ZubMessageType::OnGameEnd));
    auto* data = DataController::TryInstance();
    bool hasData = data && data->HasGameData();
    // Worked out afresh, because the loop can get here after a win, a refused offer or too many
    // retries.
    bool lost = GetObjectiveGain() < currentLevel->objective || IsConditionViolate();
    if (lost) {
        Send(Message(ZubMessageType::OnLoseGame, Message::Data{std::any(currentLevel)}));
        if (hasData) attempt("saving the loss", [&] {
                ++data->gameData().lostCount;
                data->SaveData();
            });
    } else {
        Send(Message(ZubMessageType::OnWinGame, Message::Data{std::any(currentLevel)}));
        PlayClip(endGameClip);
        if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->FirstWin();
        if (hasData) {
            // Completing and saving are separate attempts, so a failure in the first does not
            // prevent the save. lostCount is cleared in between and is saved along with the win.
            attempt("CompleteLevel", [&] { data->CompleteLevel(*currentLevel); });
            data->gameData().lostCount = 0;
        }
        if (auto* levels = LevelDataController::TryInstance()) levels->latestPassLevel = currentLevel;
        if (hasData) attempt("saving the win", [&] { data->SaveData(); });
        LogLevelEvent("level_end");
    }
    // Progress is saved before this wait, so leaving during the delay does not lose it.
    co_await engine::waitSeconds(kEndScreenDelay);
    SwitchMain(lost ? screens::LoseState : screens::WinState);
}

// ---- helpers ----

const ScreenHost* GameController::FindScreens() const {
    return engine::Engine::current().findObjectOfType<ScreenHost>(true);
}

void GameController::FindMachines() {
    // Found machines are kept, and each switch calls this again, so a screen host that appears
    // after start is still picked up.
    if (mainStateMachine && subStateMachine) return;
    auto* screens = FindScreens();
    if (!screens) return;
    if (!mainStateMachine) mainStateMachine = &screens->Main();
    if (!subStateMachine) subStateMachine = &screens->Sub();
}

void GameController::SwitchMain(const char* state) {
    FindMachines();
    if (!mainStateMachine) {
        engine::log(std::string(kLog) + "no main screen machine; \"" + state + "\" not shown");
        return;
    }
    mainStateMachine->switchState(state);
}

void GameController::SwitchSub(const char* state) {
    FindMachines();
    if (!subStateMachine) {
        engine::log(std::string(kLog) + "no sub screen machine; \"" + state + "\" not shown");
        return;
    }
    subStateMachine->switchState(state);
}

void GameController::SwitchBar(const std::string& state) {
    if (auto* screens = FindScreens()) screens->SwitchBar(state);
}

void GameController::PlayClip(const std::string& clip) {
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(clip);
}

void GameController::Send(const Message& message) {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(message);
}

void GameController::ResetClerks() {
    for (auto* clerk : engine::Engine::current().findObjectsOfType<AssistantCharacter>()) clerk->ResetState();
}

void GameController::LogFunnelOfLevel() {
    if (!currentLevel || currentLevel->chapter != 1) return;
    auto* api = APIController::TryInstance();
    if (!api) return;
    // Levels without an entry, such as level 1 or 11, log nothing.
    for (const auto& f : kPlayFunnel)
        if (f.level == currentLevel->id) api->LogFunnel(f.step, true);
}

void GameController::LogLevelEvent(const char* name) {
    if (FirebaseServiceController::IsTester()) return;
    platform::Analytics::get().logEvent(name, {{"level_name", LevelName()}});
}

std::string GameController::LevelName() const {
    if (!currentLevel) return "0_0";
    // Chapter 1, level 5 gives "1_5".
    return std::to_string(currentLevel->chapter) + "_" + std::to_string(currentLevel->id);
}

// Without a rule the loop shows the second-chance screen that has no video offer.
bool GameController::ShouldShowVideoOffer() const { return videoOfferRule_ ? videoOfferRule_() : false; }

}  // namespace game
