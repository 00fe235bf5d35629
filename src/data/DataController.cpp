/*
 * Owns the player's save record: loads it after a short delay, changes it through setters and
 * operations, and writes it back. SaveData either writes at once or, when file writes are
 * deferred, queues one write for the end of the frame, which goes to a background writer. Saves
 * also mark the record dirty, and update pushes it to the cloud once saving has paused. A file
 * that cannot be opened sets loadError_, which blocks saving for as long as it is set, while
 * damaged contents are moved aside and replaced by a fresh record.
 */
#include "data/DataController.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "data/tables/BoostDataController.h"
#include "data/tables/BoostType.h"
#include "data/Constant.h"
#include "data/tables/GiftBoxData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/missions/MissionId.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/SaveFile.h"
#include "data/Utils.h"
#include "engine/storage/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "platform/firebase/Analytics.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

constexpr const char* kLogPrefix = "DataController: ";

void sendDataChange() {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnDataChange));
}

int today() { return Utils::LocalNow().dayOfYear; }

// Turns a missing service into an exception that names it; during loading, finishLoad catches and
// logs it.
template <class T>
T& required(const char* what) {
    auto* t = T::TryInstance();
    if (!t) throw std::runtime_error(std::string(what) + " is not registered");
    return *t;
}

}  // namespace

// ---- state ----

GameData& DataController::gameData() {
    // Until loadRecord or ResetData has made a record, the getters and setters built on this throw
    // rather than work on defaults.
    if (!gameData_) throw std::logic_error("the save record is not loaded");
    return *gameData_;
}

// The cast only shares the null check; the non-const version changes nothing.
const GameData& DataController::gameData() const { return const_cast<DataController*>(this)->gameData(); }

int DataController::Heart() const { return gameData().heart; }

void DataController::SetHeart(int value) {
    auto& d = gameData();
    // Compared before the new value is stored, while d.heart is still the old count. The stamp
    // restarts on a gain and on the first heart spent from five: 5 to 4 stamps, 4 to 3 leaves the
    // running time alone.
    if (value > d.heart || (value == 4 && d.heart == 5)) d.heartTimeStamp = Utils::Now();
    d.heart = std::clamp(value, 0, MAX_ENERGY);
    changed();
}

int DataController::Gem() const { return gameData().gem; }

void DataController::SetGem(int value) {
    // A price above the balance empties it instead of going negative: 30 gems set to -20 are
    // stored as 0.
    gameData().gem = std::max(value, 0);
    changed();
}

int DataController::Coin() const { return gameData().coin; }

void DataController::SetCoin(int value) {
    gameData().coin = std::max(value, 0);
    changed();
}

int DataController::UnlimitedHeartDuration() const { return gameData().unlimitedHeartDuration; }

void DataController::SetUnlimitedHeartDuration(int value) {
    auto& d = gameData();
    d.unlimitedHeartDuration = std::max(value, 0);
    // Length and start are written together, so setting a new duration also restarts its time.
    d.unlimitedHeartTimeStamp = Utils::Now();
    SaveData();
}

int DataController::CountGamePlayed() const { return gameData().GamePlayedCount; }

void DataController::SetCountGamePlayed(int value) {
    gameData().GamePlayedCount = value;
    SaveData();
}

bool DataController::RemoveAdsInDay() const { return engine::Prefs::get().getInt(kRemoveAdsInDayKey, 0) == 1; }

void DataController::SetRemoveAdsInDay(bool value) { engine::Prefs::get().setInt(kRemoveAdsInDayKey, value ? 1 : 0); }

int DataController::dayPlayGame() const { return engine::Prefs::get().getInt(kDayPlayGameKey, 0); }

void DataController::SetDayPlayGame(int day) { engine::Prefs::get().setInt(kDayPlayGameKey, day); }

// A getter that may write: the first call that finds a VIP pack among the purchases stores the
// unlock and saves, and later calls return the stored flag without searching.
bool DataController::HaveUnlockInstantUpgrade() {
    auto& d = gameData();
    if (!d.haveUnlockInstantUpgrade) {
        const auto& packs = d.packsHaveBuy;
        bool vip = std::find(packs.begin(), packs.end(), Constant::idPackVipmember) != packs.end() ||
                   std::find(packs.begin(), packs.end(), Constant::idPackVipmemberSale) != packs.end();
        if (vip) {
            d.haveUnlockInstantUpgrade = true;
            SaveData();
        }
    }
    return d.haveUnlockInstantUpgrade;
}

