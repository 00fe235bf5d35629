#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/BoostType.h"
#include "data/tables/LevelData.h"
#include "engine/Singleton.h"

namespace game {

// Owns the level records, the level being played, the player's level-progress queries and the
// boosters chosen for the next level. Progress is the save's levelsDoneByHotel; every query
// reads a hotel's count clamped to 0..its number of levels, so an over-counted save never
// points past a hotel's last level.
class LevelDataController : public engine::Singleton<LevelDataController> {
public:
    using Progress = std::vector<int>;
    static constexpr const char* kFolder = "LevelsData";
    static constexpr const char* kRemoteMarker = "level_";

    std::map<std::string, std::shared_ptr<LevelData>> levelDatas;  // grows only
    std::vector<int> maxLevels;                                    // levels of hotel h at h - 1
    std::shared_ptr<LevelData> currentLevel;
    std::shared_ptr<LevelData> latestPassLevel;
    int totalCoinGain = 0;
    std::vector<BoostType> boosts;

    // Adds every value whose key contains "level_"; a value that does not parse is logged and skipped.
    void LoadRemoteLevels(const std::map<std::string, std::string>& values);
    // Hotel h has the levels 1..n found under "LevelsData" (or among the loaded records) without a gap.
    void ComputeMaxLevels();

    std::shared_ptr<LevelData> GetLevelData(int chapter, int level);

    // Where the no-argument queries read levelsDoneByHotel from; by default the loaded save of
    // the data service (no progress while there is none).
    void SetProgressSource(std::function<Progress()> source) { progressSource_ = std::move(source); }
    Progress CurrentProgress() const;

    void InitCurrentLevel();
    std::shared_ptr<LevelData> GetLatestLevel() { return GetLatestLevel(CurrentProgress()); }
    std::shared_ptr<LevelData> GetLatestLevel(const Progress& done);
    std::shared_ptr<LevelData> GetMaxLevelData();
    int GetLatestLevelDoneByHotel(int hotelId) const { return GetLatestLevelDoneByHotel(hotelId, CurrentProgress()); }
    int GetLatestLevelDoneByHotel(int hotelId, const Progress& done) const;
    int GetTotalHotelLevels(int hotelId) const;
    int GetCurrentTotalPassedLevel() const { return GetCurrentTotalPassedLevel(CurrentProgress()); }
    int GetCurrentTotalPassedLevel(const Progress& done) const;
    std::shared_ptr<LevelData> GetLatestLevelByHotel(int hotelId) { return GetLatestLevelByHotel(hotelId, CurrentProgress()); }
    std::shared_ptr<LevelData> GetLatestLevelByHotel(int hotelId, const Progress& done);
    std::shared_ptr<LevelData> GetNextIncompletedLevel(int hotelId, bool isCompletedHotel) {
        return GetNextIncompletedLevel(hotelId, isCompletedHotel, CurrentProgress());
    }
    std::shared_ptr<LevelData> GetNextIncompletedLevel(int hotelId, bool isCompletedHotel, const Progress& done);
    bool IsReadyToChangeWorld(int chapter) const { return IsReadyToChangeWorld(chapter, CurrentProgress()); }
    bool IsReadyToChangeWorld(int chapter, const Progress& done) const;
    bool IsLevelCompleted(int chapter, int level) const { return IsLevelCompleted(chapter, level, CurrentProgress()); }
    bool IsLevelCompleted(int chapter, int level, const Progress& done) const;
    bool IsLevelCompleted(const LevelData& level) const { return IsLevelCompleted(level.chapter, level.id); }

    // True when winning this level should raise its hotel's count: it is the hotel's next
    // unfinished level. A replay of a finished level (or one beyond the hotel's last) is not.
    bool IsNextIncompletedLevel(int chapter, int level, const Progress& done) const;

protected:
    void onRegistered() override;

private:
    int requirementOf(int hotelId) const;
    std::function<Progress()> progressSource_;
};

}  // namespace game
