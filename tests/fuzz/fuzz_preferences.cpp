#include <fstream>
#include <string>

#include "engine/storage/Prefs.h"
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTarget.h"

// The preference store's file, read when an engine starts.
HOTEL_FUZZ_TARGET(preferences) {
    auto folder = fuzz::DataFolder() / "data";
    std::filesystem::remove_all(folder);  // also what an earlier input left aside
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "prefs.json", std::ios::binary) << input; }
    fuzz::Guarded([&] {
        auto engine = fuzz::MakeEngine();
        (void)engine::Prefs::get().getInt("x", 0);
    });
}
