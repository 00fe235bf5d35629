#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTarget.h"
#include "platform/firebase/RealtimeDatabase.h"

// The shared cloud file: read whole, a record read from it, a record written into it.
HOTEL_FUZZ_TARGET(cloud_file) {
    auto folder = fuzz::DataFolder() / "data";
    std::filesystem::remove_all(folder);  // also what an earlier input left aside
    std::filesystem::create_directories(folder);
    fuzz::Guarded([&] {
        auto engine = fuzz::MakeEngine();
        auto& db = platform::RealtimeDatabase::get();
        { std::ofstream(db.filePath(), std::ios::binary) << input; }
        (void)db.peek("player");
        (void)db.peek("player/levelsDoneByHotel");
        db.setRawJsonValue("player/coin", "5");
        db.runTransaction("other", [](const std::optional<std::string>& current) { return current; }, {});
        engine->step(1.0 / 60);
    });
}
