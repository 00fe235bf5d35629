#include <string>

#include "backend/user/LoginInfo.h"
#include "data/GameData.h"
#include "fuzz/FuzzTarget.h"

// Stored JSON records: the save record (also the cloud copy) and the failed-login record.
HOTEL_FUZZ_TARGET(record_json) {
    const std::string text(input);
    fuzz::Guarded([&] { (void)game::GameData::fromJson(text).toJson(); });
    fuzz::Guarded([&] {
        auto record = game::GameData::fromJson(text);
        record.UpdateGamedata(game::SaveTables{});  // as a save is adopted: counts held, sums taken
        (void)record.GetTotalLevel();
    });
    fuzz::Guarded([&] { (void)backend::LoginInfo::FromJsonText(text).ToMsgPack(); });
}
