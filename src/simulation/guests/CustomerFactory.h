#pragma once
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/util/Math.h"
#include "engine/RandomSource.h"
#include "engine/world/NavMesh.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
}

namespace game {

class AssistantCharacter;
class CustomerController;
class MachineBase;
class MoveCommand;
class RestRoom;
class RoundClockController;
class WaitCommand;
struct LevelData;

// Brings the level's guests into the hotel and runs the check-in and check-out lines at the desk.
class CustomerFactory : public engine::Singleton<CustomerFactory>, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr int kCheckOutWishId = 190;
    static constexpr double kRoomFocusSeconds = 2;

    MachineBase* PreOrderMachine = nullptr;
    MachineBase* AfterOrderMachine = nullptr;
    MachineBase* PreCheckInMachine = nullptr;
    MachineBase* AfterCheckOutMachine = nullptr;
    int totalCompletedCustomer = 0;
    int totalSpawnedCustomer = 0;
    AssistantCharacter* clerkCharacter = nullptr;
    std::vector<CustomerController*> activeCustomers;
    std::vector<CustomerController*> queueCustomers;
    std::vector<CustomerController*> waitingCustomers;
    std::vector<CustomerController*> queueOutCustomers;
    std::vector<CustomerController*> waitingOutCustomers;
    std::vector<CustomerController*> uncheckedCustomer;
    int receiptTableId = 0;
    engine::GameObject* spawnPos = nullptr;
    engine::GameObject* disposePos = nullptr;
    engine::GameObject* targetPos = nullptr;
    engine::GameObject* targetOutPos = nullptr;
    engine::GameObject* clerkPos = nullptr;
    std::vector<std::string> customerPrefabs;  // registered guest templates; each carries its guest id
    RoundClockController* workClockNormal = nullptr;
    RoundClockController* workClockBoost = nullptr;
    RoundClockController* workClock = nullptr;
    bool isRoomEffectActive = false;
    double timeStamp = 0;
    std::vector<RestRoom*> restRooms;
    std::vector<int> customerIds;
    int totalQueueIn = 0;
    int totalQueueOut = 0;
    engine::RoutineHandle CheckoutCoroutine;
    float workTime = 2;
    bool isShowingRoomFocusEffect = false;

    // The level the factory plays; by default the current level of the level table.
    void SetLevelSource(std::function<const LevelData*()> source) { levelSource_ = std::move(source); }
    const LevelData* Level() const;

    // Spawning.
    void StartSpawn();
    void SpawnCustomers(int total);
    void SpawnCustomer(int index);
    // A template whose id differs from excludeId (and from the active guests' where possible).
    std::string GetRandomCustomerPrefab(int excludeId);
    // The queue limit of the level; 0 or below when the tables give none.
    int QueueLimit() const;

    // Lines.
    void TakeCustomer(CustomerController& guest);
    std::unique_ptr<WaitCommand> GetReceiptWaitCommand();
    std::unique_ptr<MoveCommand> GetMoveOutCommand();
    void AddCustomerToQueue(CustomerController& guest);
    void AddCustomerToWaiting(CustomerController& guest);
    void RemoveCustomerFromWaiting(CustomerController& guest);
    void RemoveCustomerFromQueue(CustomerController& guest);
    void AddCustomerToUnchecked(CustomerController& guest);
    void RemoveCustomerFromUnchecked(CustomerController& guest);
    int GetQueueIndex(const CustomerController& guest) const;
    void DisposeCustomer(CustomerController& guest);
    // Sends a guest out: the walk to the disposal point and its removal, making room when the ring is full.
    void SendOut(CustomerController& guest);

    // Desk and rooms.
    void OnSelectCheckInLine();
    void OnSelectCheckOutLine();
    void SetRoomFocusEffect(bool visibility, bool isShow1Customer);
    void InitMachines();
    void ResetFactory();
    CustomerController* ActiveCustomer() const;
    const std::vector<CustomerController*>& ActiveCustomers() const { return activeCustomers; }
    bool IsShowingRoomFocusEffect() const { return isShowingRoomFocusEffect; }
    bool IsCheckoutRunning() const;
    void RecomputeWorkTime();

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

private:
    engine::Routine SpawnLoop(int total);
    engine::Routine SpawnNextFrame(CustomerController* guest);
    engine::Routine UpdateQueue();
    engine::Routine CheckCompleteOrders();
    engine::Routine AfterCheckout(CustomerController* guest, bool paid);
    // areasNoted: whether this frame's walkable areas were already compared with those seen before.
    void LayoutLine(std::vector<CustomerController*>& line, const engine::GameObject* front, float direction,
                    bool& areasNoted);
    bool StaysPlaced(const CustomerController& guest, const engine::Vec3& place) const;
    void SendToPlace(CustomerController& guest, const engine::Vec3& place);
    void NoteWalkableAreas();
    void MarkHead(std::vector<CustomerController*>& line, std::vector<CustomerController*>& waiting, int& total,
                  bool checkIn);
    void Greet(const engine::Vec3& guestPosition);
    void CollectRooms();
    void CollectTemplates();
    bool IsLive(const CustomerController* guest) const;
    int DrawId();
    std::function<const LevelData*()> levelSource_;
    std::mt19937 random_ = engine::RandomSource::Seeded("guests");
    std::vector<engine::RoutineHandle> spawnRuns_;
    engine::RoutineHandle queueRoutine_;
    // The walkable areas the lines last saw; the generation moves on when they change, which drops
    // every guest's line placement.
    std::vector<engine::NavRect> areasSeen_;
    uint64_t areasGeneration_ = 1;
    // The mesh's version of its areas when they were last compared; they change only with it.
    std::optional<uint64_t> areasVersionSeen_;
};

}  // namespace game
