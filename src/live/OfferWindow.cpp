/*
 * Reads and writes the time stamps that decide when offers start, end and may open again. Stamps
 * pass through 32-bit floats, so writing rounds down and reading pulls future values back to now.
 * The cooldown opening and the first-spawn lookup build on those two steps, and the countdown
 * routine shows the time left until a deadline.
 */
#include "live/OfferWindow.h"

#include <cmath>

#include "data/CountDownText.h"
#include "data/DataController.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/Utils.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "live/PackController.h"

namespace game {

namespace {
constexpr int kSaturday = 6, kDaysPerWeek = 7;
}

float OfferWindow::StampNow() {
    const double now = Utils::Now();
    float stamp = static_cast<float>(now);
    // Floats near 1.7 billion are 128 apart: 1,700,000,100 would round up to 1,700,000,128, so it
    // is stepped down to 1,700,000,000. A stamp can therefore lie up to about two minutes early,
    // but not in the future.
    if (static_cast<double>(stamp) > now) stamp = std::nextafter(stamp, 0.0f);
    return stamp;
}

float OfferWindow::ReadStamp(const std::string& key, float unset) {
    auto& prefs = engine::Prefs::get();
    const float stamp = prefs.getFloat(key, unset);
    // The unset marker is returned as it is and never stored, so callers can still tell that no
    // stamp exists.
    if (stamp == unset || static_cast<double>(stamp) <= Utils::Now()) return stamp;
    const float now = StampNow();
    prefs.setFloat(key, now);
    prefs.save();
    return now;
}

double OfferWindow::TodayStart() {
    auto today = Utils::LocalNow();
    today.hour = today.minute = today.second = today.millisecond = 0;
    return Utils::ConvertToUnixTime(today);
}

double OfferWindow::LatestSaturday() {
    // Adding a week keeps the remainder from going negative: day 6 gives 0 days back, day 0 gives
    // 1 and day 5 gives 6.
    const int back = (Utils::LocalNow().dayOfWeek - kSaturday + kDaysPerWeek) % kDaysPerWeek;
    return TodayStart() - back * kSecondsPerDay;
}

float OfferWindow::FirstSpawn(const std::string& packId) {
    float stamp = ReadStamp(packId + kFirstSpawnSuffix, PackController::kUnset);
    if (stamp == PackController::kUnset) {
        stamp = StampNow();
        SetFirstSpawn(packId, stamp);
    }
    return stamp;
}

void OfferWindow::SetFirstSpawn(const std::string& packId, float stamp) {
    auto& prefs = engine::Prefs::get();
    prefs.setFloat(packId + kFirstSpawnSuffix, stamp);
    prefs.save();
}

bool OfferWindow::HasBoughtAnyPack() {
    auto* data = DataController::Required("OfferWindow");
    return data && data->HasGameData() && !data->gameData().packsHaveBuy.empty();
}

int OfferWindow::PlayerClass() {
    auto* classes = PlayerClassifyController::Required("OfferWindow");
    auto* data = DataController::Required("OfferWindow");
    // Missing controllers or game data give class 0, which callers cannot tell from a real class
    // 0.
    return classes && data && data->HasGameData() ? classes->GetPlayerClassifyLevel() : 0;
}

bool OfferWindow::OpenWithCooldown(const std::string& key, double cooldown, float unset,
                                   const std::function<void()>& open, const std::function<void()>& onClose) {
    auto& prefs = engine::Prefs::get();
    const double now = Utils::Now();
    // The wait must be exceeded, not just reached: with a stored 1000 and a cooldown of 1200, 2200
    // is too early and 2201 opens.
    if (now - ReadStamp(key, unset) > cooldown) {
        // Stamped before open() runs, so a second request made from inside it already meets the
        // cooldown.
        prefs.setFloat(key, StampNow());
        prefs.save();
        open();
        return true;
    }
    if (onClose) onClose();
    return false;
}

engine::Routine OfferCountDown(engine::Weak<engine::ui::Text> label, std::function<double()> end,
                               std::function<void()> onEnd, std::function<void()> tick, bool gameTime) {
    while (true) {
        if (tick) tick();
        // The deadline is asked for on each pass, so it may move while the countdown runs. If the
        // label is gone, the countdown still goes on and onEnd still runs.
        const double remaining = end() - Utils::Now();
        if (remaining <= 0) {
            if (onEnd) onEnd();
            co_return;
        }
        if (auto* t = label.get()) t->setText(CountDownText(remaining, CountDownFormat::Clock));
        // gameTime changes just the pause between passes; the time left is still measured against
        // Utils::Now().
        if (gameTime) co_await engine::waitSeconds(1);
        else co_await engine::waitRealtime(1);
    }
}

}  // namespace game
