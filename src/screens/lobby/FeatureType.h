#pragma once
#include <array>
#include <cstdint>

namespace game {

// Features of the lobby that open after enough levels are passed.
enum class FeatureType : int32_t { Mission = 0, Market = 1, Map = 2, LuckyWheel = 3, DressRoom = 4 };

// A feature opens once this many levels are passed over all hotels; the lock panel names the level
// of hotel 1 with that number.
struct FeatureGate {
    FeatureType feature;
    int opensAt;
};

inline constexpr std::array<FeatureGate, 5> kFeatureGates{{{FeatureType::Mission, 23},
                                                           {FeatureType::Market, 26},
                                                           {FeatureType::Map, 11},
                                                           {FeatureType::LuckyWheel, 1},
                                                           {FeatureType::DressRoom, 12}}};

constexpr int FeatureOpensAt(FeatureType feature) {
    for (const auto& gate : kFeatureGates)
        if (gate.feature == feature) return gate.opensAt;
    return 1;
}

constexpr bool FeatureOpen(FeatureType feature, int passedLevels) { return passedLevels >= FeatureOpensAt(feature); }

}  // namespace game
