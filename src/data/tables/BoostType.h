/*
 * Numbers the boosters so that whole division gives back the slot, which other code builds on:
 * MissionOfBooster adds 6 to it, so GoldEarn, 3000000, has slot 3 and counts towards mission 9.
 */
#pragma once
#include <cstdint>

namespace game {

// Booster identifiers; id / 1000000 is the booster's slot 1 to 5.
enum class BoostType : int32_t {
    MoveSpeed = 1000000,
    WorkSpeed = 2000000,
    GoldEarn = 3000000,
    Magic = 4000000,
    Candy = 5000000,
};

inline constexpr BoostType kAllBoostTypes[] = {BoostType::MoveSpeed, BoostType::WorkSpeed, BoostType::GoldEarn,
                                               BoostType::Magic, BoostType::Candy};

inline constexpr int BoostSlot(BoostType type) { return static_cast<int>(type) / 1000000; }

// The enumeration name of a booster ("MoveSpeed").
inline constexpr const char* BoostTypeName(BoostType type) {
    switch (type) {
        case BoostType::MoveSpeed: return "MoveSpeed";
        case BoostType::WorkSpeed: return "WorkSpeed";
        case BoostType::GoldEarn: return "GoldEarn";
        case BoostType::Magic: return "Magic";
        case BoostType::Candy: return "Candy";
    }
    // Reached by a number cast to BoostType that matches none of the cases.
    return "Boost";
}

}  // namespace game
