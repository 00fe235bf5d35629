#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/bus/IMessageHandle.h"
#include "engine/util/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "simulation/clerk/Command.h"
#include "simulation/guests/LinePlacement.h"
#include "simulation/stations/MachineBase.h"

namespace game {

class Command;
class CommandIndexTag;
class CustomerController;
class RoundClockController;

// A station where guests line up and are served one at a time by the clerk. Holds the service
// list (guests handed over, in order) and the arrived list (guests at their places, head first).
class QueueStationBase : public MachineBase, public IMessageHandle, public IQueueMachine {
public:
    static constexpr float kHeadDistance = 0.2f;
    static constexpr float kSnapRadius = 4.0f;
    static constexpr double kAnnounceWait = 0.15;
    static constexpr float kOrderMessageDelay = 0.5f;

    int itemId = 0;
    int receiptTableId = 0;
    engine::GameObject* queueTarget = nullptr;
    std::vector<engine::GameObject*> queueCustomers;    // arrived list
    std::vector<CustomerController*> waitingCustomers;  // service list
    engine::Vec3 offSet{-1, 0, 0.01f};
    int totalCustomer = 0;

    void onEnable() override;
    void onDisable() override;

    std::vector<engine::GameObject*>& QueueCustomers() override { return queueCustomers; }
    void Handle(const Message& message) override;
    void InitMachine() override;
    void Work() override;

    // Precheck of the clerk's walk: the service list is not empty.
    bool HasCustomer(int payload = 0);
    // The after-wait handler: out of both lists; the next head announces when it reaches its place.
    virtual void RemoveCustomerFromQueue(CustomerController& guest);
    void RemoveCustomerFromWaiting(CustomerController& guest);
    void OnSelect();

    // Green window of the waits: the receipt work time of receiptTableId.
    float ReceiptWorkTime() const;
    // The first guest of the service list that is waiting at its place (a guest whose patience ran
    // out, or that has not begun to wait, cannot be served).
    CustomerController* FirstServable();
    // Bumped at every level end; follow-ups of an earlier level check it and stop.
    int Epoch() const { return epoch_; }
    bool IsLive(const engine::GameObject* guest) const;
    bool IsLive(const CustomerController* guest) const;

protected:
    // The tap: the standard conditional move with HasCustomer and a work command.
    virtual void OnSelectStation();
    // Whether the work routine has something to do.
    virtual bool WorkNeeded() { return HasCustomer(0); }
    virtual void OnLevelEnd() {}
    virtual void OnInitAlways() {}
    virtual void OnInitUnlocked(const MachineData& data, int level);
    // Place k of the line for the guest standing there.
    virtual engine::Vec3 PlaceOf(int k, const engine::GameObject& guest) const;
    // One upkeep frame: false to skip setting places and announcing this frame.
    virtual bool UpkeepStepDue() { return true; }
    // Whether the head stands at its place and may announce.
    virtual bool HeadAtPlace(CustomerController& head) const;
    virtual bool HeadMayAnnounce(CustomerController& head) const = 0;
    // Something other than the announcement done with a head at its place (true: no announcement).
    virtual bool HandleHead(CustomerController&) { return false; }
    virtual void TurnHead(CustomerController&) {}
    virtual void AfterAnnounce(CustomerController&) {}
    virtual void AfterUpkeepStep() {}

    // Registers the after-wait handler, and drops the guest from the service list when its wait ends.
    void WatchGuest(CustomerController& guest, bool replaceHandlers);
    // Level coins and the coin effect over the guest.
    static void Pay(CustomerController& guest, int amount);
    // The served guest's follow-up on the wall clock: "Like" and `stage` after likeMs, then the
    // desk deskMs later, unless the guest is gone or the level has ended meanwhile.
    static engine::Task<void> HandToDesk(engine::Weak<QueueStationBase> station, engine::Weak<CustomerController> guest,
                                         int epoch, int stage, int likeMs, int deskMs);
    // A pre-check-in guest joins the line: to its place, into the arrived list, the receipt waits at
    // waitAt, then out and gone. A station that is off passes the guest straight on to the factory.
    void LineUpForPreCheckIn(CustomerController& guest, engine::GameObject* waitAt);
    // Queues commands on a guest, growing its ring so that none is dropped.
    static void GiveCommands(CustomerController& guest, std::vector<std::unique_ptr<Command>> commands);
    void Track(CustomerController& guest);
    // Drops destroyed guests from both lists.
    void PruneLists();
    engine::Routine UpdateQueue();
    engine::Routine ProcessWork();
    void SetPlaces();
    // The guest component of the arrived list's head; null for an empty list.
    CustomerController* HeadGuest();
    void ShowTagHidden();
    int Level() const { return GetLevel(); }

    engine::RoutineHandle upkeep_;
    int epoch_ = 0;

private:
    std::unordered_map<const engine::GameObject*, engine::Weak<engine::GameObject>> trackedObjects_;
    std::unordered_map<const CustomerController*, engine::Weak<CustomerController>> trackedGuests_;
    // The agents of the guests in line by place, and the head's guest component, as getComponent finds
    // them: looked up again only once the one found is gone or another guest stands there (components
    // are only ever added after it, so while it lives it is the first).
    std::vector<KeptAgent> placeAgents_;
    std::vector<LinePlacement> placements_;  // where each place's agent was last sent
    engine::Weak<CustomerController> head_;
};

}  // namespace game
