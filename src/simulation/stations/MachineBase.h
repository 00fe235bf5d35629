#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class AssistantCharacter;
class CommandIndexTag;
class CustomerController;
class RoundClockController;
struct MachineData;

enum class MachineStates : int { Standby = 0, Working = 1, Completed = 2 };

// A station where the clerk works. Each station runs its own behaviour; the base holds the shared
// fields, the shared steps of a level's start and the messages every working station answers alike.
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
    // The views the scene builder sets: the command tag and the work dials (the boost one while work
    // is sped up), and the prefab of the upgrade pop.
    CommandIndexTag* indexTag = nullptr;
    RoundClockController* workClockNormal = nullptr;
    RoundClockController* workClockBoost = nullptr;
    RoundClockController* workClock = nullptr;
    std::string upgradeEffectPrefab;

    virtual void Work() = 0;
    virtual void CompleteWork() = 0;
    virtual void InitMachine() = 0;

    // 0.5 with the work-speed booster chosen for the level, else 1.
    static float TimeMultiplier();
    // 2 with the gold booster chosen for the level, else 1.
    static int CoinMultiplier();
    // workDurationBase × min(TimeMultiplier, EnergyBuff) × (1 − help workTimeMult/100 − outfit workTimeBonus/100).
    static float ComputeWorkDuration(float workDurationBase);

    // The energy buff changed: the work time is recomputed, and a work ends at once when no buff is left.
    void ApplyEnergyBuff();
    // Hides the shown work dial; the boost dial is shown while work is sped up, else the normal one.
    static void SwapClock(RoundClockController*& clock, RoundClockController* normal, RoundClockController* boost);
    // SwapClock on the station's own dials.
    void ChangeClock();
    // A tap may send the clerk: there is one with room for commands, and the level is in play.
    bool CanSendClerk();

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
    // The table's work time of `level`, once the station is unlocked and has a table entry.
    void LoadWorkTime(const MachineData* data, int level);
    // A dialled station's level start: unlocked by the level, no work left, the tag and the dial
    // hidden (the normal dial made the current one first when `normalDial`), the level's work time.
    void ResetForLevel(bool normalDial);
    // The messages of an unlocked working station: at the level's start the upgrade pop; at play,
    // playing with the work time and dial of the boosters; at a pause, stopped; the energy buff.
    // False for the other messages.
    bool HandleShared(const Message& message);
    // The standard tap: a conditional move to target with the precheck, then a work command, both or neither.
    bool QueueClerkWork(std::function<bool(int)> precheck, CommandIndexTag* tag);
    // The same with a precheck member of the station, false once the station is gone.
    template <class Station, class Owner>
    bool QueueClerkWork(Station& station, bool (Owner::*precheck)(int), CommandIndexTag* tag) {
        engine::Weak<Station> self(station);
        return QueueClerkWork([self, precheck](int payload) { auto* s = self.get(); return s && (s->*precheck)(payload); },
                              tag);
    }
    // The upgrade pop: after 0.25 s the effect (destroyed 1 s later) and the scale bounce.
    // The name by value: the routine runs on after its caller returns.
    engine::Routine DelayUpgradeEffect(std::string upgradeEffectPrefab);
    // Fail path of a work: error sound, "Fail", a bubble, then the wait.
    void PlayFailFeedback(int bubbleType, int itemId);

    // Bus and tap plumbing of the stations.
    static void Send(ZubMessageType type);
    // Listens for taps on the station's own object (a Selectable is added when it has none) until the token goes.
    engine::Connection RegisterTap(std::function<void()> onTap);
    // Subscribes the handler to the station's messages (once until DisconnectStation) and, given
    // onTap, listens for taps on the station.
    void ConnectStation(IMessageHandle& handler, std::initializer_list<ZubMessageType> types,
                        std::function<void()> onTap = {});
    void DisconnectStation();
    // The work dial's value for the time left: 1 − timeRemain / workDuration, kept in [0, 1].
    static float Progress(float timeRemain, float workDuration);
    // A frame of work: the time left falls by the frame and the cooking dial shows it; false once
    // none is left.
    bool WorkFrame();

private:
    BusSubscriptions stationMessages_;
    engine::Connection stationTap_;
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
