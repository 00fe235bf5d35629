/*
 * Simulates an in-app store: purchase picks a scripted outcome at once and delivers the result
 * after the scripted delay. The last delivered result and its callback are kept so that
 * redeliverLast can repeat them. Delayed callbacks reach the store through a weak reference to
 * self_ and do nothing once it is destroyed.
 */
#include "platform/store/Store.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Engine.h"
#include "platform/device/Deferred.h"

namespace platform {

namespace {

PurchaseOutcome outcomeNamed(const std::string& name) {
    if (name == "bought") return PurchaseOutcome::Bought;
    if (name == "cancelled") return PurchaseOutcome::Cancelled;
    if (name == "failed") return PurchaseOutcome::Failed;
    if (name == "noAnswer") return PurchaseOutcome::NoAnswer;
    throw std::invalid_argument("unknown purchase outcome: " + name);
}

}  // namespace

Store::Store(engine::Engine&) : self_(std::make_shared<Store*>(this)) {}

Store::~Store() { *self_ = nullptr; }

Store& Store::get() { return engine::Engine::current().service<Store>(); }

void Store::applyScript(const nlohmann::json& s) {
    if (s.contains("outcome")) script_.outcome = outcomeNamed(s["outcome"].get<std::string>());
    if (s.contains("outcomes")) {
        script_.outcomes.clear();
        for (const auto& v : s["outcomes"]) script_.outcomes.push_back(outcomeNamed(v.get<std::string>()));
    }
    if (s.contains("delay")) script_.delay = s["delay"].get<double>();
    if (script_.delay < 0) throw std::invalid_argument("the store's delay is negative");
}

void Store::purchase(const std::string& productId, Answer answer) {
    purchases_.push_back(productId);
    auto outcome = script_.outcome;
    // Queued outcomes go first, one per purchase; the single outcome applies when the queue is
    // empty.
    if (!script_.outcomes.empty()) {
        outcome = script_.outcomes.front();
        script_.outcomes.erase(script_.outcomes.begin());
    }
    // The purchase is already recorded, but last_ keeps the previous answer.
    if (outcome == PurchaseOutcome::NoAnswer) return;
    PurchaseResult result{productId, "", outcome, ""};
    // Only a bought outcome advances the counter, so bought, cancelled, bought gives order numbers
    // 1 and 2.
    if (outcome == PurchaseOutcome::Bought) result.orderId = "GPA.standin-" + std::to_string(nextOrder_++);
    if (outcome == PurchaseOutcome::Cancelled) result.message = "the player cancelled the purchase";
    if (outcome == PurchaseOutcome::Failed) result.message = "the payment was declined";
    std::weak_ptr<Store*> weak = self_;
    runLater(script_.delay, [weak, result, answer = std::move(answer)] {
        auto p = weak.lock();
        if (!p || !*p) return;
        (*p)->last_ = result;
        (*p)->lastAnswer_ = answer;
        if (answer) answer(result);
    });
}

// Copies the result now, so an answer arriving before delivery cannot replace it. The repeat
// carries the same order id, and nothing is delivered if no purchase has been answered yet.
void Store::redeliverLast() {
    auto result = last_;
    auto answer = lastAnswer_;
    std::weak_ptr<Store*> weak = self_;
    runLater(0, [weak, result, answer] {
        if (auto p = weak.lock(); p && *p && answer) answer(result);
    });
}

}  // namespace platform
