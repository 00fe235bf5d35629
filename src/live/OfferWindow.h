#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The clocks the timed offers share: stored stamps, day starts and the automatic opening with a
// cooldown. Stamps are the game's time stamps, stored as 32-bit floats.
struct OfferWindow {
    static constexpr const char* kFirstSpawnSuffix = "_first_spawn";
    static constexpr const char* kTimestampSuffix = "_timestamp";
    static constexpr const char* kBoughtDaySuffix = "_bought_time_stamp";
    // The last automatic opening of the daily or the weekend offer: one key for both.
    static constexpr const char* kDailyWeekendKey = "daily_weekend_pack_timestamp";
    static constexpr double kSecondsPerDay = 86400;

    // Now as a stored stamp: the 32-bit float at or before now, so a window read back never
    // lasts longer than its lifetime.
    static float StampNow();
    // The stamp stored under `key` (`unset` when there is none). One after now (a clock put back)
    // is stored again as now, so no window waits longer than its full length from now.
    static float ReadStamp(const std::string& key, float unset);
    // The stamp of today 00:00, local.
    static double TodayStart();
    // The stamp of the latest Saturday 00:00 (today on a Saturday).
    static double LatestSaturday();
    // id + "_first_spawn", written with now when it reads -1; its value.
    static float FirstSpawn(const std::string& packId);
    static void SetFirstSpawn(const std::string& packId, float stamp);
    // Whether the player ever bought a pack.
    static bool HasBoughtAnyPack();
    static int PlayerClass();
    // Opens when now - (stored key, default `unset`) > cooldown (and stamps the key); otherwise runs
    // onClose at once. True when it opened.
    static bool OpenWithCooldown(const std::string& key, double cooldown, float unset, const std::function<void()>& open,
                                 const std::function<void()>& onClose);
};

// Once a period (real time, or game time when `gameTime`): the label shows the time left to `end`;
// when none is left, `onEnd` runs and the routine stops. `tick` runs on every pass before the label.
engine::Routine OfferCountDown(engine::Weak<engine::ui::Text> label, std::function<double()> end,
                               std::function<void()> onEnd, std::function<void()> tick = {}, bool gameTime = false);

}  // namespace game
