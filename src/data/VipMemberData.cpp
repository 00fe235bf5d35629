/*
 * Runs a repeating sale whose start stamp is kept as text in the preferences. Registration checks
 * the sale and, when it is on, starts a routine that refreshes the seconds left each frame until
 * they run out.
 */
#include "data/VipMemberData.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "data/TableSource.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace game {
namespace {

std::string stampText(double stamp) {
    char buffer[64];
    // Writes the shortest text that parses back to the same double, so StartStamp recovers the
    // exact stamp.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, stamp);
    (void)ec;
    return std::string(buffer, end);
}

}  // namespace

void VipMemberData::onRegistered() {
    if (CheckSaleOff()) countdown_ = startRoutine(countdown());
}

bool VipMemberData::CheckSaleOff() { return CheckSaleOff(TableNow()); }

// Asking can also write: once more than deltaTimeSale has passed since the start, a new sale
// begins at `now`. Otherwise the sale is on only during its first timeSaleOff seconds.
bool VipMemberData::CheckSaleOff(double now) {
    double start = StartStamp();
    if (now - start > deltaTimeSale) {
        SetTimeStartSale(stampText(now));
        return true;
    }
    return now - start < timeSaleOff;
}

std::string VipMemberData::timeStartSale() const { return engine::Prefs::get().getString(kStartKey, "0"); }

void VipMemberData::SetTimeStartSale(const std::string& stamp) { engine::Prefs::get().setString(kStartKey, stamp); }

double VipMemberData::StartStamp() const {
    std::string text = timeStartSale();
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        engine::logWarning("VipMemberData: unreadable sale start \"" + text + "\", read as 0");
        return 0;
    }
}

engine::Routine VipMemberData::countdown() {
    const double start = StartStamp();
    timeCountDown = timeSaleOff - (TableNow() - start);
    while (timeCountDown > 0) {
        timeCountDown = std::max(0.0, timeSaleOff - (TableNow() - start) - engine::Time::deltaTime());
        co_await engine::nextFrame();
    }
    CheckSaleOff();
}

}  // namespace game
