/*
 * Checks the small dialogs and interface helpers one at a time: what they show, when they accept a
 * click and when they go. Dialogs that touch the currency bar, the balances or the shop run on the
 * Screens fixture, the rest on a bare engine. Closing is watched through a weak handle to the
 * object, because the component may not be used once its object is destroyed. Several tests stop
 * the game's time scale to prove that a dialog still closes on real time.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ButtonEffect.h"
#include "screens/CanvasDynamicAdjust.h"
#include "screens/panels/ConfirmPanelController.h"
#include "screens/panels/CurrencyState.h"
#include "screens/GameBoot.h"
#include "screens/panels/MessagePopup.h"
#include "screens/shop/NoCoinPanel.h"
#include "screens/ScreenMachines.h"
#include "screens/panels/SimplePanel.h"
#include "screens/settings/VersionText.h"

namespace {

using screens_test::GameBoot;

// The base is constructed first, so h is ready when these initialisers use it. The bar and the
// machines must exist before a panel that uses them is added.
struct Screens : GameBoot {
    game::ScreenMachines* machines = &game::ScreenMachines::Build(h.engine().createObject("Canvas"));
    game::CurrencyState* bar = &game::CurrencyState::Build(h.engine().createObject("CurrencyBar"));
};

TEST(SimplePanel, EmptiesTheBarShowsItsTextAndIgnoresAnEarlyClose) {
    Screens s;
    // Gives the bar something to show, so that emptying and restoring it can be seen.
    s.bar->ChangeState("CoinGemEnergyState", false);
    auto& o = s.h.engine().createObject("Info");
    auto& panel = o.addComponent<game::SimplePanel>();
    panel.description = o.createChild("Description").addComponent<engine::ui::Text>();
    // Set after the component was added and still shown, so the panel reads it when frames run.
    panel.descriptionText = "Saved!";
    engine::Weak<engine::GameObject> object(o);
    s.h.runFor(0.3);
    EXPECT_EQ(panel.description->text(), "Saved!");
    EXPECT_EQ(s.bar->ActiveStates(), "Empty");
    panel.OnClickClose();
    s.h.runFor(0.4);
    EXPECT_TRUE(object) << "a close within 1 s is ignored";
    s.h.runFor(0.4);
    // 0.3 + 0.4 + 0.4 = 1.1 s have passed, beyond the 1 s in which a close is ignored.
    panel.OnClickClose();
    // The bar is back at once, while the object itself still needs a moment to go.
    EXPECT_EQ(s.bar->ActiveStates(), "GemCoinEnergy");
    s.h.runFor(0.3);
    EXPECT_FALSE(object);
}

TEST(SimplePanel, CanBeClosedWhileTheGameIsPaused) {
    Screens s;
    // Scaled time stands still now, so both the 1 s guard and the delay before removal must count
    // real time.
    s.h.engine().setTimeScale(0);
    auto& o = s.h.engine().createObject("Info");
    auto& panel = o.addComponent<game::SimplePanel>();
    engine::Weak<engine::GameObject> object(o);
    s.h.runFor(1.1);
    panel.OnClickClose();
    s.h.runFor(0.3);
    EXPECT_FALSE(object);
}

// The toast lives about 1.25 s: it is there after 1.2 s and gone after 1.3 s, with the time scale
// at zero throughout.
TEST(MessagePopup, GoesAfter125SecondsOfRealTimeEvenWhilePaused) {
    testing_support::EngineHarness h;
    // Spawn finds its object by this name, so the prefab must be registered first.
    h.engine().registerPrefab("Toast", [](engine::GameObject& o) {
        o.addComponent<engine::ui::Text>();
        o.addComponent<game::MessagePopup>();
    });
    h.engine().setTimeScale(0);
    auto* popup = game::MessagePopup::Spawn("Toast", {1, 2, 0}, "Reach 50 coins");
    ASSERT_NE(popup, nullptr);
    engine::Weak<engine::GameObject> object(popup->gameObject());
    EXPECT_EQ(popup->gameObject().getComponent<engine::ui::Text>()->text(), "Reach 50 coins");
    EXPECT_EQ(popup->gameObject().position(), (engine::Vec3{1, 2, 0}));
    h.runFor(1.2);
    EXPECT_TRUE(object);
    h.runFor(0.1);
    EXPECT_FALSE(object);
}

TEST(MessagePopup, ATapWithinPointFourSecondsIsIgnored) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Toast");
    auto& popup = o.addComponent<game::MessagePopup>();
    engine::Weak<engine::GameObject> object(o);
    h.runFor(0.3);
    popup.PointerDown();
    // Removal needs a frame to show; without this step the next check would pass even if the tap
    // had counted.
    h.step();
    EXPECT_TRUE(object);
    // 0.5 s have passed, so the next tap is past the 0.4 s guard.
    h.runFor(0.2);
    popup.PointerDown();
    h.step();
    EXPECT_FALSE(object);
}

struct NoCoinCase {
    const char* name;
    // lack is the number of missing coins, bought with gems; gemCost is a further price in gems on
    // top of that.
    int coins, gems, lack, gemCost;
    // Shows the gems for the missing coins alone, without gemCost.
    const char* gemLabel;
    bool pays;
};

void PrintTo(const NoCoinCase& c, std::ostream* os) { *os << c.name; }

class NoCoinPanelCases : public ::testing::TestWithParam<NoCoinCase> {};

// Presses the button twice in each case. Either the purchase callback runs once and both prices
// are paid, or the no-gem callback runs once, nothing is spent and the shop opens.
TEST_P(NoCoinPanelCases, PaysTheMissingCoinsInGemsOrOpensTheShop) {
    const auto& c = GetParam();
    Screens s;
    s.data->SetCoin(c.coins);
    s.data->SetGem(c.gems);
    auto& o = s.h.engine().createObject("NoCoin");
    auto& panel = o.addComponent<game::NoCoinPanel>();
    panel.gemText = o.createChild("Gems").addComponent<engine::ui::Text>();
    panel.coinRealText = o.createChild("Coins").addComponent<engine::ui::Text>();
    auto& pay = o.createChild("Pay").addComponent<engine::ui::Button>();
    panel.buttonAction = pay;
    int bought = 0, noGem = 0;
    panel.SetPopup([&] { ++bought; }, c.lack, "upgrade_cost", [&] { ++noGem; }, "Upgrade", c.gemCost);
    EXPECT_EQ(panel.gemText->text(), c.gemLabel);
    EXPECT_EQ(panel.coinRealText->text(), std::to_string(c.coins));
    pay.click();
    s.h.step();
    pay.click();  // a second press pays nothing more
    s.h.runFor(0.3);
    if (c.pays) {
        EXPECT_EQ(bought, 1);
        // The coins held go into the purchase as well; gems cover just the missing part.
        EXPECT_EQ(s.data->Coin(), 0);
        EXPECT_EQ(s.data->Gem(), c.gems - game::NoCoinPanel::GemPriceOf(c.lack) - c.gemCost);
        EXPECT_EQ(s.machines->Sub2().currentName(), "EmptyState");
    } else {
        EXPECT_EQ(bought, 0);
        EXPECT_EQ(noGem, 1);
        EXPECT_EQ(s.data->Coin(), c.coins);
        EXPECT_EQ(s.data->Gem(), c.gems);
        EXPECT_EQ(s.machines->Sub2().currentName(), "ShopPanel");
    }
    // The panel hides itself on both paths.
    EXPECT_FALSE(o.activeSelf());
}

// Each started hundred of missing coins costs one gem: 250 gives 3, 100 gives 1, 101 gives 2. With
// a gemCost of 5 the first two cases need 3 + 5 = 8 gems, so 8 pays and 7 does not.
INSTANTIATE_TEST_SUITE_P(Table, NoCoinPanelCases,
                         ::testing::Values(NoCoinCase{"JustEnoughGems", 150, 8, 250, 5, "3", true},
                                           NoCoinCase{"OneGemShort", 150, 7, 250, 5, "3", false},
                                           NoCoinCase{"HundredCoinsForOneGem", 10, 1, 100, 0, "1", true},
                                           NoCoinCase{"HundredAndOneCoinsCostTwoGems", 10, 1, 101, 0, "2", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfirmPanel, AnswersOnceAndGoes) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Confirm");
    auto& panel = o.addComponent<game::ConfirmPanelController>();
    int yes = 0, no = 0;
    panel.onConfirm.push_back([&] { ++yes; });
    // Two listeners on one answer: both must run, so a single confirm gives 2 and a repeated one
    // would give 4.
    panel.onConfirm.push_back([&] { ++yes; });
    panel.onCancel.push_back([&] { ++no; });
    engine::Weak<engine::GameObject> object(o);
    panel.OnClickConfirm();
    panel.OnClickConfirm();
    panel.OnClickCancel();
    EXPECT_EQ(yes, 2);
    EXPECT_EQ(no, 0);
    // Stopped after the answer, so the removal has to run on real time.
    h.engine().setTimeScale(0);
    h.runFor(0.3);
    EXPECT_FALSE(object);
}

TEST(CanvasDynamicAdjust, MatchesByAspect) {
    EXPECT_FLOAT_EQ(game::CanvasDynamicAdjust::MatchFor(4, 3), 0);
    // The values fit a straight line from 0 at 4:3 (12:9) to 1 at 19:9: (16 - 12) / (19 - 12) =
    // 4/7, about 0.5714.
    EXPECT_NEAR(game::CanvasDynamicAdjust::MatchFor(16, 9), 0.5714, 1e-3);
    EXPECT_FLOAT_EQ(game::CanvasDynamicAdjust::MatchFor(19.5, 9), 1);
    // Narrower than 4:3 would fall below zero on that line, so the result is held at 0.
    EXPECT_FLOAT_EQ(game::CanvasDynamicAdjust::MatchFor(1, 1), 0);
}

TEST(ButtonEffect, TakesAtMostOneClickASecond) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Btn");
    auto& button = o.addComponent<engine::ui::Button>();
    o.addComponent<engine::ui::Image>();
    // The first name is the material at rest, the second the one while pressed.
    auto& effect = o.addComponent<game::ButtonEffect>(std::vector<std::string>{"normal", "pressed"});
    h.step();
    effect.PointerDown();
    EXPECT_EQ(o.transform().localScale, (engine::Vec3{0.9f, 0.9f, 1}));
    EXPECT_EQ(effect.Material(), "pressed");
    effect.PointerUp();
    EXPECT_EQ(effect.Material(), "normal");
    button.click();
    h.step();
    h.runFor(0.5);
    // Half a second after the first click, so this one is dropped and the count stays at 1.
    button.click();
    h.step();
    EXPECT_EQ(button.clickCount(), 1u);
    // 0.5 + 0.6 = 1.1 s since the counted click, so the button takes clicks again.
    h.runFor(0.6);
    EXPECT_TRUE(button.interactable());
    button.click();
    h.step();
    EXPECT_EQ(button.clickCount(), 2u);
}

TEST(ButtonEffect, AWrongSetUpIsReportedWithTheObjectsName) {
    testing_support::EngineHarness h;
    auto& noImage = h.engine().createObject("Plain");
    noImage.addComponent<engine::ui::Button>();
    // The check runs as the component is added, which is why the log is read without a step.
    noImage.addComponent<game::ButtonEffect>(std::vector<std::string>{"a", "b"});
    EXPECT_TRUE(h.log().contains("THIS SCRIPT MUST BE ADD TO A GAMEOBJECT THAT HAVE IMAGE COMPONENT"));
    EXPECT_TRUE(h.log().contains("Exception occurs in: Plain"));
    auto& noButton = h.engine().createObject("Lonely");
    noButton.addComponent<engine::ui::Image>();
    noButton.addComponent<game::ButtonEffect>(std::vector<std::string>{"a", "b"});
    EXPECT_TRUE(h.log().contains("THIS SCRIPT MUST BE ADD TO A BUTTON OR A CHILD OF A BUTTON."));
    auto& oneMaterial = h.engine().createObject("Short");
    oneMaterial.addComponent<engine::ui::Button>();
    oneMaterial.addComponent<engine::ui::Image>();
    oneMaterial.addComponent<game::ButtonEffect>(std::vector<std::string>{"a"});
    EXPECT_TRUE(h.log().contains("MUST FILL effects WITH AT LEAST 2 MATERIAL"));
}

TEST(VersionText, ShowsTheBuildVersion) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Version");
    auto& label = o.addComponent<engine::ui::Text>();
    o.addComponent<game::VersionText>();
    h.step();
    // rfind with position 0 tests the start of the text only. The size check then asks for
    // something after the four characters of the prefix, without fixing a version.
    EXPECT_EQ(label.text().rfind("Ver ", 0), 0u);
    EXPECT_GT(label.text().size(), 4u);
}

}  // namespace
