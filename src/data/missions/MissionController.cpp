/*
 * Keeps the mission catalogue and the player's progress on a daily set drawn from it.
 * DataController calls back with the saved list, which is then edited in place: targets are
 * applied first, a new set is drawn when the day has changed, and the per-level changes are
 * zeroed. After that, bus messages drive everything: a game start clears the changes, and a
 * progress message advances the matching entries and saves. Until the saved list has arrived,
 * messages are ignored.
 */
#include "data/missions/MissionController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/DataController.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/Utils.h"
#include "engine/util/JsonNumber.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"
#include "platform/firebase/Analytics.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

constexpr const char* kLogPrefix = "MissionController: ";

int today() { return Utils::LocalNow().dayOfYear; }

}  // namespace

std::vector<MissionSO> MissionController::DefaultMissions() {
    // id, navigation state, hotel and level from which it is drawn
    struct Row { int id; const char* state; int hotel; int level; };
    // Ids run from 1 without gaps, which the daily draw relies on, as it picks numbers from 1 to
    // the catalogue's size.
    static const Row rows[] = {
        {1, "LobbyState", 1, 1},         {2, "UpgradePanelState", 1, 1}, {3, "LobbyState", 1, 1},
        {4, "LobbyState", 1, 1},         {5, "LobbyState", 1, 1},        {6, "LobbyState", 1, 1},
        {7, "PlayPanelState", 1, 7},     {8, "PlayPanelState", 1, 7},    {9, "PlayPanelState", 1, 7},
        {10, "PlayPanelState", 1, 10},   {11, "PlayPanelState", 1, 10},  {12, "LobbyState", 1, 1},
        {13, "LobbyState", 1, 1},        {14, "LobbyState", 1, 1},       {15, "FreeGemState", 1, 5},
        {16, "LobbyState", 1, 1},
    };
    std::vector<MissionSO> out;
    for (const auto& r : rows) {
        MissionSO m;
        m.id = r.id;
        m.missionIcon = "Missions/mission_" + std::to_string(r.id);
        m.nameKey = "mission_name_" + std::to_string(r.id);
        m.descriptionKey = "mission_description_" + std::to_string(r.id);
        m.navigationState = r.state;
        // Stays in force only where applyTargets has no value for the mission.
        m.target = 1;
        m.hotelUnlock = r.hotel;
        m.levelUnlock = r.level;
        out.push_back(m);
    }
    return out;
}

// ---- registration ----

void MissionController::onRegistered() {
    if (missionScriptableObjects.empty()) missionScriptableObjects = DefaultMissions();
    hookIntoLoad();
}

// A second chance to hook in, for when no DataController was registered at the time of
// onRegistered.
void MissionController::start() { hookIntoLoad(); }

void MissionController::hookIntoLoad() {
    auto* data = DataController::TryInstance();
    if (!data) return;
    // The callback is handed to another object, so it holds a weak reference and does nothing once
    // this controller is gone.
    engine::Weak<MissionController> self(this);
    data->SetMissionInitializer([self](std::vector<MissionProgress>& saved) {
        if (auto* missions = self.get()) missions->InitializeMissionController(saved);
    });
}

void MissionController::onEnable() {
    if (auto* bus = MessageManager::TryInstance()) {
        messages_.Add(*bus, ZubMessageType::OnProgressingMission, *this);
        messages_.Add(*bus, ZubMessageType::OnGameStart, *this);
    }
}

void MissionController::onDisable() {
    messages_.Clear();
}

// ---- initialisation ----

void MissionController::InitializeMissionController(std::vector<MissionProgress>& savedProgresses) {
    // Keeps the address of the caller's list, not a copy; the list must stay alive and in place
    // for as long as missions are used.
    missionProgresses_ = &savedProgresses;
    applyTargets();
    // The first entry's day stands for the whole list. Any different day number, earlier or later,
    // causes a new draw.
    if (savedProgresses.empty() || savedProgresses.front().time != today()) drawDailySet();
    progressChanges.clear();
    for (const auto& p : savedProgresses) progressChanges[p.id] = 0;
}

void MissionController::applyTargets() {
    std::optional<std::string> text;
    // With the Firebase controller present its config is the only source; the bundled resource is
    // read only without it.
    if (auto* firebase = FirebaseServiceController::TryInstance()) text = firebase->GetMissionTargetConfigs();
    else text = engine::Resources::get().loadText(kTargetsKey);
    if (!text) {
        engine::logError(std::string(kLogPrefix) + "no mission targets; the catalogue's own targets stay");
        return;
    }
    std::vector<int> targets;
    try {
        auto json = nlohmann::json::parse(*text);
        if (auto it = json.find("missionTargets"); it != json.end()) engine::JsonNumber::getTo(*it, targets, "missionTargets");
    } catch (const std::exception& e) {
        engine::logError(std::string(kLogPrefix) + "unreadable mission targets: " + e.what());
        return;
    }
    if (targets.size() < missionScriptableObjects.size())
        engine::logWarning(std::string(kLogPrefix) + "the target list covers " + std::to_string(targets.size()) +
                           " of " + std::to_string(missionScriptableObjects.size()) +
                           " missions; the others keep their own targets");
    // Targets are matched by position in the catalogue, not by mission id: a list of 3 and 5 sets
    // the first two missions and leaves the others alone.
    for (size_t i = 0; i < missionScriptableObjects.size() && i < targets.size(); ++i)
        missionScriptableObjects[i].target = targets[i];
}