void DataController::SetHaveUnlockInstantUpgrade(bool value) {
    gameData().haveUnlockInstantUpgrade = value;
    SaveData();
}

// ---- operations ----

GameData DataController::ReadSaveFile(const std::string& path) {
    // Both a failed read and bad contents leave as exceptions; loadRecord takes these steps itself
    // because it must tell the two apart.
    std::string error;
    auto bytes = engine::AtomicFile::read(path, &error);
    if (!bytes) throw std::runtime_error(error);
    return GameData::fromJson(SaveFile::unpack(*bytes, KEY));
}

void DataController::WriteSaveFile(const std::string& path, const GameData& record) {
    std::string error;
    if (!engine::AtomicFile::write(path, SaveFile::pack(record.toJson(), KEY), &error)) throw std::runtime_error(error);
}

// With the frame hook this only sets a flag, so ten saves in a frame cost one write, and that
// write holds the record as it stands at the frame's end. Without the hook the file is written
// before the call returns.
void DataController::SaveData() {
    if (!loadError_.empty()) return;  // a file that could not be opened is never replaced
    if (frameHook_) {
        // The frame's saves are one write, made at its end.
        saveQueued_ = true;
        // Stamped at the request, as writeQueued does not stamp; the direct path below stamps only
        // after a successful write.
        stamp();
        return;
    }
    std::string error;
    if (writeRecord(error)) saved();
    else failedSave(error);
}

// True means written, handed to the writer, or already handed over unchanged. Standard exceptions,
// including the one for a missing record, become false with `error` set, so a failed save does not
// throw into game code.
bool DataController::writeRecord(std::string& error) {
    try {
        std::string json = gameData().toJson();
        // A writer writes behind the frame and logs its failures; each save hands it the whole record,
        // unless it has that very record already and has failed no write since.
        const bool toWriter = writer_ && writer_->path() == dataPath_;
        if (toWriter && !handedToWriter_.empty() && json == handedToWriter_ && writer_->failures() == writerFailures_)
            return true;
        std::string bytes = SaveFile::pack(json, KEY);
        // Forgotten before the attempt: if the write fails or goes straight to the file, a
        // remembered copy could make the next identical save look done.
        handedToWriter_.clear();
        if (!toWriter) return engine::AtomicFile::write(dataPath_, bytes, &error);
        // The count is taken before the hand-over, so a failure of this very write shows up as a
        // difference at the next save.
        writerFailures_ = writer_->failures();
        writer_->write(std::move(bytes));
        handedToWriter_ = std::move(json);
        return true;
    } catch (const std::exception& e) {
        handedToWriter_.clear();
        error = e.what();
        return false;
    }
}

void DataController::writeQueued() {
    if (!saveQueued_) return;
    // Cleared first, so calling this again without a new save does nothing; the hook, the flush,
    // pause, quit and the destructor can all call it freely.
    saveQueued_ = false;
    if (!loadError_.empty() || !gameData_) return;
    std::string error;
    if (writeRecord(error)) {
        if (unsaved_) engine::log(std::string(kLogPrefix) + "the save record is written again");
        unsaved_ = false;
    } else {
        failedSave(error);
    }
}

void DataController::failedSave(const std::string& error) {
    // Only the first of a run of failures is logged; unsaved_ then stays set until a write
    // succeeds, which logs the recovery.
    if (!unsaved_)
        engine::logError(std::string(kLogPrefix) + "cannot save: " + error +
                         "; the record is kept and saved again at the next change or at quit");
    unsaved_ = true;
    saveError_ = error;
}

DataController::~DataController() {
    // The hook captures this, so it is cut before the members go; the last queued save is then
    // written by hand.
    frameHook_.disconnect();
    writeQueued();
}

// Returns true with `why` empty when no problem is known. A load error comes first, then a failed
// save, and only then is the writer flushed and asked for its last error.
bool DataController::FlushSaves(std::string& why) {
    writeQueued();
    why.clear();
    if (!loadError_.empty()) why = "the save file could not be opened: " + loadError_;
    else if (unsaved_) why = saveError_;
    else if (writer_) {
        writer_->flush();
        why = writer_->lastError();
    }
    return why.empty();
}

void DataController::saved() {
    if (unsaved_) engine::log(std::string(kLogPrefix) + "the save record is written again");
    unsaved_ = false;
    stamp();
}

