#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace platform {

// How the store stand-in answers a purchase: bought, cancelled by the player, failed (payment
// declined), or no answer ever.
enum class PurchaseOutcome { Bought, Cancelled, Failed, NoAnswer };

struct PurchaseResult {
    std::string productId;
    std::string orderId;  // unique per purchase; empty unless bought
    PurchaseOutcome outcome = PurchaseOutcome::Bought;
    std::string message;
};

struct StoreScript {
    PurchaseOutcome outcome = PurchaseOutcome::Bought;
    std::vector<PurchaseOutcome> outcomes;  // taken first, one per purchase
    double delay = 0.5;                     // real time before the answer
};

// Stand-in of the phone's in-app store: a purchase answers later on the main thread, never inside
// the call. Purchases are recorded.
class Store {
public:
    using Answer = std::function<void(const PurchaseResult&)>;

    explicit Store(engine::Engine&);
    ~Store();
    static Store& get();

    StoreScript& script() { return script_; }
    // A device profile's "store" section: {"outcome": "bought|cancelled|failed|noAnswer",
    // "outcomes": [...], "delay": seconds}. Throws on a bad value.
    void applyScript(const nlohmann::json& section);

    void purchase(const std::string& productId, Answer answer);
    // The same answer delivered again (a store that reports a purchase twice); tests.
    void redeliverLast();

    const std::vector<std::string>& purchases() const { return purchases_; }

private:
    StoreScript script_;
    std::vector<std::string> purchases_;
    std::shared_ptr<Store*> self_;
    uint64_t nextOrder_ = 1;
    PurchaseResult last_;
    Answer lastAnswer_;
};

}  // namespace platform
