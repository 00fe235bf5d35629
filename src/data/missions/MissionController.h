#pragma once
#include <map>
#include <random>
#include <vector>

#include "data/GameData.h"
#include "data/bus/MessageManager.h"
#include "data/missions/MissionSO.h"
#include "engine/RandomSource.h"
#include "engine/Singleton.h"

namespace game {

// The daily missions: the catalogue, the day's set of five and their progress, and the amount
// gained since the last level started. Progress arrives as OnProgressingMission [id, amount].
class MissionController : public engine::Singleton<MissionController>, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr int kDailyCount = 5;
    static constexpr int kLevelsToCount = 22;
    static constexpr const char* kTargetsKey = "mission_targets";

    std::vector<MissionSO> missionScriptableObjects;
    std::map<int, int> progressChanges;

    // The shipped catalogue: missions 1 to 16.
    static std::vector<MissionSO> DefaultMissions();

    void InitializeMissionController(std::vector<MissionProgress>& savedProgresses);
    bool IsInitialized() const { return missionProgresses_ != nullptr; }
    const MissionSO& GetMission(int id) const;
    MissionProgress* GetMissionProgress(int id);
    std::vector<MissionProgress>* MissionProgresses() const { return missionProgresses_; }
    void ResetProgressChange();
    void Handle(const Message& message) override;
    bool IsUnlock(const MissionSO& mission) const;


    void onEnable() override;
    void onDisable() override;
    void start() override;

protected:
    void onRegistered() override;

private:
    void hookIntoLoad();
    void applyTargets();
    void drawDailySet();
    void progress(int id, int amount);
    static bool testDevice();

    std::vector<MissionProgress>* missionProgresses_ = nullptr;  // the save record's list
    std::mt19937 random_ = engine::RandomSource::Seeded("missions");
    MissionSO empty_;
};

}  // namespace game