// Every stamp restarts the wait before the cloud push, so a series of saves ends in one push.
void DataController::stamp() {
    timeStamp_ = engine::Time::time();
    isDataDirty_ = true;
}

void DataController::onApplicationPause(bool paused) {
    if (!paused) return;
    writeQueued();
    // Retries a save that failed earlier. With the frame hook SaveData only queues it, hence the
    // second writeQueued; the writer is flushed last so that it has received everything.
    if (unsaved_) SaveData();
    writeQueued();
    if (writer_) writer_->flush();
}

void DataController::onApplicationQuit() {
    writeQueued();
    if (unsaved_) SaveData();
    writeQueued();
    if (writer_) writer_->flush();
    // A save the 5 s wait has not pushed yet goes up now, not at some save of a later run.
    if (!isDataDirty_) return;
    // Cleared before the push, so the same change is not sent twice.
    isDataDirty_ = false;
    pushNow();
}

// Replaces the record in memory only; neither the file nor the listeners hear of it here.
void DataController::ResetData() {
    GameData fresh(tablesProvider_ ? tablesProvider_() : CurrentTables(), Utils::Now());
    if (gameData_) *gameData_ = std::move(fresh);  // keeps the lists other services hold
    else gameData_ = std::make_unique<GameData>(std::move(fresh));
}

// The cloud record is parsed and brought up to the tables in a local first, so a bad one returns
// false and leaves the current record untouched. Success notifies the listeners and saves.
bool DataController::ReplaceGameData(const std::string& json) {
    try {
        GameData record = GameData::fromJson(json);
        record.UpdateGamedata(tablesProvider_ ? tablesProvider_() : CurrentTables());
        if (gameData_) *gameData_ = std::move(record);  // keeps the lists other services hold
        else gameData_ = std::make_unique<GameData>(std::move(record));
    } catch (const std::exception& e) {
        engine::logError(std::string(kLogPrefix) + "the cloud record cannot be read: " + e.what());
        return false;
    }
    changed();
    return true;
}

// Measures a cloud record on a throw-away copy, prepared as ReplaceGameData would, without
// touching the player's own.
std::optional<int> DataController::TotalLevelOf(const std::string& json) {
    try {
        GameData record = GameData::fromJson(json);
        record.UpdateGamedata(tablesProvider_ ? tablesProvider_() : CurrentTables());
        return record.GetTotalLevel();
    } catch (const std::exception& e) {
        engine::logWarning(std::string(kLogPrefix) + "the cloud record cannot be read: " + e.what());
        return std::nullopt;
    }
}

void DataController::CompleteLevel(const LevelData& level) { CompleteLevel(level.chapter, level.id); }

// Hotels count from 1, the progress list from 0. Finishing level 5 of hotel 2 raises done[1] only
// if it is 4; any other value stays. Nothing is saved here, so the caller has to do that.
void DataController::CompleteLevel(int chapter, int levelId) {
    auto& done = gameData().levelsDoneByHotel;
    if (chapter < 1 || static_cast<size_t>(chapter) > done.size())
        throw std::out_of_range("no progress entry for hotel " + std::to_string(chapter));
    // Only the hotel's next unfinished level counts; a replay leaves the progress as it is.
    int& count = done[static_cast<size_t>(chapter - 1)];
    if (count == levelId - 1) ++count;
}

bool DataController::HasItem(int id) const { return gameData().GetItem(id) != nullptr; }

// Empty before loading and for items not in the save. The level is capped by the item table
// without changing the record: a saved 5 with three upgrade durations reads as 3. Without the
// table entry the saved level is returned as it is.
std::optional<int> DataController::GetItemLevel(int id) const {
    if (!gameData_) return std::nullopt;
    const ItemState* saved = gameData_->GetItem(id);
    if (!saved) return std::nullopt;
    if (auto* hotels = HotelDataController::TryInstance()) {
        if (auto* data = hotels->GetItemDataById(id)) {
            // Never below 1: an entry without upgrade durations would index its arrays at -1.
            int highest = std::max(1, static_cast<int>(data->upgradeDuration.size()));
            return std::min(saved->level, highest);
        }
    }
    return saved->level;
}

// Unlike GetItemLevel, an unknown id throws here, through item(). The record changes in memory
// without a save or a message.
void DataController::SetItemLevel(int id, int level) { item(id).level = std::clamp(level, 1, 5); }

