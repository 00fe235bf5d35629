#include "data/tables/VipMemberData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/tables/TableSource.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"

namespace game {
namespace {

std::string stampText(double stamp) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, stamp);
    (void)ec;
    return std::string(buffer, end);
}

}  // namespace

void VipMemberData::onRegistered() { CheckSaleOff(); }

// A window opened or found later in the run counts down too, not only one running at registration.
void VipMemberData::ensureCountdown() {
    if (countdown_.running() && !ending_) return;
    ending_ = false;
    countdown_ = startRoutine(countdown());
}

bool VipMemberData::CheckSaleOff() { return CheckSaleOff(TableNow()); }

bool VipMemberData::CheckSaleOff(double now) {
    double start = StartStamp();
    if (now - start > deltaTimeSale) {
        SetTimeStartSale(stampText(now));
        ensureCountdown();
        return true;
    }
    const bool open = now - start < timeSaleOff;
    if (open) ensureCountdown();
    return open;
}

std::string VipMemberData::timeStartSale() const { return engine::Prefs::get().getString(kStartKey, "0"); }

void VipMemberData::SetTimeStartSale(const std::string& stamp) { engine::Prefs::get().setString(kStartKey, stamp); }

double VipMemberData::StartStamp() const {
    const std::string text = timeStartSale();
    double start = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), start);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(start)) {
        engine::logWarning("VipMemberData: unreadable sale start \"" + text + "\", read as 0");
        engine::Prefs::get().deleteKey(kStartKey);  // dropped: it reads as its default "0" from now on
        return 0;
    }
    // A start after now (a clock put back) is stored again as now: the window lasts its length from now.
    if (const double now = TableNow(); start > now) {
        engine::Prefs::get().setString(kStartKey, stampText(now));
        return now;
    }
    return start;
}

engine::Routine VipMemberData::countdown() {
    const double start = StartStamp();
    timeCountDown = timeSaleOff - (TableNow() - start);
    while (timeCountDown > 0) {
        timeCountDown = std::max(0.0, timeSaleOff - (TableNow() - start) - engine::Time::deltaTime());
        co_await engine::nextFrame();
    }
    ending_ = true;
    CheckSaleOff();
    ending_ = false;
}

}  // namespace game
