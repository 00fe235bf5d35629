#pragma once
#include <cstdint>

namespace game {

// Features of the lobby that open after enough levels are passed.
enum class FeatureType : int32_t { Mission = 0, Market = 1, Map = 2, LuckyWheel = 3, DressRoom = 4 };

}  // namespace game
