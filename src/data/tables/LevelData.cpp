/*
 * Converts a level's JSON text into a LevelData record and builds the name under which such a
 * record is stored. Parse reads the scalar fields first, then the guests and the order groups,
 * both kept in the order of the text. An error in any element abandons the whole record, so a
 * caller gets a complete level or an exception.
 */
#include "data/tables/LevelData.h"

#include "data/tables/TableJson.h"

namespace game {

using nlohmann::json;
using tablejson::Read;

std::shared_ptr<LevelData> LevelData::Parse(const std::string& text) {
    json j = tablejson::ParseObject(text, "level text");
    auto level = std::make_shared<LevelData>();
    Read(j, "objectiveId", level->objectiveId);
    Read(j, "chapter", level->chapter);
    Read(j, "id", level->id);
    Read(j, "difficulty", level->difficulty);
    Read(j, "limitTime", level->limitTime);
    Read(j, "objective", level->objective);
    Read(j, "maxQueueCount", level->maxQueueCount);
    Read(j, "suffix", level->suffix);
    Read(j, "conditions", level->conditions);
    Read(j, "orderInterval", level->orderInterval);
    for (const auto& element : tablejson::Array(j, "customers")) {
        const json& c = tablejson::Object(element, "customers");
        CustomerData guest;
        Read(c, "appearDelay", guest.appearDelay);
        Read(c, "roomId", guest.roomId);
        Read(c, "follow", guest.follow);
        Read(c, "preOrder", guest.preOrder);
        Read(c, "totalOrder", guest.totalOrder);
        Read(c, "postOrder", guest.postOrder);
        Read(c, "preCheckIn", guest.preCheckIn);
        Read(c, "preCheckOut", guest.preCheckOut);
        level->customers.push_back(guest);
    }
    for (const auto& element : tablejson::Array(j, "orders")) {
        OrderData order;
        Read(tablejson::Object(element, "orders"), "orderIds", order.orderIds);
        level->orders.push_back(std::move(order));
    }
    return level;
}

// Chapter 3, level 12 gives "level_3_12". LevelDataController uses this as the map key and asset
// name, and splits names of the same form, so both sides must change together.
std::string LevelData::Key(int chapter, int level) {
    return "level_" + std::to_string(chapter) + "_" + std::to_string(level);
}

}  // namespace game
