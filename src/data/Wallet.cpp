/*
 * Reads and changes the coin and gem balances of the save's controller and reports each change to
 * analytics. Spend tests the balance and then goes through Take; Take and Add both compute in 64
 * bits before storing an int.
 */
#include "data/Wallet.h"

#include <algorithm>

#include "data/DataController.h"
#include "engine/util/Math.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

std::optional<Wallet> Wallet::Loaded() {
    auto* data = DataController::Loaded();
    if (!data) return std::nullopt;
    return Wallet(*data);
}

int Wallet::Balance(Currency currency) const { return currency == Currency::Coin ? data_.Coin() : data_.Gem(); }

void Wallet::set(Currency currency, int value) {
    if (currency == Currency::Coin) data_.SetCoin(value);
    else data_.SetGem(value);
}

bool Wallet::Spend(Currency currency, int amount, const char* source, WalletView* view) {
    if (!CanPay(currency, amount)) return false;
    Take(currency, amount, source, view);
    return true;
}

// Doesn't test the balance itself; callers that must not overdraw go through Spend.
void Wallet::Take(Currency currency, int amount, const char* source, WalletView* view) {
    const int before = Balance(currency);
    set(currency, engine::clampToInt(static_cast<long long>(before) - amount));
    // The balance is read again so that the view gets the stored value.
    if (view) view->ShowSpent(currency, before, Balance(currency));
    LogSpend(currency, source, amount);
}

// Widening first avoids int overflow: 2147483600 + 100 is held at 2147483647, and 5 + (-20) at 0.
int Wallet::HeldSum(int balance, long long amount) {
    return std::max(engine::clampToInt(static_cast<long long>(balance) + amount), 0);
}

void Wallet::Add(Currency currency, long long amount, const char* source) {
    set(currency, HeldSum(Balance(currency), amount));
    // Logs the amount asked for, even where the balance took less of it.
    LogEarn(currency, source, engine::clampToInt(amount));
}

void Wallet::LogSpend(Currency currency, const char* source, int amount) {
    auto* firebase = FirebaseServiceController::TryInstance();
    if (!firebase || !source) return;
    if (currency == Currency::Coin) firebase->LogGoldSpend(source, amount);
    else firebase->LogGemSpend(source, amount);
}

void Wallet::LogEarn(Currency currency, const char* source, int amount) {
    auto* firebase = FirebaseServiceController::TryInstance();
    if (!firebase || !source) return;
    if (currency == Currency::Coin) firebase->LogGoldEarn(source, amount);
    else firebase->LogGemEarn(source, amount);
}

}  // namespace game
