/*
 * Runs the notification service through channel setup, scheduling, cancelling and delivery on a
 * clock the tests move by hand. The fixture registers two channels and builds notifications whose
 * fire time is an offset from the harness's wall clock. A test schedules some, advances that clock
 * and calls deliverDue, because advancing alone hands nothing over. The service is reached through
 * a global accessor, yet the tests count on finding just the fixture's two channels and nothing
 * pending.
 */
#include <gtest/gtest.h>

#include "engine/device/Notifications.h"
#include "support/EngineHarness.h"

namespace {
using engine::Notification;
using engine::NotificationChannel;
using engine::Notifications;
using testing_support::EngineHarness;

// Sets the three text fields only; the rest keep the defaults of NotificationChannel.
NotificationChannel channel(std::string id, std::string name, std::string description) {
    NotificationChannel c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.description = std::move(description);
    return c;
}

class NotificationsTest : public ::testing::Test {
protected:
    NotificationsTest() {
        // The values are matched to fields by position, so reordering the struct's fields would
        // change their meaning here. The pair {0, 100} is the vibration pattern checked below.
        n_.registerChannel({"game_channel0", "Default Game Channel", "Generic notifications",
                            engine::NotificationImportance::High, true, false, true, {0, 100}, false, true});
        n_.registerChannel(channel("news_channel2", "News Channel", "News feed notifications"));
    }
    // The default channel is one the constructor registers, since schedule refuses an unknown one.
    Notification at(int id, double secondsFromNow, std::string channel = "game_channel0") {
        Notification n;
        n.id = id;
        n.channel = std::move(channel);
        n.title = "title " + std::to_string(id);
        n.text = "text";
        n.smallIcon = "icon_small";
        n.largeIcon = "icon_big";
        n.badge = id;
        // The offset counts from the moment of this call, so the same number gives a later time
        // once the clock has moved. The cast turns fractional seconds into the clock's own tick
        // type, which the sum needs to fit fireTime.
        n.fireTime = h_.wall().localNow() +
                     std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(secondsFromNow));
        return n;
    }
    // Keeps the list's order, so comparing ids checks the order as well as the content.
    std::vector<int> ids(const std::vector<Notification>& list) {
        std::vector<int> out;
        for (const auto& n : list) out.push_back(n.id);
        return out;
    }
    // Members are initialised in declaration order, so the harness is up before
    // Notifications::get() is called.
    EngineHarness h_;
    Notifications& n_ = Notifications::get();
};

TEST_F(NotificationsTest, ChannelsAreRegisteredInOrderAndReplacedById) {
    ASSERT_EQ(n_.channels().size(), 2u);
    EXPECT_EQ(n_.channels()[0].id, "game_channel0");
    EXPECT_EQ(n_.channels()[0].vibrationPattern, (std::vector<long>{0, 100}));
    n_.registerChannel(channel("game_channel0", "Renamed", "d"));
    ASSERT_EQ(n_.channels().size(), 2u);
    EXPECT_EQ(n_.channel("game_channel0")->name, "Renamed");
    EXPECT_EQ(n_.channel("nope"), nullptr);
}

TEST_F(NotificationsTest, ScheduleCancelAndListPending) {
    EXPECT_TRUE(n_.schedule(at(3, 3600)));
    EXPECT_TRUE(n_.schedule(at(1, 60, "news_channel2")));
    EXPECT_TRUE(n_.schedule(at(2, 600)));
    EXPECT_EQ(ids(n_.pending()), (std::vector<int>{1, 2, 3}));  // by fire time
    EXPECT_TRUE(n_.schedule(at(1, 7200, "news_channel2")));    // same id replaces
    // Id 1 moved from 60 to 7200 seconds, so the order is now 600, 3600, 7200.
    EXPECT_EQ(ids(n_.pending()), (std::vector<int>{2, 3, 1}));
    EXPECT_TRUE(n_.cancel(2));
    EXPECT_FALSE(n_.cancel(2));
    EXPECT_EQ(ids(n_.pending()), (std::vector<int>{3, 1}));
    ASSERT_NE(n_.findPending(1), nullptr);
    EXPECT_EQ(n_.findPending(1)->badge, 1);
    n_.cancelAll();
    EXPECT_TRUE(n_.pending().empty());
    // Counts calls to cancelAll, not what they removed: two notifications were pending here.
    EXPECT_EQ(n_.cancelAllCount(), 1);
}

TEST_F(NotificationsTest, UnregisteredChannelOrUnavailablePlatformSchedulesNothing) {
    EXPECT_FALSE(n_.schedule(at(5, 10, "reminder_channel1")));
    EXPECT_TRUE(h_.log().contains("Notifications: channel 'reminder_channel1' is not registered"));
    n_.setAvailable(false);
    EXPECT_FALSE(n_.schedule(at(6, 10)));
    EXPECT_TRUE(n_.pending().empty());
}

TEST_F(NotificationsTest, DeliversThoseDueOnTheWallClockInOrder) {
    std::vector<int> heard;
    engine::Connection listener = n_.addDeliveredListener([&](const Notification& n) { heard.push_back(n.id); });
    n_.schedule(at(1, 1800));
    n_.schedule(at(2, 60));
    n_.schedule(at(3, 86400));
    EXPECT_EQ(n_.deliverDue(), 0u);

    h_.advanceWallClock(59);
    EXPECT_EQ(n_.deliverDue(), 0u);
    h_.advanceWallClock(1);  // exactly on time
    EXPECT_EQ(n_.deliverDue(), 1u);
    // The clock stands at 3660 seconds: past 1800, short of 86400.
    h_.advanceWallClock(3600);
    EXPECT_EQ(n_.deliverDue(), 1u);
    EXPECT_EQ(heard, (std::vector<int>{2, 1}));
    EXPECT_EQ(ids(n_.delivered()), (std::vector<int>{2, 1}));
    EXPECT_EQ(ids(n_.pending()), (std::vector<int>{3}));

    listener.disconnect();
    h_.advanceWallClock(86400);
    EXPECT_EQ(n_.deliverDue(), 1u);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(n_.delivered().back().title, "title 3");
}

TEST_F(NotificationsTest, ACancelledNotificationIsNeverDelivered) {
    n_.schedule(at(1, 10));
    n_.cancel(1);
    h_.advanceWallClock(20);
    EXPECT_EQ(n_.deliverDue(), 0u);
    EXPECT_TRUE(n_.delivered().empty());
}

TEST_F(NotificationsTest, AThrowingListenerIsLoggedAndOthersStillHear) {
    int heard = 0;
    auto first = n_.addDeliveredListener([](const Notification&) { throw std::runtime_error("boom"); });
    auto second = n_.addDeliveredListener([&](const Notification&) { ++heard; });
    // A zero offset is due at once, as a fire time equal to now counts.
    n_.schedule(at(1, 0));
    EXPECT_EQ(n_.deliverDue(), 1u);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(h_.log().contains("boom"));
}

TEST_F(NotificationsTest, PermissionIsSettableAndRequestsAreCounted) {
    EXPECT_TRUE(n_.permissionGranted());
    n_.setPermissionGranted(false);
    n_.requestPermission();
    EXPECT_FALSE(n_.permissionGranted());
    EXPECT_EQ(n_.permissionRequests(), 1);
    EXPECT_TRUE(n_.schedule(at(1, 10)));  // scheduling still runs; the platform decides what shows
}

}  // namespace
