#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/LevelData.h"
#include "data/bus/MessageManager.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

namespace engine {
class Fsm;
}

namespace game {

class CustomerFactory;
class LevelScore;
class ScreenHost;

// Runs one level of the hotel scene: start, play, the stops with their second-chance offers and
// the end (progress saved, analytics logged), then back to the lobby.
//
// The gain and violation counters live in the scene's LevelScore, which the guests, rooms and
// stations raise; the controller adds one to its own object when the scene has none.
// OnGameStart carries the level's conditions (std::vector<int>); OnWinGame and OnLoseGame carry
// the level (std::shared_ptr<LevelData>).
class GameController : public engine::Singleton<GameController>, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr int kMaxRetries = 5;
    static constexpr double kStartDelay = 1.5;         // game seconds before the target screen
    static constexpr double kZoomDelay = 0.5;
    static constexpr double kViolationSeconds = 3;     // real time
    static constexpr double kOfferPollSeconds = 0.1;   // real time
    static constexpr double kEndScreenDelay = 2;       // game seconds
    static constexpr double kTimeOutSoundSeconds = 2;
    static constexpr const char* kLobbyBarState = "CoinGemEnergyState";

    // Scene data.
    std::string timeOutClip = "time_out";
    std::string objectiveGainClip = "objective_gain";
    std::string endGameClip = "end_game";
    engine::Weak<engine::Fsm> mainStateMachine;  // found in the scene's screens when not set
    engine::Weak<engine::Fsm> subStateMachine;

    int violatedId = 0;
    int retryCount = 0;
    int bonusCustomer = 0;
    int bonusTime = 0;
    double startTimeStamp = 0;
    bool waitForSecondChance = false;
    std::shared_ptr<LevelData> currentLevel;
    double lastRealTimeUpdate = 0;
    double RealtimePlayed = 0;

    // The level's gain and violation counters.
    LevelScore& Score();
    const LevelScore& Score() const;

    double RemainTime() const;
    int TotalTime() const;
    int TotalCustomers() const;
    int TotalConditions() const;

    int GetObjectiveGain() const;
    bool LimitReach() const;
    bool IsConditionViolate();

    void StartGame();
    void StartGameLoop();
    void SecondChance();
    void AddCustomerAndTime(int totalCustomer, int totalTime);
    void OnPlayerCloseSecondChancePanel();
    // The offer panel's decline.
    void Close() { OnPlayerCloseSecondChancePanel(); }
    void ShowLobbyState();
    void ResetGame();
    void ResetFactories();

    bool IsLoopRunning() const { return loop_.running(); }
    // A level start is under way (before the target screen).
    bool IsStarting() const { return prepare_.running(); }

    // Whether the offer shows its rewarded-ad variant; false until an ad service answers it.
    void SetVideoOfferRule(std::function<bool()> rule) { videoOfferRule_ = std::move(rule); }

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

protected:
    void onRegistered() override;

private:
    engine::Routine PrepareLevel();
    engine::Routine GameLoop();
    engine::Routine GameStart();
    engine::Routine GamePlay();
    engine::Routine GameEnd();

    const ScreenHost* FindScreens() const;
    void FindMachines();
    void InitMachines();
    void SwitchMain(const char* state);
    void SwitchSub(const char* state);
    void SwitchBar(const std::string& state);
    void PlayClip(const std::string& clip);
    void Send(const Message& message);
    void ResetClerks();
    void LogFunnelOfLevel();
    void LogLevelEvent(const char* name);
    std::string LevelName() const;
    bool ShouldShowVideoOffer() const;

    LevelScore* score_ = nullptr;
    mutable engine::KeptInstance<LevelScore> sceneScore_;
    mutable engine::KeptInstance<CustomerFactory> factory_;
    engine::RoutineHandle loop_;
    engine::RoutineHandle prepare_;
    bool startInitDone_ = false;
    std::function<bool()> videoOfferRule_;
};

}  // namespace game
