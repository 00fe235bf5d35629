#pragma once
#include <vector>

#include "data/tables/LevelData.h"
#include "data/bus/MessageManager.h"
#include "engine/Singleton.h"

namespace game {

// Hands out the level's room orders one id at a time, with an interval between groups.
class OrderFactory : public engine::Singleton<OrderFactory>, public IMessageHandle {
    BusSubscriptions messages_;

public:
    float timeStamp = 0;
    float orderInterval = 0;
    int orderIndex = -1;
    int orderCount = 0;
    std::vector<OrderData> orders;

    void onEnable() override;
    void onDisable() override;
    void Handle(const Message& message) override;

    bool CanGetOrder() const;
    // The next id of the cyclic list of all groups' ids; -1 when it holds none.
    int GetOrderData();
    void ResetOrderFactory();
    // OnGameStart's set-up from a level (and the help entry of the current loss count).
    void Setup(const LevelData& level, float orderIntervalPlus);
};

}  // namespace game
