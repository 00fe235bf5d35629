/*
 * Times the saving of one large, fixed game record: the whole save to disk, the encoding in memory
 * alone, and the save next to a plain write of the same bytes. Each benchmark builds its record
 * before its timing loop, so the building is not measured. The two that touch the disk work in a
 * temporary folder named after the process id, so parallel runs keep apart, and remove it at the
 * end.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "data/DataController.h"
#include "data/GameData.h"
#include "data/SaveFile.h"

namespace {

// A player who has seen everything: every hotel and item, a year of days, events, missions, gift boxes.
game::GameData fullyProgressed() {
    game::SaveTables tables;
    // An id joins both numbers: hotel 3, item 7 gives 300007. With 40 items a hotel the 400 ids
    // cannot collide.
    for (int hotel = 1; hotel <= 10; ++hotel)
        for (int item = 1; item <= 40; ++item) tables.items.emplace_back(hotel * 100000 + item, 1);
    for (int b = 1; b <= 5; ++b) tables.boostIds.push_back(b * 1000000);
    tables.hotelCount = 10;
    std::string gift = R"({"arrGiftBoxHotel":[)";
    for (int hotel = 1; hotel <= 10; ++hotel) {
        // The comma goes before every element but the first, since JSON allows none after the
        // last.
        gift += (hotel > 1 ? "," : "") + std::string(R"({"idHotel":)") + std::to_string(hotel) + R"(,"arrGiftBoxModel":[)";
        for (int box = 1; box <= 6; ++box)
            gift += (box > 1 ? "," : "") + std::string(R"({"levelBonus":)") + std::to_string(box * 5) +
                    R"(,"arrGiftBoxBonus":[{"idBonus":0,"amount":500},{"idBonus":1,"amount":10},{"idBonus":3000000,"amount":1}]})";
        gift += "]}";
    }
    tables.giftBoxJson = gift + "]}";

    game::GameData d(tables, 820000000.123456);
    d.coin = 987654;
    d.gem = 4321;
    for (auto& item : d.items) {
        item.level = 5;
        // The added half keeps a fraction in every stamp: item 100001 gets 820100001.5.
        item.timeStamp = 820000000.5 + item.id;
    }
    for (int i = 0; i < 120; ++i) d.tutorialsData.push_back(1000 + i);
    // Plain counting, not calendar dates: the last value is 20250101 + 364 = 20250465.
    for (int day = 0; day < 365; ++day) d.dayPlayed.push_back(20250101 + day);
    for (int e = 0; e < 30; ++e) {
        game::EventProgress p(300001 + e, 40, 72, 819000000.0 + e * 3600);
        p.rewardProgress = {1, 1, 1, 0, 0, 0, 0, 0};
        p.milestone = 3;
        d.eventProgresses.push_back(p);
    }
    for (int m = 1; m <= 5; ++m) d.missionProgresses.emplace_back(m, m * 2, game::MissionType::Daily, 200);
    for (int p = 0; p < 25; ++p) d.packsHaveBuy.push_back("hotel_pack_" + std::to_string(p));
    for (int h = 1; h <= 10; ++h) d.progressSales.push_back(game::ProgressSale{h % 4, h, 820000000.0f, {1, 1, 1, 2, 3, 3, 4}});
    d.skins = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    d.levelsDoneByHotel = std::vector<int>(10, 30);
    return d;
}

void BM_SaveFullRecord(benchmark::State& state) {
    auto record = fullyProgressed();
    auto dir = std::filesystem::temp_directory_path() / ("bench_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "data.dat").string();
    for (auto _ : state) game::DataController::WriteSaveFile(path, record);
    // Each pass writes the same unchanged record to the same path, so the size after the loop
    // stands for every pass.
    auto bytes = std::filesystem::file_size(path);
    state.counters["bytes_written"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMicrosecond);

// The same without the file: JSON, scrambling and the container.
void BM_EncodeFullRecord(benchmark::State& state) {
    auto record = fullyProgressed();
    size_t bytes = 0;
    for (auto _ : state) {
        // toJson stays inside the loop, so building the JSON text is part of the measured time.
        auto file = game::SaveFile::pack(record.toJson(), game::DataController::KEY);
        bytes = file.size();
        // Keeps the compiler from dropping a result that nothing else reads in full.
        benchmark::DoNotOptimize(file);
    }
    state.counters["bytes_written"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeFullRecord)->Unit(benchmark::kMicrosecond);

// A save beside the disk's own cost of its bytes, in turns in one loop so both see the same disk:
// the save (encoding, then the atomic write) against writing the same bytes to a temporary file,
// flushing it and renaming it over the target. Neither flushes the folder.
bool writeFlushRename(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure and is not continued; the flush runs only after a complete
    // write.
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    // close stands first in the condition so the descriptor is released even when the write
    // failed.
    ok = ::close(fd) == 0 && ok;
    return ok && ::rename(tmp.c_str(), path.c_str()) == 0;
}

void BM_SaveBesideItsBytes(benchmark::State& state) {
    auto record = fullyProgressed();
    auto dir = std::filesystem::temp_directory_path() / ("bench_save_pair_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string savePath = (dir / "data.dat").string();
    const std::string rawPath = (dir / "raw.dat").string();
    // Packed once, outside the loop, so the plain write pays for no encoding.
    const std::string bytes = game::SaveFile::pack(record.toJson(), game::DataController::KEY);
    using Clock = std::chrono::steady_clock;
    double saveSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game::DataController::WriteSaveFile(savePath, record);
        // One stamp ends the save and starts the plain write, so no time falls between the two.
        const auto t1 = Clock::now();
        if (!writeFlushRename(rawPath, bytes)) state.SkipWithError("the plain write failed");
        const auto t2 = Clock::now();
        saveSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        // With manual time the benchmark's own figure is the save alone; the plain write appears
        // only in the counters.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const auto n = static_cast<double>(state.iterations());
    // Average in microseconds: 0.25 s over 500 passes gives 500. The guards avoid dividing by
    // zero.
    state.counters["save_us"] = n > 0 ? saveSeconds * 1e6 / n : 0;
    state.counters["write_flush_rename_us"] = n > 0 ? rawSeconds * 1e6 / n : 0;
    state.counters["save_over_write"] = rawSeconds > 0 ? saveSeconds / rawSeconds : 0;
    state.counters["bytes_written"] = static_cast<double>(bytes.size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveBesideItsBytes)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
