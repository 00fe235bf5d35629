/*
 * Loads the market's four trade pools and resolves a tier and pack number to a store catalogue
 * entry. Load passes its text through TableSource to MarketData::Parse, whose exceptions make
 * TableSource give up on that text. The day counter lives in Prefs, apart from the table.
 */
#include "data/tables/MarketDataController.h"

#include "data/tables/TableJson.h"
#include "data/tables/TableSource.h"
#include "data/Utils.h"
#include "engine/storage/Prefs.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {
namespace {

// A missing or null pool reads as empty, but one element that is not an object or has a mistyped
// member throws and so rejects the whole table.
std::vector<MarketModelChange> readPool(const nlohmann::json& j, const char* key) {
    std::vector<MarketModelChange> pool;
    for (const auto& element : tablejson::Array(j, key)) {
        const auto& e = tablejson::Object(element, key);
        MarketModelChange m;
        tablejson::Read(e, "idPack", m.idPack);
        tablejson::Read(e, "idItem", m.idItem);
        tablejson::Read(e, "amountItem", m.amountItem);
        tablejson::Read(e, "idItemChange", m.idItemChange);
        tablejson::Read(e, "amountItemChange", m.amountItemChange);
        pool.push_back(std::move(m));
    }
    return pool;
}

}  // namespace

MarketData MarketData::Parse(const std::string& text) {
    auto j = tablejson::ParseObject(text, "market table");
    MarketData data;
    data.arrPackChange1 = readPool(j, "arrPackChange1");
    data.arrPackChange2 = readPool(j, "arrPackChange2");
    data.arrPackChange3 = readPool(j, "arrPackChange3");
    data.arrPackChange4 = readPool(j, "arrPackChange4");
    return data;
}

void MarketDataController::Load() {
    // Cleared first, so a reload in which no text parses leaves nullopt and not the previous
    // table.
    marketData.reset();
    auto text = TableSource::Fetch([] { return FirebaseServiceController::Instance().GetMarketData(); }, kKey);
    TableSource::ParseWithFallback("MarketDataController", text, kKey, [this](const std::string& t) { marketData = MarketData::Parse(t); });
}

// With the default prefix, tier 1 and pack 3 give "hotel_dailypack_low3". A negative tier yields
// the bare prefix too.
std::string MarketDataController::DailyPackId(int indexTypeDaily, int idPack) const {
    if (indexTypeDaily < 0 || indexTypeDaily > 3) return dailyPackPrefix;
    return dailyPackPrefix + kTierWords[indexTypeDaily] + std::to_string(idPack);
}

const Pack* MarketDataController::getPackDaily(int indexTypeDaily, int idPack) const {
    return catalogue_ ? catalogue_->PackById(DailyPackId(indexTypeDaily, idPack)) : nullptr;
}

double MarketDataController::timeCountDown() const { return Utils::timeCountDownNextDay(); }
int MarketDataController::countDay() const { return engine::Prefs::get().getInt(kDayKey, 0); }
void MarketDataController::SetCountDay(int day) { engine::Prefs::get().setInt(kDayKey, day); }

}  // namespace game
