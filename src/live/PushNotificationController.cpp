#include "live/PushNotificationController.h"

#include "engine/Notifications.h"

namespace game {

void PushNotificationController::InitLocalPush() {
    auto& notifications = engine::Notifications::get();
    for (const char* id : {kDefaultChannel, kNewsChannel}) {
        engine::NotificationChannel channel;
        channel.id = id;
        channel.name = id;
        notifications.registerChannel(channel);
    }
    initialized_ = true;
}

void PushNotificationController::SendNotification(const std::string& title, const std::string& body,
                                                  engine::SystemTime deliveryTime, std::optional<int> badgeNumber,
                                                  bool reschedule, int id, const std::string& channelId,
                                                  const std::string& smallIcon, const std::string& largeIcon) {
    engine::Notification n;
    n.id = id;
    n.channel = channelId.empty() ? kDefaultChannel : channelId;
    n.title = title;
    n.text = body;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.badge = badgeNumber;
    n.reschedule = reschedule;
    n.fireTime = deliveryTime;
    engine::Notifications::get().schedule(std::move(n));
}

void PushNotificationController::CancelNotification(int id) { engine::Notifications::get().cancel(id); }

}  // namespace game
