#pragma once
#include <optional>

namespace game {

class DataController;

enum class Currency { Coin, Gem };

// What shows a spend to the player (the currency bar's count-down).
class WalletView {
public:
    virtual ~WalletView() = default;
    virtual void ShowSpent(Currency currency, int before, int after) = 0;
};

// The player's coins and gems in the save record: the balance test, the spend with its analytics
// line ("spend_virtual_currency") and adds held within int with theirs ("earn_virtual_currency").
// A null source logs nothing.
class Wallet {
public:
    explicit Wallet(DataController& data) : data_(data) {}
    // The wallet of the registered controller holding a save record; none otherwise.
    static std::optional<Wallet> Loaded();

    int Balance(Currency currency) const;
    bool CanPay(Currency currency, int amount) const { return Balance(currency) >= amount; }
    // Pays `amount` when the balance holds it; false, with nothing changed or logged, when short.
    bool Spend(Currency currency, int amount, const char* source, WalletView* view = nullptr);
    // Takes `amount` off, down to 0 at the least; shown on `view` and logged under `source`.
    void Take(Currency currency, int amount, const char* source, WalletView* view = nullptr);
    // Adds `amount`, the balance held within [0, the largest int]; logs the amount added.
    void Add(Currency currency, long long amount, const char* source);

    // balance + amount held within [0, the largest int].
    static int HeldSum(int balance, long long amount);
    // The analytics line of a spend, for a spend logged apart from its payment.
    static void LogSpend(Currency currency, const char* source, int amount);
    static void LogEarn(Currency currency, const char* source, int amount);

private:
    void set(Currency currency, int value);

    DataController& data_;
};

}  // namespace game
