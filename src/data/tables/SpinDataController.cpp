#include "data/tables/SpinDataController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "data/tables/TableSource.h"
#include "data/Utils.h"
#include "engine/storage/Prefs.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

void SpinDataController::onRegistered() {
    Load();
    ResetOnNewDay(TableDayOfYear());
}

void SpinDataController::Load() {
    spinPacks.reset();
    auto text = TableSource::Fetch([] { return FirebaseServiceController::Instance().GetLuckyWheelPacks(); }, kKey);
    TableSource::ParseWithFallback("SpinDataController", text, kKey, [this](const std::string& t) {
        std::string error;
        auto packs = Packs::Parse(t, &error);
        if (!packs) throw std::runtime_error(error);
        spinPacks = std::move(packs);
    });
}

void SpinDataController::ResetOnNewDay(int today) {
    if (CountDay() == today) return;
    SetCountDay(today);
    SetCountSpinInDay(0);
}

// Held within 0 and one below int's largest, so a count from an edited file never goes below the
// day's first spin nor wraps when one more is counted.
int SpinDataController::countSpinInDay() const {
    return std::clamp(engine::Prefs::get().getInt(kCountKey, 0), 0, std::numeric_limits<int>::max() - 1);
}
void SpinDataController::SetCountSpinInDay(int count) { engine::Prefs::get().setInt(kCountKey, count); }
int SpinDataController::CountDay() const { return engine::Prefs::get().getInt(kDayKey, 0); }
void SpinDataController::SetCountDay(int day) { engine::Prefs::get().setInt(kDayKey, day); }
double SpinDataController::TimeCountDown() const { return Utils::timeCountDownNextDay(); }

}  // namespace game
