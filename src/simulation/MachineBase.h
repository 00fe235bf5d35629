#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/Message.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class AssistantCharacter;
class CommandIndexTag;
class IMessageHandle;
class CustomerController;
struct MachineData;

enum class MachineStates : int { Standby = 0, Working = 1, Completed = 2 };

// A station where the clerk works. Each station runs the standard behaviour in its own code;
// the base holds the shared fields and helpers.
class MachineBase : public engine::Component {
public:
    int id = 0;
    std::vector<engine::GameObject*> arrayTarget;
    AssistantCharacter* character = nullptr;
    engine::GameObject* target = nullptr;
    engine::GameObject* targetClear = nullptr;
    bool isMachineUnlocked = false;
    bool isPlaying = false;
    float workDurationBase = 2;
    float workDuration = 2;
    float timeRemain = 0;
    bool isWorkDone = true;
    engine::RoutineHandle runWork;

    virtual void Work() = 0;
    virtual void CompleteWork() = 0;
    virtual void InitMachine() = 0;

    // 0.5 with the work-speed booster chosen for the level, else 1.
    static float TimeMultiplier();
    // 2 with the gold booster chosen for the level, else 1.
    static int CoinMultiplier();
    // workDurationBase × min(TimeMultiplier, EnergyBuff) × (1 − help workTimeMult/100 − outfit workTimeBonus/100).
    static float ComputeWorkDuration(float workDurationBase);

    void RestartCoroutine(engine::RoutineHandle& handle, engine::Routine routine);
    void StopOneCoroutine(const engine::RoutineHandle& handle);

    // Shared steps of the standard behaviour.
    // The station's table entry (null, logged once, when the tables have none).
    MachineData* GetMachineData() const;
    int GetLevel() const;
    // Unlock by the current level's id; sets the unlock-pop flag when they are equal; shows the looks.
    void ApplyUnlock();
    // Child 0 shown only while locked, child 1 only while unlocked.
    void ShowLooks();
    // The preference key of the station's pending unlock/upgrade pop ("<id>").
    bool ConsumeUpgradeFlag();
    // The standard tap: a conditional move to target with the precheck, then a work command, both or neither.
    bool QueueClerkWork(std::function<bool(int)> precheck, CommandIndexTag* tag);
    // The upgrade pop: after 0.25 s the effect (destroyed 1 s later) and the scale bounce.
    engine::Routine DelayUpgradeEffect(const std::string& upgradeEffectPrefab);
    // Fail path of a work: error sound, "Fail", a bubble, then the wait.
    void PlayFailFeedback(int bubbleType, int itemId);

    // Bus and tap plumbing of the stations.
    static void Send(ZubMessageType type);
    static void Subscribe(IMessageHandle& handler, std::initializer_list<ZubMessageType> types);
    static void Unsubscribe(IMessageHandle& handler, std::initializer_list<ZubMessageType> types);
    // Listens for taps on the station's own object (a Selectable is added when it has none); returns the listener id.
    int RegisterTap(std::function<void()> onTap);
    void UnregisterTap(int& listenerId);
    // The work dial's value for the time left: 1 − timeRemain / workDuration, kept in [0, 1].
    static float Progress(float timeRemain, float workDuration);
};

// Roles by which the guest factory finds stations.
class IPreCheckInMachine {
public:
    virtual ~IPreCheckInMachine() = default;
    virtual void TakeCustomer(CustomerController& guest) = 0;
};

class IPreOrderMachine {
public:
    virtual ~IPreOrderMachine() = default;
    virtual void TakeCustomer(CustomerController& guest) = 0;
};

class IAfterOrderMachine {
public:
    virtual ~IAfterOrderMachine() = default;
    virtual void TakeCustomer(CustomerController& guest) = 0;
};

class IAfterCheckOutMachine {
public:
    virtual ~IAfterCheckOutMachine() = default;
    virtual void TakeCustomer(CustomerController& guest) = 0;
};

class IQueueMachine {
public:
    virtual ~IQueueMachine() = default;
    virtual std::vector<engine::GameObject*>& QueueCustomers() = 0;
};

class IRefillMachine {
public:
    virtual ~IRefillMachine() = default;
    virtual void Refill(int itemId) = 0;
    virtual int ItemId() const = 0;
};

class ITakeAway {
public:
    virtual ~ITakeAway() = default;
    virtual bool HasFood() = 0;
    virtual int GetItemId() = 0;
    virtual void OnTakingItem(AssistantCharacter& character) = 0;
};

}  // namespace game
