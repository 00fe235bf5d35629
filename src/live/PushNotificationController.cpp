/*
 * Sets up the notification channels and schedules the game's daily local reminders. start() asks
 * for permission, registers the channels and clears old notifications, while InitLocalPush plans
 * the reminders and sends each one through SendNotification. The two can run in either order, and
 * the flags started_ and initialized_ tell each what the other has done. DailySchedule only
 * computes times from its arguments, so the plan can be checked without a clock or a device.
 */
#include "live/PushNotificationController.h"

#include <chrono>

#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/storage/Localization.h"
#include "engine/Log.h"
#include "engine/device/Notifications.h"

namespace game {

namespace {

constexpr long kVibrateMs = 100;

struct ChannelText {
    const char* id;
    const char* name;
    const char* description;
};

// In the order they are registered.
constexpr ChannelText kChannels[] = {
    {PushNotificationController::ChannelId, "Default Game Channel", "Generic notifications"},
    {PushNotificationController::NewsChannelId, "News Channel", "News feed notifications"},
    {PushNotificationController::ReminderChannelId, "Reminder Channel", "Reminder notifications"},
};

// The day offset is added as whole 24-hour spans to a time value, not to the day field, so the
// ends of months and years roll over by themselves.
engine::DateTime atHour(const engine::DateTime& now, int daysAhead, int hour) {
    engine::DateTime day = now;
    day.hour = hour;
    day.minute = day.second = day.millisecond = 0;
    return engine::DateTime::fromTime(day.toTime() + std::chrono::hours(24 * daysAhead));
}

// The name of the hotel of the level to play next; empty when there is none.
std::string nextHotelName() {
    // Each lookup can come back empty: no level table, no hotel table, no next level or no
    // matching hotel all end in an empty name.
    auto* levels = LevelDataController::Required("PushNotificationController");
    auto* hotels = HotelDataController::TryInstance();
    auto latest = levels ? levels->GetLatestLevel() : nullptr;
    const auto* hotel = latest && hotels ? hotels->GetHotelDataById(latest->chapter) : nullptr;
    return hotel ? hotel->hotelName : std::string();
}

}  // namespace

void PushNotificationController::registerChannels() {
    auto& notifications = engine::Notifications::get();
    for (const auto& text : kChannels) {
        engine::NotificationChannel channel;
        channel.id = text.id;
        channel.name = text.name;
        channel.description = text.description;
        channel.importance = engine::NotificationImportance::High;
        channel.showBadge = true;
        channel.enableLights = false;
        channel.enableVibration = true;
        // The pattern alternates pause and vibration in milliseconds: no pause, then one buzz of
        // 100.
        channel.vibrationPattern = {0, kVibrateMs};
        channel.highPriority = false;
        channel.publicOnLockScreen = true;
        notifications.registerChannel(channel);
    }
}

// The permission request is not waited for; channels and listener are set up whatever the player
// answers. The order against InitLocalPush matters for cancelAll: once initialized_ is set, the
// pending notifications include the reminders just planned.
void PushNotificationController::start() {
    auto& notifications = engine::Notifications::get();
    if (!notifications.permissionGranted()) notifications.requestPermission();
    registerChannels();
    deliveredListener_ = notifications.addDeliveredListener([this](const engine::Notification& n) { OnDelivered(n); });
    if (!initialized_) notifications.cancelAll();  // the last run's schedule, never this run's reminders
    started_ = true;
}

void PushNotificationController::onDestroy() {
    // The listener captures a bare this, so it must be disconnected before the controller goes
    // away.
    deliveredListener_.disconnect();
}

// Returns five entries: morning, noon, evening and two reminders. At 13:00 with draw 4, morning
// and noon fall on tomorrow at 8 and 12, evening on today at 19, reminder 7 on tomorrow at 19 and
// reminder 6 on the day after. Only the hour is compared, so at 8:30 the morning one already moves
// to tomorrow.
std::vector<PushNotificationController::Planned> PushNotificationController::DailySchedule(const engine::DateTime& now,
                                                                                         int draw) {
    std::vector<Planned> out;
    for (auto [id, hour] : {std::pair{kMorningId, kMorningHour}, {kNoonId, kNoonHour}, {kEveningId, kEveningHour}})
        out.push_back({id, ChannelId, atHour(now, now.hour < hour ? 0 : 1, hour)});
    // Draws 0 to 10 put reminder 7 first and 11 to 19 put reminder 6 first, so 7 leads in 11 of 20
    // cases.
    const int first = draw <= kReminderSevenFirstUpTo ? kReminderB : kReminderA;
    const int second = first == kReminderB ? kReminderA : kReminderB;
    // From 19:00 on, the evening notification itself moves to tomorrow, so both reminders shift by
    // one day too and do not land on the same hour. At 20:00 they come two and three days ahead.
    const int late = now.hour >= kEveningHour ? 1 : 0;
    out.push_back({first, ReminderChannelId, atHour(now, 1 + late, kEveningHour)});
    out.push_back({second, ReminderChannelId, atHour(now, 2 + late, kEveningHour)});
    return out;
}

void PushNotificationController::InitLocalPush() {
    // A start that did not run yet (the loader came first) still finds the channels registered.
    if (!started_) registerChannels();
    auto& loc = engine::Localization::get();
    const int draw = std::uniform_int_distribution<int>(0, kReminderDraws - 1)(random_);
    const auto now = engine::Engine::current().wallClock().localDateTime();
    for (const auto& planned : DailySchedule(now, draw)) {
        // The id doubles as the text key: id 4 reads "noti_tittle_4" and "noti_des_4". Changing an
        // id therefore means renaming its localized texts.
        const std::string number = std::to_string(planned.id);
        std::string body = loc.text(kBodyPrefix + number);
        // Only the noon body gets the hotel name; with no next hotel the placeholder is replaced
        // by nothing.
        if (planned.id == kNoonId) Utils::ReplaceAll(body, "{0}", nextHotelName());
        // The id is passed twice, first as the badge number and then as the notification's id.
        SendNotification(loc.text(kTitlePrefix + number), body, planned.at.toTime(), planned.id, false, planned.id,
                         planned.channel, kSmallIcon, kLargeIcon);
    }
    // Tells a start() that runs later to leave the pending notifications alone.
    initialized_ = true;
}

// The id given here is the one CancelNotification takes, so callers need ids apart from the daily
// 3 to 7 to cancel theirs without touching a reminder.
void PushNotificationController::SendNotification(const std::string& title, const std::string& body,
                                                  engine::SystemTime deliveryTime, std::optional<int> badgeNumber,
                                                  bool reschedule, int id, const std::string& channelId,
                                                  const std::string& smallIcon, const std::string& largeIcon) {
    auto& notifications = engine::Notifications::get();
    if (!notifications.available()) return;  // the platform gives no notification record
    engine::Notification n;
    n.id = id;
    n.channel = channelId.empty() ? ChannelId : channelId;
    n.title = title;
    n.text = body;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.badge = badgeNumber;
    n.reschedule = reschedule;
    n.fireTime = deliveryTime;
    notifications.schedule(std::move(n));
}

void PushNotificationController::CancelNotification(int id) { engine::Notifications::get().cancel(id); }

}  // namespace game
