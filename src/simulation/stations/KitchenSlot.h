#pragma once
#include "data/bus/IMessageHandle.h"
#include "simulation/stations/MachineBase.h"

namespace game {

class CommandIndexTag;
class Food;
class Kitchen;

// A place on the kitchen counter for one dish: the clerk puts the raw ingredient down, the kitchen
// cooks it, and a later visit picks the cooked dish up.
class KitchenSlot : public MachineBase, public IMessageHandle {
public:
    static constexpr double kFailSeconds = 1.0;

    Kitchen* kitchen = nullptr;
    int itemId = 0;           // the cooked dish
    int conditionItemId = 0;  // the raw ingredient
    engine::GameObject* spawnPos = nullptr;
    Food* currentFood = nullptr;

    void onEnable() override;
    void onDisable() override;

    void Work() override;
    void CompleteWork() override {}
    void InitMachine() override;
    void Handle(const Message& message) override;

    void OnSelect();
    // Puts a cooked dish of itemId on the slot in place of what lies there.
    void ReplaceFood();
    bool CanCharacterHoldItem(int id);
    int GetItemId() const { return itemId; }
    engine::GameObject* GetTarget() const { return target; }
    // The id of the food on the slot, 0 when empty.
    int CurrentFoodId() const;
    // Clears the slot, the food going back to its pool.
    void DisposeCurrentFood();

private:
    engine::Routine ProcessWork();
    Food* LiveFood() const;
    Food* PutFood(int foodId);
};

}  // namespace game
