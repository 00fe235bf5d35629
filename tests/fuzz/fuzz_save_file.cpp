#include "data/DataController.h"
#include "data/GameData.h"
#include "data/SaveFile.h"
#include "fuzz/FuzzTarget.h"

// The save file's bytes: the record container, the scrambled text, the record's JSON.
HOTEL_FUZZ_TARGET(save_file) {
    fuzz::Guarded([&] {
        auto record = game::GameData::fromJson(game::SaveFile::unpack(input, game::DataController::KEY));
        (void)record.toJson();
    });
}
