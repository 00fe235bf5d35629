#pragma once
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/Singleton.h"

namespace game {

// Local notifications of the game.
class PushNotificationController : public engine::Singleton<PushNotificationController> {
public:
    static constexpr const char* kDefaultChannel = "game_channel0";
    static constexpr const char* kNewsChannel = "news_channel2";

    // Registers the game's channels; the day's notifications are scheduled here.
    void InitLocalPush();
    bool IsInitialized() const { return initialized_; }

    // Schedules one notification at the local delivery time; an empty channel is the default one.
    void SendNotification(const std::string& title, const std::string& body, engine::SystemTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, int id, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon);
    void CancelNotification(int id);

private:
    bool initialized_ = false;
};

}  // namespace game
