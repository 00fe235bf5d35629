/*
 * Checks how Wallet changes the coin and gem balances in a loaded DataController, and what it
 * reports to analytics and to a WalletView. Loaded brings up the services, waits for the record
 * and sets 100 coins and 10 gems, the starting point of the numbers below. Spend refuses what the
 * balance cannot cover, Take removes what is there, and Add keeps the sum between 0 and the
 * largest int. Analytics is reached through a shared get(), so Loaded clears it before a test
 * reads its lines.
 */
#include "data/Wallet.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataController.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/tables/PlayerClassifyController.h"
#include "engine/GameObject.h"
#include "platform/firebase/Analytics.h"
#include "services/accounts/FirebaseServiceController.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

// A loaded fresh record with the analytics service, the currency lines cleared.
struct Loaded {
    testing_support::EngineHarness h;
    DataController* data = nullptr;

    Loaded() {
        auto& o = h.engine().createObject("Services");
        o.addComponent<MessageManager>();
        o.addComponent<PlayerClassifyController>();
        o.addComponent<LevelDataController>();
        o.addComponent<FirebaseServiceController>();
        data = &o.addComponent<DataController>();
        // Set before the run below, in which the record gets loaded.
        data->SetTablesProvider([] {
            SaveTables t;
            t.boostIds = {1000000, 2000000, 3000000, 4000000, 5000000};
            t.hotelCount = 1;
            t.giftBoxJson = GameData::kEmptyGiftBoxes;
            return t;
        });
        // Loading takes engine frames, here at most one second of them. EXPECT is used because
        // ASSERT returns from the function, which a constructor does not allow.
        EXPECT_TRUE(h.runUntil([&] { return data->IsLoaded(); }, 1.0));
        data->SetCoin(100);
        data->SetGem(10);
        // Cleared last, so events logged while loading or while setting the balances do not appear
        // in lines().
        platform::Analytics::get().clear();
    }

    // "<event> <currency> <value> <source>" of each currency line, in order.
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& e : platform::Analytics::get().events()) {
            // Matches both the spend_ and the earn_ events; other events are skipped.
            if (e.name.find("virtual_currency") == std::string::npos) continue;
            std::string line = e.name;
            for (const auto& p : e.parameters) {
                // Parameters are appended in their stored order. Values that are neither text nor
                // a 64-bit integer are left out of the line.
                if (const auto* s = std::get_if<std::string>(&p.value)) line += " " + *s;
                else if (const auto* n = std::get_if<int64_t>(&p.value)) line += " " + std::to_string(*n);
            }
            out.push_back(line);
        }
        return out;
    }
};

// Keeps each call as text, so a test sees the balances passed in, and also that a refused payment
// shows nothing.
class RecordingView : public WalletView {
public:
    void ShowSpent(Currency currency, int before, int after) override {
        shown.push_back((currency == Currency::Coin ? "coin " : "gem ") + std::to_string(before) + ">" + std::to_string(after));
    }
    std::vector<std::string> shown;
};

// For a refused payment the balances stay at 100 and 10, and lines and shown are empty.
struct SpendCase {
    const char* name;
    Currency currency;
    int amount;
    bool paid;
    int coinAfter, gemAfter;
    std::vector<std::string> lines, shown;
};

void PrintTo(const SpendCase& c, std::ostream* os) { *os << c.name; }

class WalletSpend : public ::testing::TestWithParam<SpendCase> {};

TEST_P(WalletSpend, PaysOnlyWhatTheBalanceHoldsAndLogsThePayment) {
    const auto& c = GetParam();
    Loaded s;
    RecordingView view;
    Wallet wallet(*s.data);
    EXPECT_EQ(wallet.Spend(c.currency, c.amount, "market", &view), c.paid);
    EXPECT_EQ(s.data->Coin(), c.coinAfter);
    EXPECT_EQ(s.data->Gem(), c.gemAfter);
    EXPECT_EQ(Loaded::lines(), c.lines);
    EXPECT_EQ(view.shown, c.shown);
}

