#pragma once
#include <memory>
#include <string>
#include <vector>

namespace game {

// One guest of a level.
struct CustomerData {
    float appearDelay = 5;
    int roomId = 0;
    int follow = 0;
    int preOrder = 0;
    int totalOrder = 0;
    int postOrder = 0;
    int preCheckIn = 0;
    int preCheckOut = 0;
};

// One order group: the product ids handed out back to back.
struct OrderData {
    std::vector<int> orderIds;
};

// A level's objective kinds (objectiveId): what its objective counts.
enum ObjectiveKind : int {
    kObjectiveCoins = 0,
    kObjectiveLikes = 1,
    kObjectiveHappyGuests = 2,
    kObjectiveGuestsServed = 3,  // guests placed in their own room
};
inline constexpr int kObjectiveKindCount = 4;

// A level's condition kinds (conditions): each counter that must stay at zero.
enum ConditionKind : int {
    kConditionNoGuestOut = 0,    // no guest leaves before being checked in or out
    kConditionNoThrowing = 1,    // no item thrown away
    kConditionNoneUnserved = 2,  // no order left unserved
};

// One level's objective, limits, conditions, guests and orders.
struct LevelData {
    int objectiveId = 0;
    int chapter = 0;
    int id = 0;
    int difficulty = 0;
    int limitTime = 0;
    int objective = 0;
    int maxQueueCount = 4;
    std::string suffix;
    std::vector<int> conditions;
    std::vector<CustomerData> customers;
    float orderInterval = 0;
    std::vector<OrderData> orders;

    // Parses a level text; throws std::runtime_error with the reason when it is not a level record.
    static std::shared_ptr<LevelData> Parse(const std::string& text);
    // "level_{chapter}_{level}".
    static std::string Key(int chapter, int level);
};

}  // namespace game
