#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/GameObject.h"
#include "engine/util/Math.h"
#include "support/EngineHarness.h"

namespace game {

class AssistantCharacter;
class CustomerController;
class CustomerFactory;
class Food;
class FoodFactory;
class HotelDataController;
class LevelDataController;
class LevelScore;
class MachineBase;
class MessageManager;
class ProductFactory;
struct IngredientData;
struct MachineData;
enum class CustomerState : int;

// A small hotel for station tests: the bus, the tables, the level, the pools, the guest factory,
// a clerk on a walkable floor, and helpers to place stations and guests.
class StationWorld {
public:
    StationWorld();
    ~StationWorld();

    testing_support::EngineHarness h;
    MessageManager* bus = nullptr;
    HotelDataController* hotels = nullptr;
    LevelDataController* levels = nullptr;
    LevelScore* score = nullptr;
    FoodFactory* foods = nullptr;
    ProductFactory* products = nullptr;
    CustomerFactory* factory = nullptr;
    AssistantCharacter* clerk = nullptr;
    std::vector<std::pair<ZubMessageType, Message::Data>> orders;  // OnCustomerOrder deliveries

    MachineData& AddMachine(int id, int unlock, std::vector<float> workTimes, std::vector<int> count = {1, 1, 1},
                            std::vector<float> activeTimes = {0, 0, 0});
    IngredientData& AddIngredient(int id, std::vector<int> golds);
    // A carried item (value: the sum of its ingredients' golds) and its picture.
    void AddFood(int id, std::vector<int> ingredients = {});
    void AddProduct(int id, std::vector<int> ingredients);
    void SetLevel(int id, int chapter = 9);

    // A station object at `at` with its locked and unlocked looks and a work spot one unit below.
    template <class T>
    T& AddStation(const std::string& name, int id, engine::Vec3 at) {
        auto& object = h.engine().createObject(name);
        object.setPosition(at);
        object.createChild("Locked");
        object.createChild("Unlocked");
        auto& spot = h.engine().createObject(name + "Target");
        spot.setPosition(at + engine::Vec3(0, -1, 0));
        auto& station = object.addComponent<T>();
        station.id = id;
        station.character = clerk;
        station.target = &spot;
        return station;
    }
    engine::GameObject& Point(const std::string& name, engine::Vec3 at);

    CustomerController& SpawnGuest(engine::Vec3 at, CustomerState state);
    Food& GiveClerk(int foodId);

    // InitMachine on every station, then OnGameStart and OnGamePlay.
    void StartLevel();
    void Send(ZubMessageType type, Message::Data data = {});
    void Tap(MachineBase& station);
    bool RunUntil(const std::function<bool()>& done, double seconds = 20) { return h.runUntil(done, seconds); }
    void Run(double seconds) { h.runFor(seconds); }

private:
    class OrderProbe;
    std::unique_ptr<OrderProbe> probe_;
    BusSubscriptions probeTokens_;
    int guests_ = 0;
};

}  // namespace game
