/*
 * Loads the lucky wheel packs and keeps the daily spin counter in Prefs. Registration loads the
 * table and then clears the counter if the stored day differs from the current one.
 */
#include "data/SpinDataController.h"

#include <stdexcept>

#include "data/TableSource.h"
#include "data/Utils.h"
#include "engine/Prefs.h"
#include "services/FirebaseServiceController.h"

namespace game {

void SpinDataController::onRegistered() {
    Load();
    ResetOnNewDay(TableDayOfYear());
}

void SpinDataController::Load() {
    // Dropping the old packs first means a failed load leaves none, not stale ones.
    spinPacks.reset();
    auto text = TableSource::Fetch([] { return FirebaseServiceController::Instance().GetLuckyWheelPacks(); }, kKey);
    TableSource::ParseWithFallback("SpinDataController", text, kKey, [this](const std::string& t) {
        std::string error;
        auto packs = Packs::Parse(t, &error);
        // Packs::Parse reports failure by its return value; throwing passes that failure on to
        // ParseWithFallback.
        if (!packs) throw std::runtime_error(error);
        spinPacks = std::move(packs);
    });
}

void SpinDataController::ResetOnNewDay(int today) {
    // Any difference counts as a new day, whichever way the date moved. With 120 stored and 121
    // today, the spin count returns to 0 and 121 is stored.
    if (CountDay() == today) return;
    SetCountDay(today);
    SetCountSpinInDay(0);
}

int SpinDataController::countSpinInDay() const { return engine::Prefs::get().getInt(kCountKey, 0); }
void SpinDataController::SetCountSpinInDay(int count) { engine::Prefs::get().setInt(kCountKey, count); }
int SpinDataController::CountDay() const { return engine::Prefs::get().getInt(kDayKey, 0); }
void SpinDataController::SetCountDay(int day) { engine::Prefs::get().setInt(kDayKey, day); }
double SpinDataController::TimeCountDown() const { return Utils::timeCountDownNextDay(); }

}  // namespace game
