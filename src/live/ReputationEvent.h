#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/tables/LiveRecords.h"
#include "data/bus/MessageManager.h"
#include "data/tables/Packs.h"
#include "engine/Component.h"
#include "live/IEventController.h"

namespace game {

struct EventProgress;
struct LevelData;

// Each hotel's reputation event: it starts once the hotel's trigger level is won with coins, runs
// for the trigger's hours and counts the wins in a row in that hotel; every five reach a milestone,
// each of the three pays its reward, a loss sets the streak back to zero.
class ReputationEvent : public engine::Component, public IEventController, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr int CORE_EVENT_ID = 300000;
    static constexpr int kIdSpan = 100;
    static constexpr int maxMileStone = 3;
    static constexpr int kWinsPerMilestone = 5;
    static constexpr int kNoEvent = 1073741823;
    static constexpr int kNoticeAhead = 10;
    static constexpr int kFirstNoticeTutorial = 300001, kFirstStartTutorial = 300002;
    static constexpr const char* kLatestLoginKey = "Latest_login";
    static constexpr const char* kUnlockAsset = "reputation_unlock";
    static constexpr const char* kRewardsAsset = "reputation_rewards";

    UnlockCollection unlockCollection;
    Packs rewards;

    static bool OwnsId(int eventId) { return eventId >= CORE_EVENT_ID && eventId < CORE_EVENT_ID + kIdSpan; }
    static int HotelOf(int eventId) { return eventId % kIdSpan; }
    // The streak and milestone after a win: the milestone never passes the last reward.
    static void CountWin(EventProgress& progress);
    // The first reward (1..3) reached and not taken; 0 when none is due.
    static int DueReward(const EventProgress& progress);
    static int MaxMilestone() { return maxMileStone; }

    // Reads the trigger table and the rewards from text; false (and nothing changed) when malformed.
    bool LoadTables(const std::string& unlockJson, const std::string& rewardsJson);
    const Pack* Reward(int number) const;
    const UnlockLevel* TriggerOf(int hotel) const;

    void InitEvent() override;
    void SilentSpawnNotification() override;
    void SilentSpawn(int eventId) override;
    void GameplaySpawn(int) override {}
    void EndEvent(int eventId);
    void OnClickOpenMainButton();
    void OnClickOpenNotiButton();
    int LevelUntilUnlockEvent() const;

    void Handle(const Message& message) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    static int lobbyHotel();
    std::string noticeText(const UnlockLevel& trigger) const;
    void openPanel(int eventId);
    void log(const std::string& event) const;
    bool loaded_ = false;
    bool listening_ = false;
};

}  // namespace game
