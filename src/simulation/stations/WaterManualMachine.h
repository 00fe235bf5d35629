#pragma once
#include <string>
#include <vector>

#include "data/bus/IMessageHandle.h"
#include "simulation/stations/MachineBase.h"

namespace game {

class CommandIndexTag;
class Food;
class RoundClockController;

// The hand-filled shelf: each visit of the clerk is a timed work that adds one item, up to the
// shelf's capacity; its pick-up point takes the items back out, the last one first.
class WaterManualMachine : public MachineBase, public IMessageHandle, public ITakeAway {
public:
    static constexpr double kFailSeconds = 0.5;

    int itemId = 0;
    engine::GameObject* smoke = nullptr;
    std::vector<engine::GameObject*> spawnsPos;
    engine::GameObject* currentSpawnPos = nullptr;
    int maxFood = 1;
    std::vector<Food*> activeFoods;

    void onEnable() override;
    void onDisable() override;

    void Work() override;
    void CompleteWork() override;
    void InitMachine() override;
    void Handle(const Message& message) override;
    bool HasFood() override;
    int GetItemId() override { return itemId; }
    void OnTakingItem(AssistantCharacter& character) override;

    bool CanWork(int id);
    void OnSelect();
    int FoodCount();

private:
    engine::Routine ProcessWork();
    void ShowSmoke(bool shown);
    void Prune();
};

}  // namespace game
