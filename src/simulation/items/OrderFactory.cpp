/*
 * Treats the level's order groups as one flat, cyclic list of ids and pauses after the last id of
 * a group. The game-start message leads to Setup, which copies the groups and arms the timer.
 * CanGetOrder only reads the clock, while GetOrderData moves the position without looking at the
 * timer, so a caller that wants the pause must ask CanGetOrder first.
 */
#include "simulation/items/OrderFactory.h"

#include "data/bus/MessageManager.h"
#include "data/PassHelperController.h"
#include "engine/Engine.h"
#include "simulation/LevelContext.h"

namespace game {

void OrderFactory::onEnable() {
    if (auto* bus = MessageManager::TryInstance()) messages_.Add(*bus, ZubMessageType::OnGameStart, *this);
}

void OrderFactory::onDisable() {
    messages_.Clear();
}

void OrderFactory::Handle(const Message& message) {
    if (message.type != ZubMessageType::OnGameStart) return;
    const LevelData* level = LevelContext::CurrentLevel();
    if (!level) return;
    const HelperData* helper = LevelContext::CurrentHelper();
    Setup(*level, helper ? static_cast<float>(helper->orderIntervalPlus) : 0.0f);
}

void OrderFactory::Setup(const LevelData& level, float orderIntervalPlus) {
    orders = level.orders;
    orderInterval = level.orderInterval + orderIntervalPlus;
    // Backdating the stamp by a full interval makes the first order due almost at once: at time 50
    // with an interval of 8 the stamp is 42, and CanGetOrder turns true as soon as the clock
    // passes 50.
    timeStamp = static_cast<float>(engine::Time::time()) - orderInterval;
    for (const auto& group : orders) orderCount += static_cast<int>(group.orderIds.size());
}

bool OrderFactory::CanGetOrder() const { return orderInterval < static_cast<float>(engine::Time::time()) - timeStamp; }

int OrderFactory::GetOrderData() {
    // Groups that exist but hold no id give nothing as well.
    int total = 0;
    for (const auto& group : orders) total += static_cast<int>(group.orderIds.size());
    if (orders.empty() || orderCount <= 0 || total == 0) return -1;
    int next = (orderIndex + 1) % orderCount;
    if (next >= total) next = 0;  // a count grown past the groups' ids starts the list again
    // Turns the flat index into a group and a place in it. With groups of 2 and 3 ids, index 3
    // passes the first group, becomes 1 and picks the second id of the second group.
    int position = next;
    for (const auto& group : orders) {
        const int size = static_cast<int>(group.orderIds.size());
        if (position < size) {
            orderIndex = next;
            if (position == size - 1) timeStamp = static_cast<float>(engine::Time::time());
            return group.orderIds[static_cast<size_t>(position)];
        }
        position -= size;
    }
    return -1;
}

void OrderFactory::ResetOrderFactory() {
    orderIndex = -1;
    orderCount = 0;
}

}  // namespace game

