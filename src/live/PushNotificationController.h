#pragma once
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/RandomSource.h"
#include "engine/Signal.h"
#include "engine/Singleton.h"

namespace engine {
struct Notification;
}

namespace game {

// Local notifications of the game: the permission, three channels, a clean slate at every start,
// the daily reminders once the save is loaded, and single notifications by id for the others.
class PushNotificationController : public engine::Singleton<PushNotificationController> {
public:
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* ReminderChannelId = "reminder_channel1";
    static constexpr const char* NewsChannelId = "news_channel2";
    static constexpr const char* kDefaultChannel = ChannelId;
    static constexpr const char* kNewsChannel = NewsChannelId;
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* kSmallIcon = "icon_small";
    static constexpr const char* kLargeIcon = "icon_big";
    static constexpr const char* kTitlePrefix = "noti_tittle_";
    static constexpr const char* kBodyPrefix = "noti_des_";
    static constexpr int kMorningId = 3, kNoonId = 4, kEveningId = 5, kReminderA = 6, kReminderB = 7;
    static constexpr int kMorningHour = 8, kNoonHour = 12, kEveningHour = 19;
    static constexpr int kReminderDraws = 20, kReminderSevenFirstUpTo = 10;

    // One scheduled daily notification: its id, channel and local delivery time.
    struct Planned {
        int id = 0;
        std::string channel;
        engine::DateTime at;
    };
    // The daily schedule for a local now and a draw r (0..19) of the reminders' order.
    static std::vector<Planned> DailySchedule(const engine::DateTime& now, int draw);

    // Schedules the daily notifications; called by the save loader.
    void InitLocalPush();
    bool IsInitialized() const { return initialized_; }

    // Schedules one notification at the local delivery time; an empty channel is the default one.
    void SendNotification(const std::string& title, const std::string& body, engine::SystemTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, int id, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon);
    void CancelNotification(int id);
    void OnDelivered(const engine::Notification&) {}
    void OnExpired(const engine::Notification&) {}

    void start() override;
    void onDestroy() override;

private:
    static void registerChannels();
    bool initialized_ = false;
    bool started_ = false;
    engine::Connection deliveredListener_;
    std::mt19937 random_ = engine::RandomSource::Seeded("reminders");
};

}  // namespace game
