#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Signal.h"

namespace engine {

class Engine;

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool showBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    std::vector<long> vibrationPattern;  // milliseconds
    bool highPriority = false;
    bool publicOnLockScreen = true;
};

struct Notification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badge;
    bool reschedule = false;
    SystemTime fireTime{};  // local wall time (WallClock::localNow())
};

// Local notifications with channels. Nothing is shown: scheduled notifications become
// "delivered" when deliverDue() finds their time passed on the wall clock, and are recorded.
class Notifications {
public:
    explicit Notifications(Engine& engine) : engine_(engine) {}
    static Notifications& get();

    void registerChannel(NotificationChannel channel);  // replaces a channel of the same id
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const NotificationChannel* channel(const std::string& id) const;

    // Schedules n, replacing a pending one with the same id. False (nothing scheduled) when
    // the platform cannot create notifications or the channel is not registered.
    bool schedule(Notification n);
    bool cancel(int id);  // false when nothing with that id is pending
    void cancelAll();     // every pending notification
    std::vector<Notification> pending() const;  // by fire time, then id
    const Notification* findPending(int id) const;

    // Delivers every pending notification whose fire time has come, in fire-time order.
    size_t deliverDue();
    const std::vector<Notification>& delivered() const { return delivered_; }
    Connection addDeliveredListener(std::function<void(const Notification&)> fn);

    // The platform permission to post notifications; settable.
    bool permissionGranted() const { return permissionGranted_; }
    void setPermissionGranted(bool granted) { permissionGranted_ = granted; }
    void requestPermission() { ++permissionRequests_; }
    int permissionRequests() const { return permissionRequests_; }
    // Whether the platform can create notification records at all; settable.
    void setAvailable(bool available) { available_ = available; }
    bool available() const { return available_; }
    int cancelAllCount() const { return cancelAllCount_; }

private:
    Engine& engine_;
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> pending_;
    std::vector<Notification> delivered_;
    Signal<const Notification&> deliveredTo_;
    bool permissionGranted_ = true;
    bool available_ = true;
    int permissionRequests_ = 0;
    int cancelAllCount_ = 0;
};

}  // namespace engine