void DataController::SetItemStamp(int id, double stamp) {
    item(id).timeStamp = stamp;
    // A zero stamp also sets a preference whose key is the bare item id, so other preference keys
    // must not be plain numbers.
    if (stamp == 0) engine::Prefs::get().setInt(std::to_string(id), 1);
}

int DataController::GetBoostQuantity(int boostType) const {
    const auto* b = gameData().GetBoost(boostType);
    if (!b) throw std::out_of_range("no booster " + std::to_string(boostType) + " in the save");
    return b->quantity;
}

void DataController::AddBoost(int id, int quantity) {
    boost(id).quantity += quantity;
    SaveData();
}

const char* DataController::BoostEventName(int boostType) {
    switch (static_cast<BoostType>(boostType)) {
        case BoostType::MoveSpeed: return "used_booster_speed";
        case BoostType::WorkSpeed: return "used_booster_time";
        case BoostType::GoldEarn: return "used_booster_x2coin";
        case BoostType::Magic: return "used_booster_hat";
        case BoostType::Candy: return "used_booster_candy";
    }
    // Reached for values outside the enum, which the cast lets through.
    return "";
}

// The first use returns early: no quantity is taken, no event is logged and no mission advances.
// Later uses do all three and save.
void DataController::UseBoost(int boostType) {
    auto& b = boost(boostType);
    if (b.firstTime) {
        b.firstTime = false;  // the first use is free; stored with the next save
        return;
    }
    // Testers' uses stay out of the analytics but still count for missions and stock.
    if (!FirebaseServiceController::IsTester()) {
        std::string levelName;
        if (auto* firebase = FirebaseServiceController::TryInstance()) levelName = firebase->LevelName();
        platform::Analytics::get().logEvent(BoostEventName(boostType), {{"level_name", levelName}});
    }
    if (auto* bus = MessageManager::TryInstance())
        bus->SendMessage(Message(ZubMessageType::OnProgressingMission, {MissionOfBooster(boostType), 1}));
    // With none left the quantity stays 0.
    b.quantity = std::max(b.quantity - 1, 0);
    SaveData();
}

// Gathers what a record is built from or brought up to date with. A missing hotel, booster or
// gift-box source throws, so no record is made from half the tables.
SaveTables DataController::CurrentTables() {
    auto& hotels = required<HotelDataController>("HotelDataController");
    SaveTables tables;
    tables.items = SaveTables::ItemsOf(hotels.hotelsData);
    tables.hotelCount = hotels.hotelsData.size();
    // A null result leaves hotelLevels empty and the gathering goes on.
    if (auto* levels = LevelDataController::Required("DataController")) tables.hotelLevels = levels->maxLevels;
    for (const auto& b : required<BoostDataController>("BoostDataController").Boosts()) tables.boostIds.push_back(b.id);
    const auto& gifts = required<GiftBoxData>("GiftBoxData").giftBoxDatas;
    if (!gifts) throw std::runtime_error("the gift-box table is not loaded");
    tables.giftBoxJson = gifts->ToJson();
    return tables;
}

// ---- registration and loading ----

void DataController::onRegistered() {
    isLoaded_ = false;
    dataPath_ = engine::Paths::get().dataFile(kFileName);
    auto& engine = engine::Engine::current();
    // The check for an existing writer keeps a second registration from adding another writer and
    // hook.
    if (engine.config().deferFileWrites && !writer_) {
        writer_ = std::make_unique<engine::BackgroundWriter>(dataPath_, kLogPrefix, engine::BackgroundWriter::kSaveWindow);
        frameHook_ = engine.addFrameHook(engine::FramePhase::EndOfFrame, [this] { writeQueued(); });
    }
    // Loading only begins here and goes on after a delay; until isLoaded_ is true the record may
    // be absent or its initialisers not yet run.
    loading_ = loadRoutine();
    resetDayFlags();
}

void DataController::resetDayFlags() {
    int day = today();
    // Any change of the day's number, forwards or backwards, ends the ad-free day.
    if (dayPlayGame() != day) {
        SetDayPlayGame(day);
        SetRemoveAdsInDay(false);
    }
}

engine::Task<void> DataController::loadRoutine() {
    // The controller may be destroyed during the delay, so the routine holds it weakly and skips
    // the load if it is gone.
    engine::Weak<DataController> self(this);
    co_await engine::delay(kLoadDelayMs);
    if (auto* controller = self.get()) controller->finishLoad();
}

