/*
 * Runs the streak event of each hotel from trigger to result. The two tables are read first;
 * InitEvent then compares the level just won with the triggers and adds an EventProgress to the
 * EventsController, and Handle changes that shared record on win and loss messages. SilentSpawn
 * later decides whether to open the panel or to close an event whose time is up through EndEvent.
 * An event id is CORE_EVENT_ID plus the hotel number, so the id alone tells which hotel a record
 * belongs to. Changes to records and one-time marks are followed by SaveData.
 */
#include "live/ReputationEvent.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/DataController.h"
#include "data/GameData.h"
#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/OneTimeIds.h"
#include "data/Utils.h"
#include "engine/util/JsonNumber.h"
#include "engine/storage/Localization.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "live/EventsController.h"
#include "live/LiveScreenHost.h"
#include "live/ReputationEndEvent.h"
#include "live/ReputationEventPanel.h"
#include "platform/firebase/Analytics.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// The level just won with coins; null after a loss or before any level. The lobby keeps its own
// copy of the won level, since its popups clear the level table's before the events run.
std::shared_ptr<LevelData> levelWonWithCoins() {
    auto* levels = LevelDataController::Required("ReputationEvent");
    // No coins gained counts as no win, so the event checks built on this do nothing after a loss.
    if (!levels || levels->totalCoinGain <= 0) return nullptr;
    if (auto* host = LiveScreenHost::Find()) return host->LobbyPassedLevel();
    return levels->latestPassLevel;
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    Utils::ReplaceAll(text, what, with);
    return text;
}

bool unreadableTables(const std::string& why) {
    engine::logError("ReputationEvent: unreadable tables: " + why);
    return false;
}

}  // namespace

// The milestone follows the streak upwards but keeps its height when a loss has zeroed the streak.
// With progress 0 and milestone 1, a win gives max(1, 1 / 5) = 1; the fifth win in a row from zero
// gives 5 / 5 = 1, and a twentieth gives 4, cut to 3.
void ReputationEvent::CountWin(EventProgress& progress) {
    ++progress.progress;
    progress.milestone = std::min(maxMileStone, std::max(progress.milestone, progress.progress / kWinsPerMilestone));
}

// Goes upwards from 1, so rewards are handed out in order even when several are open. Milestone 3
// with rewardProgress {1} yields 2 first, and 3 only once 2 has been added.
int ReputationEvent::DueReward(const EventProgress& progress) {
    const int reached = std::min(progress.milestone, maxMileStone);
    for (int n = 1; n <= reached; ++n)
        if (std::find(progress.rewardProgress.begin(), progress.rewardProgress.end(), n) == progress.rewardProgress.end())
            return n;
    return 0;
}

namespace {
// A trigger whose members are whole numbers in range (a missing one reads 0); none otherwise.
std::optional<UnlockLevel> unlockLevelOf(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    UnlockLevel trigger;
    const std::pair<const char*, int*> fields[] = {
        {"hotelId", &trigger.hotelId}, {"level", &trigger.level}, {"lifeTime", &trigger.lifeTime}};
    for (auto [key, field] : fields) {
        auto it = entry.find(key);
        if (it == entry.end()) continue;
        auto value = engine::JsonNumber::tryGet<int>(*it);
        // One unreadable member rejects the whole trigger, so no half-filled one gets into the
        // table.
        if (!value) return std::nullopt;
        *field = *value;
    }
    return trigger;
}
}  // namespace

// Both texts are parsed into locals and moved into the members only after both succeed, so the
// triggers and rewards stay a matching pair. A missing "unlockLevels" throws and ends in the
// catch, while a single bad entry is logged and left out and the others still load.
bool ReputationEvent::LoadTables(const std::string& unlockJson, const std::string& rewardsJson) {
    try {
        auto unlock = nlohmann::json::parse(unlockJson);
        UnlockCollection collection;
        for (const auto& entry : unlock.at("unlockLevels")) {
            if (auto trigger = unlockLevelOf(entry)) collection.unlockLevels.push_back(*trigger);
            else engine::logError("ReputationEvent: a trigger is no whole numbers: " + entry.dump() + "; dropped");
        }
        std::string error;
        auto packs = Packs::Parse(rewardsJson, &error);
        if (!packs) return unreadableTables(error);
        unlockCollection = std::move(collection);
        rewards = std::move(*packs);
        loaded_ = true;
        return true;
    } catch (const std::exception& e) {
        return unreadableTables(e.what());
    }
}