bool MissionController::testDevice() { return FirebaseServiceController::IsTestDevice(); }

bool MissionController::IsUnlock(const MissionSO& mission) const {
    // With no latest level known, the mission is tested against hotel 0, level 0.
    int hotel = 0, level = 0;
    if (auto* levels = LevelDataController::TryInstance())
        if (auto latest = levels->GetLatestLevel()) {
            hotel = latest->chapter;
            level = latest->id;
        }
    return mission.IsUnlock(hotel, level);
}

void MissionController::drawDailySet() {
    auto& list = *missionProgresses_;
    // Only daily entries are dropped; those of other types keep their progress.
    std::erase_if(list, [](const MissionProgress& p) { return p.type == MissionType::Daily; });
    const int n = static_cast<int>(missionScriptableObjects.size());
    int unlocked = 0;
    for (int id = 1; id <= n; ++id)
        if (IsUnlock(GetMission(id))) ++unlocked;
    // With fewer than five missions available the day's set holds all of them.
    const int wanted = std::min(kDailyCount, unlocked);
    if (wanted < kDailyCount)
        engine::logWarning(std::string(kLogPrefix) + "only " + std::to_string(unlocked) + " missions are unlocked");
    std::vector<int> chosen;
    // The upper bound is held at 1 because the distribution needs a range that isn't reversed,
    // even for an empty catalogue, where the loop below doesn't run.
    std::uniform_int_distribution<int> pick(1, std::max(n, 1));
    const int day = today();
    // Draws at random and rejects repeats and locked missions. It can finish because `wanted`
    // never exceeds the unlocked count taken over the same ids: with 3 unlocked it stops at 3
    // instead of waiting for a full set.
    while (static_cast<int>(chosen.size()) < wanted) {
        int id = pick(random_);
        if (std::find(chosen.begin(), chosen.end(), id) != chosen.end() || !IsUnlock(GetMission(id))) continue;
        chosen.push_back(id);
        list.emplace_back(id, MissionType::Daily, day);
        if (!testDevice())
            platform::Analytics::get().logEvent("daily_mission", {{"source", "mission_init_" + std::to_string(id)}});
    }
    if (!testDevice()) platform::Analytics::get().logEvent("daily_mission", {{"source", std::string("new_daily_mission")}});
}

// ---- queries ----

const MissionSO& MissionController::GetMission(int id) const {
    for (const auto& m : missionScriptableObjects)
        if (m.id == id) return m;
    // An unknown id gives a shared blank mission, so the returned reference is valid but has to be
    // told apart by its id.
    return empty_;
}

// The pointer leads into the saved list and is void once a daily draw removes or adds entries.
// Null means no list yet or no such mission.
MissionProgress* MissionController::GetMissionProgress(int id) {
    if (!missionProgresses_) return nullptr;
    for (auto& p : *missionProgresses_)
        if (p.id == id) return &p;
    return nullptr;
}

void MissionController::ResetProgressChange() {
    for (auto& [id, change] : progressChanges) change = 0;
}

// ---- progress ----

void MissionController::Handle(const Message& message) {
    if (!missionProgresses_) return;
    auto* levels = LevelDataController::TryInstance();
    // Below this number of passed levels both message types are dropped, so progress made earlier
    // isn't counted afterwards.
    if (!levels || levels->GetCurrentTotalPassedLevel() < kLevelsToCount) return;
    if (message.type == ZubMessageType::OnGameStart) {
        ResetProgressChange();
    } else if (message.type == ZubMessageType::OnProgressingMission) {
        // The values must have been sent as exactly int; another number type such as long long
        // reads as missing here.
        const int* id = message.get<int>(0);
        const int* amount = message.get<int>(1);
        if (!id || !amount) {
            engine::logWarning(std::string(kLogPrefix) + "a mission message without [id, amount] is ignored");
            return;
        }
        progress(*id, *amount);
    }
}

void MissionController::progress(int id, int amount) {
    for (auto& p : *missionProgresses_) {
        const auto& mission = GetMission(p.id);
        // Entries that are done, already at their target or still locked don't move.
        if (p.id != id || p.isDone || p.progress >= mission.target || !IsUnlock(mission)) continue;
        p.progress = std::clamp(p.progress + amount, 0, mission.target);
        // Adds the full amount, not the part that counted: with a target of 5, progress 4 and
        // amount 3, progress ends at 5 but the change grows by 3.
        progressChanges[id] += amount;
    }
    if (auto* data = DataController::TryInstance(); data && data->HasGameData()) data->SaveData();
}

}  // namespace game
