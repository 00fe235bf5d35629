/*
 * Checks the energy refill panel: a heart for gems, a heart for a watched ad, the unlimited pack,
 * and what the buttons, the countdown and the currency bar show meanwhile. Panel boots the game
 * with given hearts and gems, then builds the screen machines, the bar and the refill state inside
 * the sub machine. Its ad hooks only store the callbacks, so a test plays the ad by calling earned
 * or closed itself. Most tests act after open(), which switches the sub machine to the panel.
 */
#include "screens/shop/RefillEnergyState.h"

#include <gtest/gtest.h>

#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "live/IAPPackController.h"
#include "platform/firebase/Analytics.h"
#include "screens/ButtonEffect.h"
#include "screens/panels/CurrencyState.h"
#include "screens/GameBoot.h"
#include "screens/ScreenMachines.h"

namespace {

using game::RefillEnergyState;
using screens_test::GameBoot;

struct Panel : GameBoot {
    game::ScreenMachines* machines = nullptr;
    game::CurrencyState* bar = nullptr;
    RefillEnergyState* panel = nullptr;
    std::function<void()> earned, closed;
    std::vector<std::string> completed;
    bool adReady = true;

    Panel(int hearts, int gems) {
        record().heart = hearts;
        record().gem = gems;
        // Starts the recovery period at this moment, which is why the countdown reads a full 30:00
        // right after opening.
        record().heartTimeStamp = game::Utils::Now();
        machines = &game::ScreenMachines::Build(h.engine().createObject("Canvas"));
        bar = &game::CurrencyState::Build(h.engine().createObject("CurrencyBar"));
        auto& state = game::ScreenMachines::State(machines->Sub(), game::screens::RefillEnergyState);
        panel = &RefillEnergyState::Build(state);
        game::RewardedAdHooks ads;
        ads.canShowAds = [](const std::string& name) { return name == "heart"; };
        ads.isRewardVideoAdsReady = [this] { return adReady; };
        // Shows nothing and calls nothing back. Both callbacks are kept, so the test decides
        // whether the reward or the closing comes, and in which order.
        ads.showVideoReward = [this](std::function<void()> e, std::function<void()> c, const std::string& placement) {
            EXPECT_EQ(placement, "refill_energy");
            earned = std::move(e);
            closed = std::move(c);
        };
        ads.onWatchAdsCompleted = [this](const std::string& name) { completed.push_back(name); };
        panel->SetRewardedAds(std::move(ads));
        h.step();
    }
    void open() {
        machines->Sub().switchState(game::screens::RefillEnergyState);
        h.runFor(0.1);
    }
    // Expects a live object that carries a Button, as neither is checked before use.
    engine::ui::Button& button(const engine::Weak<engine::GameObject>& o) { return *o->getComponent<engine::ui::Button>(); }
    bool enabled(const engine::Weak<engine::GameObject>& o) { return button(o).interactable(); }
    size_t events(const char* name) { return platform::Analytics::get().eventsNamed(name).size(); }
};

TEST(RefillEnergyPanel, OpensOverTheBarWithEnergyAndGemsAndHidesBuyEnergy) {
    Panel p(2, 6);
    p.bar->ChangeState("CoinGemEnergyState", false);
    p.open();
    EXPECT_EQ(p.bar->ActiveStates(), "GemEnergy");
    EXPECT_FALSE(p.bar->buyEnergyBtn->activeSelf());
    EXPECT_EQ(p.events("energy_panel_open"), 1u);
    EXPECT_TRUE(p.enabled(p.panel->gemButton));
    EXPECT_TRUE(p.enabled(p.panel->adButton));
    EXPECT_EQ(p.panel->countDownText->text(), "Energy recovers in 30:00");
    p.h.runFor(1.5);  // the tick keeps the button hidden while the panel shows
    EXPECT_FALSE(p.bar->buyEnergyBtn->activeSelf());

    p.panel->ClickClose();
    p.h.runFor(0.3);
    EXPECT_EQ(p.machines->Sub().currentName(), "EmptyState");
    // The bar had been changed to gems and energy for the panel. Closing brings back the three
    // currencies it showed before, along with the buy button.
    EXPECT_EQ(p.bar->ActiveStates(), "GemCoinEnergy");
    EXPECT_TRUE(p.bar->buyEnergyBtn->activeSelf());
}

TEST(RefillEnergyPanel, BuysAHeartForFiveGems) {
    Panel p(2, 6);
    p.open();
    p.panel->ClickBuyGem();
    EXPECT_EQ(p.data->Gem(), 1);
    EXPECT_EQ(p.data->Heart(), 3);
    // One gem is left, too few for another heart, yet the button stays on. It goes grey for a full
    // bar, not for a lack of gems, because pressing it then leads to the shop.
    EXPECT_TRUE(p.enabled(p.panel->gemButton));
    EXPECT_EQ(p.events("energy_panel_purchase"), 1u);
    // Reads the file back from disk, so the purchase must have been saved at once and not just
    // held in memory.
    EXPECT_EQ(game::DataController::ReadSaveFile(p.data->dataPath()).heart, 3);
}

TEST(RefillEnergyPanel, WithoutEnoughGemsOpensTheShopAndSpendsNothing) {
    // Four gems are one short of the price.
    Panel p(2, 4);
    p.open();
    p.panel->ClickBuyGem();
    EXPECT_EQ(p.data->Gem(), 4);
    EXPECT_EQ(p.data->Heart(), 2);
    EXPECT_EQ(p.machines->Sub2().currentName(), "ShopPanel");
    EXPECT_EQ(p.events("energy_panel_purchase"), 0u);
}

TEST(RefillEnergyPanel, TheFifthHeartGreysBothButtonsAndAFullBarTakesNoMoreGems) {
    Panel p(4, 20);
    p.open();
    // Clicks the real button instead of calling ClickBuyGem, so the press effect and its
    // one-second block run as well. The check after 1.5 s depends on that.
    p.button(p.panel->gemButton).click();
    p.h.step();
    EXPECT_EQ(p.data->Heart(), 5);
    EXPECT_EQ(p.data->Gem(), 15);
    EXPECT_FALSE(p.enabled(p.panel->gemButton));
    EXPECT_FALSE(p.enabled(p.panel->adButton));
    EXPECT_EQ(p.panel->countDownText->text(), "Energy is full.");
    auto* effect = p.panel->gemButton->getComponent<game::ButtonEffect>();
    EXPECT_EQ(effect->Material(), "grey");
    // The press effect's one-second block ends without giving the greyed button back.
    p.h.runFor(1.5);
    EXPECT_FALSE(p.enabled(p.panel->gemButton));
    // Goes past the greyed button to show that the method itself refuses at five hearts. Another
    // sale would leave 10 gems.
    p.panel->ClickBuyGem();
    EXPECT_EQ(p.data->Gem(), 15);
}

TEST(RefillEnergyPanel, AWatchedAdGrantsOneHeartAFrameLaterAndCountsTheQuota) {
    Panel p(1, 0);
    p.open();
    p.panel->ClickWatchAd();
    ASSERT_TRUE(p.earned);
    // The closing comes before the reward here, and it must neither grant a heart nor cancel the
    // one that follows.
    p.closed();
    EXPECT_EQ(p.data->Heart(), 1) << "closing alone grants nothing";
    p.adReady = false;  // the next ad is not loaded yet
    p.earned();
    EXPECT_EQ(p.data->Heart(), 1);
    p.h.step();
    EXPECT_EQ(p.data->Heart(), 2);
    EXPECT_FALSE(p.enabled(p.panel->adButton));
    EXPECT_EQ(p.completed, std::vector<std::string>{"heart"});
}

TEST(RefillEnergyPanel, NoAdReadyLeavesTheAdButtonAsItWas) {
    Panel p(1, 0);
    p.adReady = false;
    // Turned off beforehand, so a panel that switched the button on without a ready ad would be
    // caught.
    p.button(p.panel->adButton).setInteractable(false);
    p.open();
    EXPECT_FALSE(p.enabled(p.panel->adButton));
    EXPECT_TRUE(p.enabled(p.panel->gemButton));
}

TEST(RefillEnergyPanel, TheUnlimitedPackBoughtAtTheStoreAddsTwoHoursOnceAndClosesThePanel) {
    Panel p(0, 0);
    // Added before the panel opens, so the purchase below has a store controller to go through.
    p.services->addComponent<game::IAPPackController>();
    p.open();
    int changes = 0;
    struct Counter : game::IMessageHandle {
        int* n;
        explicit Counter(int* n) : n(n) {}
        void Handle(const game::Message&) override { ++*n; }
    } counter(&changes);
    game::BusSubscriptions counterToken;
    counterToken.Add(p.bus(), game::ZubMessageType::OnDataChange, counter);
    p.button(p.panel->unlimitedButton).click();
    p.h.step();
    EXPECT_EQ(p.data->UnlimitedHeartDuration(), 0);  // the store has not answered
    ASSERT_TRUE(p.h.runUntil([&] { return p.data->UnlimitedHeartDuration() > 0; }, 1));
    // Two hours in seconds, 2 * 60 * 60. A purchase handled twice would give 14400.
    EXPECT_EQ(p.data->UnlimitedHeartDuration(), 7200);
    EXPECT_EQ(p.record().packsHaveBuy, std::vector<std::string>{RefillEnergyState::kPackId});
    // Counted after the grant, so messages sent along with it are left out. The waits of 0.7 s and
    // 0.8 s then bracket the delayed one.
    int before = changes;
    p.h.runFor(0.7);
    EXPECT_EQ(changes, before);
    p.h.runFor(0.1);
    EXPECT_EQ(changes, before + 1) << "OnDataChange 0.75 s later";
    EXPECT_EQ(p.machines->Sub().currentName(), "EmptyState");
    // Unsubscribes while the counter and the bus are both still alive.
    counterToken.Clear();
}

}  // namespace
