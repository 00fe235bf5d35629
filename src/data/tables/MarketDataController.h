#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/PackCatalogue.h"
#include "engine/RandomSource.h"
#include "engine/Singleton.h"

namespace game {

struct Pack;

// One trade of a market slot's pool.
struct MarketModelChange {
    int idPack = 0;
    int idItem = 0;                     // reward kind given
    std::vector<int> amountItem;        // [min, max) or [value]
    int idItemChange = 0;               // reward kind paid
    std::vector<int> amountItemChange;  // [min, max) or [value]
};

// The market's four trade pools.
struct MarketData {
    std::vector<MarketModelChange> arrPackChange1, arrPackChange2, arrPackChange3, arrPackChange4;
    // Throws std::runtime_error when the text is not a market table.
    static MarketData Parse(const std::string& text);
};

// One market slot's trade of the day after the draws, stored as JSON by the market.
struct MarketChangeItemSave {
    int idPack = 0;
    int idItem = 0;
    int amountItem = 0;
    int idItemChange = 0;
    int amountItemChange = 0;
};

// The daily market's trade table and its catalogue lookups.
class MarketDataController : public engine::Singleton<MarketDataController> {
public:
    static constexpr const char* kKey = "market_data";
    static constexpr const char* kDayKey = "CountDay_Market";
    static constexpr const char* kDefaultDailyPackPrefix = "hotel_dailypack_";
    static constexpr const char* kTierWords[] = {"super", "low", "medium", "high"};

    std::optional<MarketData> marketData;  // nullopt when no table could be read
    std::string dailyPackPrefix = kDefaultDailyPackPrefix;  // store product-id prefix of the daily packs

    void Load();
    // The catalogue id of a daily pack: prefix + tier word + number; the bare prefix above tier 3.
    std::string DailyPackId(int indexTypeDaily, int idPack) const;
    // The daily pack in the catalogue; null when no catalogue is set or it has no such pack.
    const Pack* getPackDaily(int indexTypeDaily, int idPack) const;
    // The store catalogue the daily packs are read from; set by the composition root.
    void SetPackCatalogue(std::unique_ptr<PackCatalogue> catalogue) { catalogue_ = std::move(catalogue); }
    double timeCountDown() const;
    int countDay() const;
    void SetCountDay(int day);
    bool IsUnlock() const { return true; }

    // The market's draws, from the run's random source; tests may seed it.
    std::mt19937& Random() { return random_; }

protected:
    void onRegistered() override { Load(); }

private:
    std::unique_ptr<PackCatalogue> catalogue_;
    std::mt19937 random_ = engine::RandomSource::Seeded("market");
};

}  // namespace game
