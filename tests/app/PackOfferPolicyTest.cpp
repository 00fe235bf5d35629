/*
 * Opens a real pack offer in a booted game and has the bot's policy answer it, recording each
 * button it asks to click. The tests compare the recorded clicks, the player's record and the
 * policy's count of purchases. A true answer means the policy took charge of the screen, even when
 * it clicked nothing that time.
 */
#include <gtest/gtest.h>

#include "app/bot/PackOfferPolicy.h"
#include "engine/ui/Button.h"
#include "live/LiveBoot.h"
#include "live/PackController.h"
#include "live/VipMember.h"
#include "platform/store/Store.h"

namespace {

using app::PackOfferPolicy;
using app::PackPolicy;

// The click function captures this, so an Answers object must stay where it was made. It records a
// name after finding the button active; a missing or hidden one gives false and leaves no trace in
// clicks.
struct Answers {
    live_test::LiveBoot b;
    PackOfferPolicy policy;
    std::vector<std::string> clicks;
    PackOfferPolicy::Click click = [this](engine::GameObject& screen, const char* button) {
        auto* o = screen.findDeep(button);
        if (!o || !o->activeInHierarchy()) return false;
        clicks.emplace_back(button);
        return o->getComponent<engine::ui::Button>()->clickNow();
    };
    engine::GameObject& offer() {
        game::PackPopupTemplate t;
        t.packId = "hotel_weekend_pack_1";
        auto& popup = game::PackController::Open(t);
        // One frame passes before the popup is handed to the policy.
        b.h.step();
        return popup.gameObject();
    }
};

TEST(PackOfferPolicy, DeclineClosesTheOffer) {
    Answers a;
    auto& popup = a.offer();
    EXPECT_TRUE(a.policy.Answer(popup, a.click));
    EXPECT_EQ(a.clicks, std::vector<std::string>{"CloseButton"});
}

TEST(PackOfferPolicy, BuyPaysOnceWaitsForTheStoreThenCloses) {
    Answers a;
    a.policy.policy = PackPolicy::Buy;
    // The store answers after 0.2 seconds, so the second Answer below falls inside the wait and
    // the third, after 0.3 seconds, falls behind it. Without the delay the waiting case would not
    // be met.
    platform::Store::get().script().delay = 0.2;
    auto& popup = a.offer();
    EXPECT_TRUE(a.policy.Answer(popup, a.click));
    EXPECT_TRUE(a.policy.Answer(popup, a.click));  // the store has not answered
    a.b.h.runFor(0.3);
    EXPECT_TRUE(a.policy.Answer(popup, a.click));
    // Three answers but two clicks: the one in the middle must not press BuyButton again.
    EXPECT_EQ(a.clicks, (std::vector<std::string>{"BuyButton", "CloseButton"}));
    EXPECT_EQ(a.b.record().packsHaveBuy, std::vector<std::string>{"hotel_weekend_pack_1"});
    EXPECT_EQ(a.policy.bought(), 1);
}

TEST(PackOfferPolicy, OtherPanelsAreLeftToTheBot) {
    Answers a;
    auto& other = a.b.h.engine().createObject("Other");
    EXPECT_FALSE(a.policy.Answer(other, a.click));
}

}  // namespace
