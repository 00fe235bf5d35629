/*
 * Keeps the level records by key, works out how many levels each hotel has, and derives the
 * player's next level from the counts of finished ones. Records come from remote values at
 * registration, or from built-in texts on first request. The level counts are computed after the
 * remote values are in, and the progress queries rely on them. Most queries go through doneAt,
 * which keeps their reading of the save consistent.
 */
#include "data/tables/LevelDataController.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <set>

#include "data/DataController.h"
#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/TableSource.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"
#include "platform/firebase/RemoteConfig.h"

namespace game {
namespace {

// "level_{h}_{l}" → (h, l); false for any other name.
bool splitKey(const std::string& name, int& hotel, int& level) {
    const std::string prefix = "level_";
    // rfind from position 0 tests only the start of the name, so a name with the prefix further in
    // is refused.
    if (name.rfind(prefix, 0) != 0) return false;
    const char* p = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    auto r1 = std::from_chars(p, end, hotel);
    // Needs a '_' right after the hotel number; the test for the end comes first so that the
    // character is not read past the name.
    if (r1.ec != std::errc() || r1.ptr == end || *r1.ptr != '_') return false;
    auto r2 = std::from_chars(r1.ptr + 1, end, level);
    return r2.ec == std::errc() && r2.ptr == end && hotel > 0 && level > 0;
}

// Hotel ids start at 1, so hotel h sits at index h - 1. A hotel the save does not cover counts as
// 0, and a negative count is raised to 0. With 10 levels in the hotel, a saved 12 reads as 10.
int doneAt(const LevelDataController::Progress& done, const std::vector<int>& maxLevels, int hotelId) {
    if (hotelId < 1 || static_cast<size_t>(hotelId) > done.size()) return 0;
    int count = std::max(0, done[static_cast<size_t>(hotelId - 1)]);
    if (static_cast<size_t>(hotelId) <= maxLevels.size()) count = std::min(count, maxLevels[static_cast<size_t>(hotelId - 1)]);
    return count;
}

}  // namespace

void LevelDataController::onRegistered() {
    latestPassLevel = nullptr;
    // Has to come before ComputeMaxLevels, which also counts the levels that exist only as remote
    // records.
    LoadRemoteLevels(platform::RemoteConfig::get().allValues());
    ComputeMaxLevels();
}

void LevelDataController::LoadRemoteLevels(const std::map<std::string, std::string>& values) {
    for (const auto& [key, text] : values) {
        if (key.find(kRemoteMarker) == std::string::npos) continue;
        try {
            // The right side of the assignment is evaluated first, so when Parse throws no empty
            // entry is created and an earlier record under the key stays.
            levelDatas[key] = LevelData::Parse(text);
        } catch (const std::exception& e) {
            engine::logError("LevelDataController: remote value \"" + key + "\" skipped: " + e.what());
        }
    }
}

void LevelDataController::ComputeMaxLevels() {
    // Sets merge a level found both as an asset and as a loaded record.
    std::map<int, std::set<int>> found;
    int hotel = 0, level = 0;
    for (const auto& name : engine::Resources::get().listFolder(kFolder))
        if (splitKey(name, hotel, level)) found[hotel].insert(level);
    for (const auto& [key, record] : levelDatas)
        if (record && splitKey(key, hotel, level)) found[hotel].insert(level);
    maxLevels.clear();
    // Both loops stop at the first gap. With levels 1, 2, 3, 5 for hotel 1, levels 1, 2 for hotel
    // 2 and nothing for hotel 3, the result is {3, 2}, even if hotel 4 has levels.
    for (int h = 1; found.count(h); ++h) {
        int n = 0;
        while (found[h].count(n + 1)) ++n;
        // A hotel without level 1 ends the list like a missing one, so every stored count is at
        // least 1.
        if (n == 0) break;
        maxLevels.push_back(n);
    }
}

// Loaded records come first, so a remote level takes precedence over the built-in one with the
// same key. A built-in text is parsed once and kept. Failures are not kept: they return null and
// are tried again on the next call.
std::shared_ptr<LevelData> LevelDataController::GetLevelData(int chapter, int level) {
    std::string key = LevelData::Key(chapter, level);
    if (auto it = levelDatas.find(key); it != levelDatas.end()) return it->second;
    auto text = TableSource::Builtin(std::string(kFolder) + "/" + key);
    if (!text) return nullptr;
    try {
        auto record = LevelData::Parse(*text);
        levelDatas[key] = record;
        return record;
    } catch (const std::exception& e) {
        engine::logError("LevelDataController: level \"" + key + "\" does not parse: " + e.what());
        return nullptr;
    }
}

LevelDataController::Progress LevelDataController::CurrentProgress() const {
    if (progressSource_) return progressSource_();
    auto* data = DataController::TryInstance();
    if (data && data->HasGameData()) return data->gameData().levelsDoneByHotel;
    return {};
}

void LevelDataController::InitCurrentLevel() { currentLevel = GetLatestLevel(); }

int LevelDataController::requirementOf(int hotelId) const {
    if (auto* hotels = HotelDataController::TryInstance())
        if (auto* hotel = hotels->GetHotelDataById(hotelId)) return hotel->requirement;
    // With no controller or no such hotel, the default of a fresh HotelData applies, which is 10.
    return HotelData{}.requirement;
}

// Walks from the last hotel down to the first one with progress. With 20 levels in each of three
// hotels and a requirement of 10, done {7, 0, 0} gives level 8 of hotel 1, and {12, 0, 0} gives
// level 1 of hotel 2.
std::shared_ptr<LevelData> LevelDataController::GetLatestLevel(const Progress& done) {
    const int hotels = static_cast<int>(maxLevels.size());
    if (hotels == 0) return GetLevelData(1, 1);
    // Once this is ruled out, the last hotel still has an unfinished level, so c + 1 below cannot
    // run past its end.
    if (doneAt(done, maxLevels, hotels) == maxLevels.back()) return GetMaxLevelData();
    for (int h = hotels; h >= 1; --h) {
        int c = doneAt(done, maxLevels, h);
        if (c == 0) continue;
        bool hasNext = h < hotels;
        bool complete = c >= maxLevels[static_cast<size_t>(h - 1)];
        // `complete` covers a hotel with fewer levels than its requirement: with 5 levels all done
        // and a requirement of 10, play moves on to the next hotel instead of asking for level 6.
        if (!hasNext || (c < requirementOf(h) && !complete)) return GetLevelData(h, c + 1);
        return GetLevelData(h + 1, 1);
    }
    return GetLevelData(1, 1);
}

std::shared_ptr<LevelData> LevelDataController::GetMaxLevelData() {
    if (maxLevels.empty()) return nullptr;
    return GetLevelData(static_cast<int>(maxLevels.size()), maxLevels.back());
}

int LevelDataController::GetLatestLevelDoneByHotel(int hotelId, const Progress& done) const {
    return doneAt(done, maxLevels, hotelId);
}

int LevelDataController::GetTotalHotelLevels(int hotelId) const {
    if (hotelId < 1 || static_cast<size_t>(hotelId) > maxLevels.size()) return 0;
    return maxLevels[static_cast<size_t>(hotelId - 1)];
}

int LevelDataController::GetCurrentTotalPassedLevel(const Progress& done) const {
    int total = 0;
    for (size_t h = 1; h <= done.size(); ++h) total += doneAt(done, maxLevels, static_cast<int>(h));
    return total;
}

std::shared_ptr<LevelData> LevelDataController::GetLatestLevelByHotel(int hotelId, const Progress& done) {
    int last = GetTotalHotelLevels(hotelId);
    if (last < 1) return nullptr;
    // The clamp makes a finished hotel return its last level again: 20 done of 20 gives level 20,
    // not 21.
    return GetLevelData(hotelId, std::clamp(doneAt(done, maxLevels, hotelId) + 1, 1, last));
}

// Stays in the given hotel while it has unfinished levels and the caller has not declared it
// completed. Otherwise the choice is made across all hotels and may land in another one.
std::shared_ptr<LevelData> LevelDataController::GetNextIncompletedLevel(int hotelId, bool isCompletedHotel, const Progress& done) {
    int c = doneAt(done, maxLevels, hotelId);
    if (!isCompletedHotel && c != GetTotalHotelLevels(hotelId)) return GetLevelData(hotelId, c + 1);
    return GetLatestLevel(done);
}

bool LevelDataController::IsReadyToChangeWorld(int chapter, const Progress& done) const {
    return doneAt(done, maxLevels, chapter) >= requirementOf(chapter);
}

bool LevelDataController::IsLevelCompleted(int chapter, int level, const Progress& done) const {
    return doneAt(done, maxLevels, chapter) >= level;
}

bool LevelDataController::IsNextIncompletedLevel(int chapter, int level, const Progress& done) const {
    // Without the upper bound, level 21 of a 20-level hotel with all 20 done would match the
    // comparison below.
    if (level < 1 || level > GetTotalHotelLevels(chapter)) return false;
    return level == doneAt(done, maxLevels, chapter) + 1;
}

}  // namespace game