// Three stages, each able to stop the load: building the record, opening the file, running the
// initialisers. isLoaded_ turns true only after all of them, so a failed initialiser leaves a
// record in memory that does not count as loaded.
void DataController::finishLoad() {
    try {
        loadRecord(tablesProvider_ ? tablesProvider_() : CurrentTables());
    } catch (const std::exception& e) {
        engine::logError(std::string(kLogPrefix) + "cannot build the save record: " + e.what());
        return;
    }
    // Already logged by loadRecord.
    if (!loadError_.empty()) return;
    try {
        runInitialisers();
    } catch (const std::exception& e) {
        engine::logError(std::string(kLogPrefix) + "start-up after loading failed: " + e.what());
        return;
    }
    isLoaded_ = true;
}

void DataController::loadRecord(const SaveTables& tables) {
    loadError_.clear();
    // Only a file that is truly absent means a new player; one that exists but cannot be read is
    // handled below and must not lead here.
    if (engine::AtomicFile::missing(dataPath_)) {
        ResetData();
        return;
    }
    std::string error;
    auto bytes = engine::AtomicFile::read(dataPath_, &error);
    if (!bytes) {
        // Not the contents' fault: the file stays where it is, untouched, and no fresh game starts.
        loadError_ = error;
        engine::logError(std::string(kLogPrefix) + error + "; the save file is left as it is and no new game starts over it");
        return;
    }
    try {
        GameData loaded = GameData::fromJson(SaveFile::unpack(*bytes, KEY));
        // Updated before it becomes the live record, so an exception here leaves gameData_ as it
        // was and takes the damaged-file path.
        loaded.UpdateGamedata(tables);
        if (gameData_) *gameData_ = std::move(loaded);
        else gameData_ = std::make_unique<GameData>(std::move(loaded));
        return;
    } catch (const std::exception& e) {
        // Moved away before the fresh record exists, since the next save writes to the same path
        // and would replace the old bytes.
        std::string aside = engine::AtomicFile::moveAside(dataPath_);
        engine::logError(std::string(kLogPrefix) + "cannot read " + dataPath_ + ": " + e.what() +
                         (aside.empty() ? "; it could not be moved aside" : "; kept as " + aside));
    }
    GameData fresh(tables, Utils::Now());
    if (gameData_) *gameData_ = std::move(fresh);
    else gameData_ = std::make_unique<GameData>(std::move(fresh));
}

// The order matters: the level service gets its progress source before it works out the current
// level, and the outside initialisers and missions follow on that base. A throw skips the rest and
// fails the load.
void DataController::runInitialisers() {
    required<PlayerClassifyController>("PlayerClassifyController").LoadData();
    auto& levels = required<LevelDataController>("LevelDataController");
    // Hands out a copy, or an empty list without a record, so the level service holds no reference
    // into the save.
    levels.SetProgressSource([this] { return gameData_ ? gameData_->levelsDoneByHotel : std::vector<int>{}; });
    levels.InitCurrentLevel();
    if (afterLoad_) afterLoad_->Initialise(*gameData_);
    if (missionInitializer_) missionInitializer_(gameData_->missionProgresses);
}

// ---- saving and the cloud copy ----

void DataController::changed() {
    sendDataChange();
    SaveData();
}

void DataController::update() { pushToCloudIfDue(); }


void DataController::pushToCloudIfDue() {
    double now = engine::Time::time();
    // The wait counts from the last save: with a delay of 5 s, saves at 10 s and 13 s lead to one
    // push just after 18 s.
    if (!isDataDirty_ || now - timeStamp_ <= kCloudPushDelay) return;
    timeStamp_ = now;
    // Cleared before pushing, so a save made during the push marks the record dirty again and is
    // not lost.
    isDataDirty_ = false;
    pushNow();
}

void DataController::pushNow() {
    if (!AccountTransactionController::IsLoggedIn()) return;
    if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->PostData();
}

// For callers that need the entry to exist: an unknown id throws, where GameData's own lookup
// gives null.
ItemState& DataController::item(int id) {
    auto* i = gameData().GetItem(id);
    if (!i) throw std::out_of_range("no item " + std::to_string(id) + " in the save");
    return *i;
}

const ItemState& DataController::item(int id) const { return const_cast<DataController*>(this)->item(id); }

BoostState& DataController::boost(int boostType) {
    auto* b = gameData().GetBoost(boostType);
    if (!b) throw std::out_of_range("no booster " + std::to_string(boostType) + " in the save");
    return *b;
}

}  // namespace game