void ReputationEvent::awake() {
    // Tables already loaded through LoadTables are kept and not overwritten by the assets.
    if (loaded_) return;
    auto& resources = engine::Resources::get();
    auto unlock = resources.loadText(kUnlockAsset);
    auto packs = resources.loadText(kRewardsAsset);
    if (!unlock || !packs) {
        engine::logError("ReputationEvent: the trigger table or the rewards are missing");
        return;
    }
    LoadTables(*unlock, *packs);
}

// Reward numbers start at 1 and the packs at index 0, so number 3 is packs[2]; a number outside
// the table gives null. The pointer leads into rewards, so it must not be kept across another
// LoadTables.
const Pack* ReputationEvent::Reward(int number) const {
    if (number < 1 || number > static_cast<int>(rewards.packs.size())) return nullptr;
    return &rewards.packs[static_cast<size_t>(number - 1)];
}

const UnlockLevel* ReputationEvent::TriggerOf(int hotel) const {
    for (const auto& trigger : unlockCollection.unlockLevels)
        if (trigger.hotelId == hotel) return &trigger;
    return nullptr;
}

// The lobby's own hotel comes first; without a screen host the current level's chapter stands in,
// and hotel 1 when there is no level either.
int ReputationEvent::lobbyHotel() {
    if (auto* host = LiveScreenHost::Find()) return host->LobbyHotel();
    auto* levels = LevelDataController::Required("ReputationEvent");
    return levels && levels->currentLevel ? levels->currentLevel->chapter : 1;
}

void ReputationEvent::log(const std::string& event) const {
    auto* levels = LevelDataController::Required("ReputationEvent");
    // Here the current level decides before the lobby does, the reverse of lobbyHotel.
    const int hotel = levels && levels->currentLevel ? levels->currentLevel->chapter : lobbyHotel();
    platform::Analytics::get().logEvent(event, {{"source", "restaurant" + std::to_string(hotel)}});
}

void ReputationEvent::onEnable() {
    // listening_ keeps a second enable from subscribing twice, which would count each win double.
    if (auto* bus = MessageManager::TryInstance(); bus && !listening_) {
        messages_.Add(*bus, ZubMessageType::OnWinGame, *this);
        messages_.Add(*bus, ZubMessageType::OnLoseGame, *this);
        listening_ = true;
    }
}

void ReputationEvent::onDisable() {
    messages_.Clear();
    listening_ = false;
}

// A level counts only for a running event of its own hotel: with id 300002, HotelOf gives 2, and
// the level's chapter must be 2 as well.
void ReputationEvent::Handle(const Message& message) {
    const bool win = message.type == ZubMessageType::OnWinGame;
    if (!win && message.type != ZubMessageType::OnLoseGame) return;
    const auto* level = message.get<std::shared_ptr<LevelData>>(0);
    auto* data = DataController::Loaded();
    if (!level || !*level || !data) return;
    for (auto& progress : data->gameData().eventProgresses) {
        if (progress.isDone || !OwnsId(progress.id) || HotelOf(progress.id) != (*level)->chapter) continue;
        if (win) CountWin(progress);
        else progress.progress = 0;
        data->SaveData();
    }
}

void ReputationEvent::InitEvent() {
    auto played = levelWonWithCoins();
    auto* events = EventsController::Required("ReputationEvent");
    auto* data = DataController::Loaded();
    if (!played || !events || !data || !events->IsInitialized()) return;
    for (const auto& trigger : unlockCollection.unlockLevels) {
        const int id = CORE_EVENT_ID + trigger.hotelId;
        // The trigger level must be the one just won, not merely passed, and a hotel that already
        // has a record under this id gets no second one.
        if (played->chapter != trigger.hotelId || played->id != trigger.level || events->GetEventProgressById(id)) continue;
        events->AddEvent(EventProgress(id, 0, trigger.lifeTime, Utils::Now()));
        events->RebuildLists();
        auto* host = LiveScreenHost::Find();
        // Mark runs before the host is looked at, so the one-time mark is set even when no screen
        // can show the notice. Its result picks the introductory text or the ordinary one.
        if (OneTimeIds::Mark(data->gameData(), OneTimeKind::EventNotice, kFirstStartTutorial)) {
            if (host) host->ShowNotice("ReputationFirstStart", engine::Localization::get().text(
                "reputation_first_start", "The reputation event has begun: win levels in a row to earn stars!"));
        } else if (host) {
            host->ShowNotice("ReputationStart", engine::Localization::get().text(
                "reputation_start", "A new reputation event has begun in this hotel!"));
        }
        log("ere_start");
        // One save covers both the new event and the notice mark set above.
        data->SaveData();
        return;
    }
}

