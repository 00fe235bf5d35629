#pragma once
#include <vector>

#include "data/tables/BoostType.h"
#include "data/bus/MessageManager.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class AssistantCharacter;
class MachineBase;
class RestRoom;

// Sets the level up for what a tutorial teaches: an ordering guest in a room, dirty rooms, guests
// in the check-in line, a faster station (until the tutorial completes), an item in the clerk's
// hand, a booster marked new.
class PrepareLevelForTutorial : public engine::Component, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr double kFirstWait = 0.1;
    static constexpr float kLineOffset = 3;

    engine::Weak<RestRoom> table;
    bool shouldTimeRed = false;
    int32_t waitingCustomers = 0;
    std::vector<engine::Weak<RestRoom>> dirtyTables;
    float workTimeRatio = 1;
    engine::Weak<MachineBase> machine;
    engine::Weak<AssistantCharacter> assistant;
    int32_t itemId = 0;
    bool isBoostTutorial = false;
    BoostType boostType = BoostType::MoveSpeed;
    float workTimeOriginal = 0;

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine prepare();
    void orderingGuest();
    void waitingLine();
    bool subscribed_ = false;
};

}  // namespace game
