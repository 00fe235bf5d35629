/*
 * Runs eight table and layout parsers over the same text, each in its own Guarded call, so text
 * that one parser rejects with a std::exception still reaches those after it.
 */
#include <string>

#include "data/tables/GiftBoxData.h"
#include "data/tables/HotelData.h"
#include "data/tables/LevelData.h"
#include "data/tables/MarketDataController.h"
#include "data/tables/Packs.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/tables/SkinDataController.h"
#include "fuzz/FuzzTarget.h"
#include "simulation/SceneLayout.h"

// The game's tables (from the assets or remote configuration) and the scene layouts.
HOTEL_FUZZ_TARGET(tables_layouts) {
    // One owned copy serves the eight calls; input may be empty or hold null bytes.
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
