#include <string>

#include "data/GiftBoxData.h"
#include "data/HotelData.h"
#include "data/LevelData.h"
#include "data/MarketDataController.h"
#include "data/Packs.h"
#include "data/PlayerClassifyController.h"
#include "data/SkinDataController.h"
#include "fuzz/FuzzTarget.h"
#include "simulation/SceneLayout.h"

// The game's tables (from the assets or remote configuration) and the scene layouts.
HOTEL_FUZZ_TARGET(tables_layouts) {
    const std::string text(input);
    fuzz::Guarded([&] { (void)game::HotelData::Parse(text); });
    fuzz::Guarded([&] { (void)game::LevelData::Parse(text); });
    fuzz::Guarded([&] { (void)game::GiftBoxDatas::Parse(text); });
    fuzz::Guarded([&] { (void)game::MarketData::Parse(text); });
    fuzz::Guarded([&] { (void)game::Packs::Parse(text); });
    fuzz::Guarded([&] { (void)game::PlayerClassifyData::Parse(text); });
    fuzz::Guarded([&] { (void)game::SkinData::Parse(text); });
    fuzz::Guarded([&] { (void)game::SceneLayout::Parse(text); });
}
