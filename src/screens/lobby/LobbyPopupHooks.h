#pragma once
#include <functional>

namespace engine {
class GameObject;
}

namespace game {

// What the lobby's popup sequence calls of the live features. A step whose hook is empty is
// skipped; each feature fills its hooks when its screen exists.
struct LobbyPopupHooks {
    // Daily login reward: asked on every entry; spawn opens its panel.
    std::function<bool()> shouldOpenDailyReward;
    std::function<void()> spawnDailyReward;

    // Rate panel: creates a copy of the lobby's rate panel (the sequence decides when).
    std::function<void()> spawnRatePanel;

    // Sign-up (subscription) panel, shown through the popup queue: opens "SubscribeState" and
    // hands it the queue placeholder, which the panel destroys when it closes.
    std::function<void(engine::GameObject& holder)> openSubscribe;

    // Offers of the sale step: the flash offer first, else the weekend offer, else every
    // progress-offer button whose cool-down has passed.
    std::function<bool()> flashUnlocked;
    std::function<void()> flashSilentSpawn;
    std::function<bool()> weekendUnlocked;
    std::function<void()> weekendSilentSpawn;
    std::function<void()> progressSilentSpawn;

    // VIP sale, shown through the popup queue: shows the VIP panel and hands it the placeholder,
    // which the panel destroys when it hides. The sequence checks the sale window and the timing.
    std::function<void(engine::GameObject& holder)> openVipSale;

    // Timed events: initEvents on every entry, silentSpawnEvents 50 ms later.
    std::function<void()> initEvents;
    std::function<void()> silentSpawnEvents;
};

}  // namespace game
