/*
 * Checks which local notifications the game plans, when they fire and what they carry. The
 * schedule tests call DailySchedule directly with a fixed time and a draw number, so they boot no
 * engine. The others run the controller in a booted engine and read the result back from the one
 * Notifications object, which holds the channels and the pending entries by id. That object is
 * shared state, so a test boots its engine before it touches it.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "data/tables/HotelDataController.h"
#include "engine/storage/Localization.h"
#include "engine/device/Notifications.h"
#include "live/PushNotificationController.h"
#include "LiveBoot.h"
#include "screens/GameBoot.h"

namespace {

using game::PushNotificationController;
using live_test::local;

struct When {
    int day, hour, minute;
};

struct TimesCase {
    const char* name;
    engine::DateTime now;
    When morning, noon, evening, firstReminder, secondReminder;  // day of January 2027
};
void PrintTo(const TimesCase& c, std::ostream* os) { *os << c.name; }

class NotificationTimes : public testing::TestWithParam<TimesCase> {};

// The id only labels a failure and is compared with nothing. Month and year are not checked, so
// the day number alone tells today from tomorrow.
void expectAt(const engine::DateTime& at, const When& w, int id) {
    EXPECT_EQ(at.day, w.day) << "id " << id;
    EXPECT_EQ(at.hour, w.hour) << "id " << id;
    EXPECT_EQ(at.minute, w.minute) << "id " << id;
    EXPECT_EQ(at.second, 0) << "id " << id;
}

TEST_P(NotificationTimes, TodayWhenTheHourIsAheadElseTomorrowAndTheRemindersAfter) {
    const auto& c = GetParam();
    auto now = engine::DateTime::fromTime(c.now.toTime());
    auto plan = PushNotificationController::DailySchedule(now, 0);
    ASSERT_EQ(plan.size(), 5u);
    expectAt(plan[0].at, c.morning, 3);
    expectAt(plan[1].at, c.noon, 4);
    expectAt(plan[2].at, c.evening, 5);
    expectAt(plan[3].at, c.firstReminder, plan[3].id);
    expectAt(plan[4].at, c.secondReminder, plan[4].id);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(plan[i].channel, "game_channel0");
    for (size_t i = 3; i < 5; ++i) EXPECT_EQ(plan[i].channel, "reminder_channel1");
}

// An hour that has just been reached counts as past: at 08:00 sharp the morning entry goes to day
// 6, while at 07:59 it is still day 5. The reminders follow the evening entry by one and two days,
// so at 19:30 the evening moves to day 6 and the reminders to days 7 and 8.
INSTANTIATE_TEST_SUITE_P(
    Table, NotificationTimes,
    testing::Values(TimesCase{"At0759", local(2027, 1, 5, 7, 59), {5, 8, 0}, {5, 12, 0}, {5, 19, 0}, {6, 19, 0}, {7, 19, 0}},
                    TimesCase{"At0800", local(2027, 1, 5, 8, 0), {6, 8, 0}, {5, 12, 0}, {5, 19, 0}, {6, 19, 0}, {7, 19, 0}},
                    TimesCase{"At1200", local(2027, 1, 5, 12, 0), {6, 8, 0}, {6, 12, 0}, {5, 19, 0}, {6, 19, 0}, {7, 19, 0}},
                    TimesCase{"At1930", local(2027, 1, 5, 19, 30), {6, 8, 0}, {6, 12, 0}, {6, 19, 0}, {7, 19, 0}, {8, 19, 0}},
                    TimesCase{"At2359", local(2027, 1, 5, 23, 59), {6, 8, 0}, {6, 12, 0}, {6, 19, 0}, {7, 19, 0}, {8, 19, 0}}),
    [](const testing::TestParamInfo<TimesCase>& info) { return std::string(info.param.name); });

TEST(NotificationReminders, SevenComesFirstForElevenDrawsOfTwenty) {
    const auto now = local(2027, 1, 5, 10);
    int sevenFirst = 0;
    for (int draw = 0; draw < 20; ++draw) {
        auto plan = PushNotificationController::DailySchedule(now, draw);
        const int first = plan[3].id, second = plan[4].id;
        // The pair is 6 and 7 in either order. Draws 0 to 10 put 7 first, which makes 11 of the
        // 20, and draws 11 to 19 put 6 first.
        EXPECT_EQ(first + second, 13) << "draw " << draw;
        sevenFirst += first == 7 ? 1 : 0;
        EXPECT_EQ(first == 7, draw <= 10) << "draw " << draw;
    }
    EXPECT_EQ(sevenFirst, 11);
}

TEST(Notifications, TheStartAsksThePermissionRegistersThreeChannelsAndClearsTheLastRun) {
    testing_support::EngineHarness h;
    auto& phone = engine::Notifications::get();
    phone.setPermissionGranted(false);
    engine::NotificationChannel old;
    old.id = "game_channel0";
    phone.registerChannel(old);
    engine::Notification left;
    left.id = 9;
    left.channel = "game_channel0";
    // This entry stands for one left by an earlier run. Without it the check for an empty pending
    // list below would prove nothing.
    ASSERT_TRUE(phone.schedule(left));
    h.engine().createObject("Push").addComponent<PushNotificationController>();
    h.step();
    EXPECT_EQ(phone.permissionRequests(), 1);
    EXPECT_TRUE(phone.pending().empty());
    // game_channel0 was registered before the start, yet it is listed once and under its new name.
    ASSERT_EQ(phone.channels().size(), 3u);
    const char* names[] = {"Default Game Channel", "News Channel", "Reminder Channel"};
    for (size_t i = 0; i < 3; ++i) {
        const auto& channel = phone.channels()[i];
        EXPECT_EQ(channel.name, names[i]);
        EXPECT_EQ(channel.importance, engine::NotificationImportance::High);
        EXPECT_EQ(channel.vibrationPattern, (std::vector<long>{0, 100}));
        EXPECT_TRUE(channel.showBadge);
        EXPECT_FALSE(channel.enableLights);
        EXPECT_FALSE(channel.highPriority);
    }
    auto& push = PushNotificationController::Instance();
    push.SendNotification("t", "b", h.engine().wallClock().localNow(), std::nullopt, false, 2, "", "s", "l");
    ASSERT_TRUE(phone.findPending(2));
    EXPECT_EQ(phone.findPending(2)->channel, "game_channel0");  // an empty channel is the default one
    EXPECT_FALSE(phone.findPending(2)->badge.has_value());
}

TEST(Notifications, TheLoadSchedulesTheFiveDailyOnesAndAMissingHotelRecordStopsNothing) {
    screens_test::GameBoot b;
    EXPECT_TRUE(b.data->IsLoaded());
    auto& phone = engine::Notifications::get();
    ASSERT_TRUE(phone.findPending(4));
    EXPECT_EQ(phone.findPending(4)->text, "The guests of Seaside Inn are queuing at the desk.");
    game::HotelDataController::Instance().hotelsData.clear();  // no record for the next level's hotel
    PushNotificationController::Instance().InitLocalPush();
    for (int id = 3; id <= 7; ++id) {
        const auto* n = phone.findPending(id);
        ASSERT_TRUE(n) << id;
        EXPECT_EQ(n->badge, id);
        EXPECT_EQ(n->smallIcon, "icon_small");
        EXPECT_EQ(n->largeIcon, "icon_big");
        EXPECT_FALSE(n->reschedule);
        EXPECT_EQ(n->title, engine::Localization::get().text("noti_tittle_" + std::to_string(id)));
    }
    // With no record the hotel name becomes an empty string, which leaves two spaces in the text,
    // and the entry is still scheduled.
    EXPECT_EQ(phone.findPending(4)->text, "The guests of  are queuing at the desk.");
}

TEST(Notifications, ALobbyVisitBelowFullEnergyMovesNotificationOne) {
    live_test::LiveBoot b;
    b.data->SetHeart(3);
    b.record().heartTimeStamp = game::Utils::Now();
    b.enterLobby();
    auto& phone = engine::Notifications::get();
    const auto* n = phone.findPending(1);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->channel, "news_channel2");
    // Copied before the second visit, because scheduling id 1 again may replace the entry that n
    // points to.
    const auto first = n->fireTime;
    // Three hearts leave two to refill at 1800 s each, so the entry fires 3600 s after the visit.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(first - b.h.engine().wallClock().localNow()).count(), 2 * 1800);
    b.h.advanceWallClock(600);
    b.enterLobby();
    ASSERT_TRUE(phone.findPending(1));
    // The delay counts from the latest visit, so coming back 600 s later with the same hearts
    // moves the entry by 600 s.
    EXPECT_EQ(phone.findPending(1)->fireTime, first + std::chrono::seconds(600));
}

}  // namespace