// Fills {0} with the trigger level and {1} with the hotel's name; an unknown hotel leaves an empty
// name instead of the placeholder.
std::string ReputationEvent::noticeText(const UnlockLevel& trigger) const {
    auto* hotels = HotelDataController::Required("ReputationEvent");
    const auto* hotel = hotels ? hotels->GetHotelDataById(trigger.hotelId) : nullptr;
    std::string text = engine::Localization::get().text("reputation_noti", "Null");
    text = replaced(text, "{0}", std::to_string(trigger.level));
    return replaced(text, "{1}", hotel ? hotel->hotelName : std::string());
}

void ReputationEvent::SilentSpawnNotification() {
    auto played = levelWonWithCoins();
    auto* data = DataController::Loaded();
    auto* host = LiveScreenHost::Find();
    if (!played || !data) return;
    const int hotel = lobbyHotel();
    for (const auto& trigger : unlockCollection.unlockLevels) {
        // The notice comes exactly kNoticeAhead levels early: for a trigger at level 20 it shows
        // after level 10 is won, and not after 9 or 11.
        if (hotel != trigger.hotelId || trigger.level != played->id + kNoticeAhead) continue;
        if (OneTimeIds::Has(data->gameData(), OneTimeKind::EventNotice, kFirstNoticeTutorial)) {
            if (host) host->ShowNotice("ReputationNotice", noticeText(trigger));
            return;
        }
        // The mark is saved before the notice is shown, so later notices take the ordinary branch
        // above.
        OneTimeIds::Mark(data->gameData(), OneTimeKind::EventNotice, kFirstNoticeTutorial);
        data->SaveData();
        if (host) host->ShowNotice("ReputationFirstNotice", noticeText(trigger));
    }
}

// Handles only the event of the hotel the lobby shows. Expiry is checked before the daily limit,
// so an event out of time is ended even if its panel was already opened today.
void ReputationEvent::SilentSpawn(int eventId) {
    auto* events = EventsController::Required("ReputationEvent");
    if (!OwnsId(eventId) || HotelOf(eventId) != lobbyHotel() || !events) return;
    auto* progress = events->GetEventProgressById(eventId);
    if (!progress || progress->isDone) return;
    if (!events->HasTime(eventId)) {
        EndEvent(eventId);
        return;
    }
    auto& prefs = engine::Prefs::get();
    const int today = Utils::LocalNow().dayOfYear;
    // The panel opens by itself on the first visit of a day; on later visits that day only a
    // reward still due opens it again.
    if (prefs.getInt(kLatestLoginKey, 0) == today && DueReward(*progress) == 0) return;
    openPanel(eventId);
    prefs.setInt(kLatestLoginKey, today);
    prefs.save();
}

void ReputationEvent::openPanel(int eventId) { ReputationEventPanel::Open(*this, eventId); }

// The isDone check makes a repeated call harmless to the result: the second one returns before
// opening another screen or logging again.
void ReputationEvent::EndEvent(int eventId) {
    auto* events = EventsController::Required("ReputationEvent");
    auto* data = DataController::Loaded();
    if (!events || !data || HotelOf(eventId) != lobbyHotel()) return;
    auto* progress = events->GetEventProgressById(eventId);
    if (!progress || progress->isDone) return;
    progress->isDone = true;
    // The milestone is copied out before RemoveEvent, because the record behind progress is not to
    // be relied on after that call.
    const int milestone = std::min(progress->milestone, maxMileStone);
    auto& result = ReputationEndEvent::Open();
    events->RemoveEvent(eventId);
    result.InitPanel(milestone);
    log("ere_win" + std::to_string(milestone));
    data->SaveData();
}

void ReputationEvent::OnClickOpenMainButton() { openPanel(CORE_EVENT_ID + lobbyHotel()); }

void ReputationEvent::OnClickOpenNotiButton() {
    if (const auto* trigger = TriggerOf(lobbyHotel()))
        if (auto* host = LiveScreenHost::Find()) host->ShowNotice("ReputationNotice", noticeText(*trigger));
}

// Counts the levels still to win before the trigger level itself: with a trigger at 20 and level
// 12 done, 20 - 12 - 1 = 7. It is 0 when the trigger level is next and negative once that level is
// done. Without a trigger or level table the result is the huge kNoEvent, which reads as far away.
int ReputationEvent::LevelUntilUnlockEvent() const {
    const int hotel = lobbyHotel();
    const auto* trigger = TriggerOf(hotel);
    auto* levels = LevelDataController::Required("ReputationEvent");
    if (!trigger || !levels) return kNoEvent;
    return trigger->level - levels->GetLatestLevelDoneByHotel(hotel) - 1;
}

}  // namespace game
