/*
 * Recognises an offer or reputation panel by its component, then buys, closes or confirms;
 * lastBought_ carries the last purchase over to later calls.
 */
#include "app/bot/PackOfferPolicy.h"

#include "engine/GameObject.h"
#include "live/PackController.h"
#include "live/ReputationConfirmEvent.h"
#include "live/ReputationEventPanel.h"
#include "live/VipMember.h"
#include "live/ZubIAPButton.h"

namespace app {

bool PackOfferPolicy::buyOnce(engine::GameObject& top, const char* button, const Click& click) {
    auto* object = top.findDeep(button);
    auto* iap = object ? object->getComponent<game::ZubIAPButton>() : nullptr;
    if (!iap || !object->activeInHierarchy()) return false;
    if (iap->IsPurchasing()) return true;  // the store answers first
    // A panel still up after its purchase is not bought from again; false lets Answer close it.
    if (lastBought_.get() == &top) return false;
    // A refused press also returns true, which keeps Answer from closing an offer it still means
    // to buy.
    if (!click(top, button)) return true;
    lastBought_ = top;
    ++bought_;
    return true;
}

bool PackOfferPolicy::Answer(engine::GameObject& top, const Click& click) {
    if (auto* offer = top.getComponent<game::PackController>()) {
        if (offer->IsClosed()) return true;
        if (policy == PackPolicy::Buy && buyOnce(top, "BuyButton", click)) return true;
        click(top, "CloseButton");
        return true;
    }
    if (top.getComponent<game::VipMember>()) {
        // The sale button goes first; when it is absent or hidden, the regular one is tried.
        if (policy == PackPolicy::Buy && (buyOnce(top, "BuySaleButton", click) || buyOnce(top, "BuyButton", click)))
            return true;
        click(top, "CloseButton");
        return true;
    }
    if (auto* panel = top.getComponent<game::ReputationEventPanel>()) {
        // A panel that waits for its reward stays open until that is settled.
        if (!panel->IsClosing() && !panel->WaitsForReward()) click(top, "CloseButton");
        return true;
    }
    if (top.getComponent<game::ReputationConfirmEvent>()) {
        click(top, "ConfirmButton");  // the bot gives the level up as it meant to
        return true;
    }
    return false;
}

}  // namespace app
