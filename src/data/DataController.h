#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/AfterLoadInitialiser.h"
#include "data/GameData.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"
#include "engine/Task.h"

namespace game {

struct LevelData;

// Owns the live save record: loads it 500 ms after registering, starts the services that need
// it, and rewrites the save file after every change (with a writer, once at the end of the frame
// for all of the frame's changes, and at most once a writer's window). The cloud copy is pushed 5 s of game time
// after the last save while the player is signed in.
class DataController : public engine::Singleton<DataController> {
public:
    static constexpr const char* KEY = "HmQbTzRwK";  // scrambling key of the save file; never change
    static constexpr const char* kFileName = "data.dat";
    static constexpr const char* kDayPlayGameKey = "DayPlayGame";
    static constexpr const char* kRemoveAdsInDayKey = "RemoveAdsInDay";
    static constexpr int MAX_ENERGY = 5;
    static constexpr int HEART_REPLENISH_TIME = 1800;
    static constexpr double kLoadDelayMs = 500;
    static constexpr double kCloudPushDelay = 5;

    using TablesProvider = std::function<SaveTables()>;
    using MissionInitializer = std::function<void(std::vector<MissionProgress>&)>;

    // State.
    bool IsLoaded() const { return isLoaded_; }
    GameData& gameData();
    const GameData& gameData() const;
    bool HasGameData() const { return static_cast<bool>(gameData_); }
    // The registered controller when it holds a save record, else null.
    static DataController* Loaded() {
        auto* data = TryInstance();
        return data && data->HasGameData() ? data : nullptr;
    }
    const std::string& dataPath() const { return dataPath_; }
    bool isDataDirty() const { return isDataDirty_; }
    double timeStamp() const { return timeStamp_; }
    // Why the save file could not be opened (permission, a folder in its place, an I/O error);
    // empty otherwise. The record then stays unloaded and the file is never replaced.
    const std::string& LoadError() const { return loadError_; }
    // True after a save failed: the record in memory is written again at the next save, when the
    // game goes to the background and at quit.
    bool HasUnsavedChanges() const { return unsaved_; }
    // Waits for the writes handed to the writer: true when the record in memory is on disk, else
    // false with why (the file could not be opened, or the last write failed).
    bool FlushSaves(std::string& why);

    int Heart() const;
    void SetHeart(int value);
    int Gem() const;
    void SetGem(int value);
    int Coin() const;
    void SetCoin(int value);
    int UnlimitedHeartDuration() const;
    void SetUnlimitedHeartDuration(int value);
    int CountGamePlayed() const;
    void SetCountGamePlayed(int value);
    bool RemoveAdsInDay() const;
    void SetRemoveAdsInDay(bool value);
    int dayPlayGame() const;
    void SetDayPlayGame(int day);
    bool HaveUnlockInstantUpgrade();
    void SetHaveUnlockInstantUpgrade(bool value);

    // Operations.
    // Writes the record; a failure is logged once with its reason and never stops the caller.
    void SaveData();
    void ResetData();
    // The record of a JSON text (the cloud copy) replaces the live one, merged with the tables,
    // and is saved; false, with nothing changed, when the text is not a save record.
    bool ReplaceGameData(const std::string& json);
    // The levels passed in the record of a JSON text, read as ReplaceGameData reads it; nullopt when
    // it is no record of these tables.
    std::optional<int> TotalLevelOf(const std::string& json);
    void CompleteLevel(const LevelData& level);
    void CompleteLevel(int chapter, int levelId);
    bool HasItem(int id) const;
    // The item's level in the save, no higher than its table's upgrades allow; none when the save
    // has no such item.
    std::optional<int> GetItemLevel(int id) const;
    void SetItemLevel(int id, int level);
    void SetItemStamp(int id, double stamp);
    int GetBoostQuantity(int boostType) const;
    void AddBoost(int id, int quantity);
    void UseBoost(int boostType);

    // The tables a new record and the merge read; by default the registered table controllers.
    void SetTablesProvider(TablesProvider provider) { tablesProvider_ = std::move(provider); }
    // The initialisers of the folders above data, run once the record is loaded; set by the
    // composition root.
    void SetAfterLoad(std::unique_ptr<AfterLoadInitialiser> afterLoad) { afterLoad_ = std::move(afterLoad); }
    // The last step of the load chain, set by the daily missions when they register.
    void SetMissionInitializer(MissionInitializer init) { missionInitializer_ = std::move(init); }

    // The record held by a save file; throws when the file cannot be read or holds no record.
    static GameData ReadSaveFile(const std::string& path);
    // Writes `record` as a save file (temporary file, flush, rename); throws on failure.
    static void WriteSaveFile(const std::string& path, const GameData& record);

    // The tables of the registered controllers; throws when one that a record needs is missing.
    static SaveTables CurrentTables();
    // The analytics event of a booster's use; "" for an unknown id.
    static const char* BoostEventName(int boostType);

    DataController() = default;
    ~DataController() override;
    DataController(const DataController&) = delete;
    DataController& operator=(const DataController&) = delete;

    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

protected:
    void onRegistered() override;

private:
    engine::Task<void> loadRoutine();
    void finishLoad();
    void loadRecord(const SaveTables& tables);
    void runInitialisers();
    void resetDayFlags();
    void changed();
    // Hands the record to the writer, or writes it; false with error filled when it failed.
    bool writeRecord(std::string& error);
    // Writes a save waiting for the end of the frame.
    void writeQueued();
    void failedSave(const std::string& error);
    // A save that reached the file or the writer.
    void saved();
    // The cloud push waits for the time of the last save.
    void stamp();
    void pushToCloudIfDue();
    void pushNow();
    ItemState& item(int id);
    const ItemState& item(int id) const;
    BoostState& boost(int boostType);

    std::unique_ptr<GameData> gameData_;  // allocated once; ResetData assigns in place
    std::string dataPath_;
    std::unique_ptr<engine::BackgroundWriter> writer_;  // when the engine defers file writes
    std::string handedToWriter_;  // the record's text the writer was last handed
    int writerFailures_ = 0;      // the writer's failed writes when it was handed that text
    bool saveQueued_ = false;     // a save waits for the end of the frame
    engine::Connection frameHook_;  // the end-of-frame write of the frame's saves
    bool isLoaded_ = false;
    bool isDataDirty_ = false;
    bool unsaved_ = false;
    std::string loadError_;
    std::string saveError_;  // why the last immediate save failed
    double timeStamp_ = 0;
    TablesProvider tablesProvider_;
    std::unique_ptr<AfterLoadInitialiser> afterLoad_;
    MissionInitializer missionInitializer_;
    engine::Task<void> loading_;
};

}  // namespace game
