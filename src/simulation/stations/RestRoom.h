#pragma once
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/util/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/guests/PatienceWindows.h"

namespace game {

class CommandIndexTag;
class CustomerController;
class Food;
class HotelProduct;
class RoundClockController;

enum class RoomState : int { Idle = 0, Occupied = 1, Dirt = 2 };

// A guest room: a guest checks in, sits with its companion, orders one dish after another, and
// leaves the room dirty for the clerk to clean.
class RestRoom : public MachineBase, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr float kYellowSeconds = 7;
    static constexpr float kRedSeconds = 4;

    RestRoom();

    bool isDoubleTable = false;
    int cleanRoomId = 0;
    int cleanItemId = 0;
    RoomState state = RoomState::Idle;
    float timeWaitEslapse = 0;
    engine::Weak<CustomerController> currentCustomer;  // null once the guest is gone
    RoundClockController* clock = nullptr;
    engine::GameObject* arrowEffect = nullptr;
    engine::GameObject* trash = nullptr;
    engine::GameObject* bookedSign = nullptr;
    engine::GameObject* fxBorder = nullptr;
    engine::GameObject* fxSmoke = nullptr;
    std::array<float, 3> waitTimes{0, 0, 0};
    int currentOrderIndex = 0;
    int currentActiveOrder = -1;
    std::vector<bool> ordersRecord;
    engine::Weak<HotelProduct> activeProp;  // the order shown above the room
    engine::Weak<Food> activeFood;          // the served dish, disposed a while after the order
    bool ShouldTimeRed = false;
    bool borderIdleTint = true;  // the border's tint: idle colour or busy colour

    void OnSelectRoom();
    void Work() override;
    void CompleteWork() override;
    void InitMachine() override;
    void DoOrders(bool fastForward);
    void MakeRoomDirty();
    void ShowFocusEffect(bool visibility);
    void SetWaitingRed();
    bool AssistantHaveItem(int itemId) const;
    void OnFoodArrive();
    void SpawnFood(int foodId);
    // Whether this room can take the guest: free, and a double room for a guest with a companion.
    bool Accepts(const CustomerController& guest) const;
    PatienceWindows OrderWindows() const { return PatienceWindows{waitTimes}; }
    void ComputeWorkDuration();

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine TakeRoom(CustomerController* guest);
    engine::Routine Orders(bool fastForward);
    engine::Routine OneOrder(bool fastForward);
    engine::Routine Serve();
    engine::Routine Clean();
    engine::Routine FailFor(int itemId);
    engine::Routine DisposeFoodLater(Food* food);
    bool ValidGuest() const;
    engine::Connection tapListener_;
    int askedOrder_ = -1;  // item of the order being asked, kept after it ran out
    PatienceMarks patienceMarks_;  // of the order being asked
    engine::RoutineHandle ordersRoutine_;
};

}  // namespace game