// The limit itself is covered: 100 of 100 coins is paid and leaves 0, while 101 is refused
// outright with nothing taken. An amount of 0 counts as paid, and is logged and shown as "gem
// 10>10".
INSTANTIATE_TEST_SUITE_P(
    Wallet, WalletSpend,
    ::testing::Values(
        SpendCase{"CoinsHeld", Currency::Coin, 40, true, 60, 10, {"spend_virtual_currency gold 40 market"}, {"coin 100>60"}},
        SpendCase{"AllTheCoins", Currency::Coin, 100, true, 0, 10, {"spend_virtual_currency gold 100 market"}, {"coin 100>0"}},
        SpendCase{"OneCoinShort", Currency::Coin, 101, false, 100, 10, {}, {}},
        SpendCase{"GemsHeld", Currency::Gem, 7, true, 100, 3, {"spend_virtual_currency gem 7 market"}, {"gem 10>3"}},
        SpendCase{"GemsShort", Currency::Gem, 11, false, 100, 10, {}, {}},
        SpendCase{"Nothing", Currency::Gem, 0, true, 100, 10, {"spend_virtual_currency gem 0 market"}, {"gem 10>10"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike Spend, Take does not refuse: 25 gems out of 10 leave 0. The log carries the amount asked
// for, not the amount removed, so the coin line shows the largest int although only 100 coins were
// held.
TEST(Wallet, TakeStopsAtZeroAndANullSourceLogsNothing) {
    Loaded s;
    Wallet wallet(*s.data);
    wallet.Take(Currency::Gem, 25, nullptr);
    EXPECT_EQ(s.data->Gem(), 0);
    wallet.Take(Currency::Coin, std::numeric_limits<int>::max(), "upgrade_cost");
    EXPECT_EQ(s.data->Coin(), 0);
    EXPECT_EQ(Loaded::lines(), std::vector<std::string>{"spend_virtual_currency gold " + std::to_string(kMaxInt) + " upgrade_cost"});
}

TEST(Wallet, AddsAreHeldWithinIntAndLogged) {
    Loaded s;
    Wallet wallet(*s.data);
    wallet.Add(Currency::Coin, 50, "level");
    EXPECT_EQ(s.data->Coin(), 150);
    s.data->SetGem(kMaxInt - 1);
    wallet.Add(Currency::Gem, 1000, "pack");
    EXPECT_EQ(s.data->Gem(), kMaxInt) << "a large grant never wraps round";
    // The cast comes before the multiplication, so the product is worked out in 64 bits; in int it
    // would overflow.
    wallet.Add(Currency::Gem, static_cast<long long>(kMaxInt) * 3, nullptr);
    EXPECT_EQ(s.data->Gem(), kMaxInt);
    // A negative amount is accepted: 150 - 500 would be -350 and is held at 0.
    wallet.Add(Currency::Coin, -500, nullptr);
    EXPECT_EQ(s.data->Coin(), 0) << "never below 0";
    EXPECT_EQ(Wallet::HeldSum(kMaxInt, kMaxInt), kMaxInt);
    EXPECT_EQ(Wallet::HeldSum(5, -9), 0);
    EXPECT_EQ(Wallet::HeldSum(5, 9), 14);
    EXPECT_EQ(Loaded::lines(),
              (std::vector<std::string>{"earn_virtual_currency gold 50 level", "earn_virtual_currency gem 1000 pack"}));
}

TEST(Wallet, NoneBeforeTheRecordIsLoaded) {
    testing_support::EngineHarness h;
    EXPECT_FALSE(Wallet::Loaded());
    // No frame runs after the component is added, so the record has had no time to load.
    h.engine().createObject("Services").addComponent<DataController>();
    EXPECT_FALSE(Wallet::Loaded()) << "registered, but the record is not loaded yet";
}

}  // namespace
}  // namespace game
