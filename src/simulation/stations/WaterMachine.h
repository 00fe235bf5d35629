#pragma once
#include <string>
#include <vector>

#include "data/bus/IMessageHandle.h"
#include "simulation/stations/MachineBase.h"

namespace game {

class CommandIndexTag;
class Food;
class MecanimAnimationController;
class RoundClockController;

// The self-filling shelf: refills itself to full on a timer during play; a tap sends the clerk
// to take one item at once, which restarts the timer.
class WaterMachine : public MachineBase, public IMessageHandle {
public:
    static constexpr double kFailSeconds = 1.0;

    int itemId = 0;
    MachineStates state = MachineStates::Standby;
    MecanimAnimationController* animationController = nullptr;
    std::vector<engine::GameObject*> spawnsPos;  // one spawn set per upgrade level
    engine::GameObject* tick = nullptr;
    engine::GameObject* smoke = nullptr;
    engine::GameObject* currentSpawnPos = nullptr;
    int maxFood = 1;
    std::vector<Food*> activeFoods;

    void onEnable() override;
    void onDestroy() override;
    void update() override;

    void Work() override;
    void CompleteWork() override;
    void InitMachine() override;
    void Handle(const Message& message) override;

    bool CanCharacterHoldItem(int id);
    void OnSelect();
    int FoodCount() const { return static_cast<int>(activeFoods.size()); }

private:
    engine::Routine ProcessWork();
    engine::Routine DisplayTick();
    void ClearShelf();
    void ApplySkin();
    void Animate(const char* anim);
    void ShowSmoke(bool shown);
};

}  // namespace game
