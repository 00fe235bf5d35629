/*
 * Drives a booted level scene with simulated button presses and a stepped clock to check pausing,
 * giving up and the use of boosters. The main() state machine runs the level and its pause and
 * quit screens, while sub() shows the play panel that leads into a level. Boosters chosen on
 * either the panel or the pause screen land in one list on the LevelDataController singleton, so
 * tests that depend on it assign or clear it before entering the state that reads it. Pausing sets
 * the engine's global time scale to 0, and the change back to play comes only after a short wait,
 * which is why screen changes are awaited with runUntil.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "LevelSceneBoot.h"
#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/level/PauseState.h"
#include "screens/level/PlayPanelState.h"
#include "screens/level/PlayState.h"
#include "simulation/boosts/BoostInGameScript.h"
#include "simulation/boosts/BoostScript.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/stations/MachineBase.h"

namespace {

using game::BoostType;
using game::ZubMessageType;
using screens_test::LevelSceneBoot;
namespace st = game::screens;


// Stock of a booster, with its free first use already spent.
void setStock(game::GameData& record, BoostType type, int quantity) {
    // Only an entry that already exists is changed. A type with no entry in the record stays
    // without one and the call does nothing.
    for (auto& b : record.boosts)
        if (b.id == static_cast<int>(type)) {
            b.quantity = quantity;
            b.firstTime = false;
        }
}

// Reads through the data controller rather than the record that setStock writes, so a test sees
// the quantity the controller reports to its callers.
int stock(LevelSceneBoot& s, BoostType type) { return s.data->GetBoostQuantity(static_cast<int>(type)); }

// Returns a reference to the shared list, so assigning or clearing it changes what the next level
// uses. The list keeps the order of choosing, and the tests compare it in that order.
std::vector<BoostType>& chosen() { return game::LevelDataController::Instance().boosts; }

// Skips toggles whose object is gone and returns the first live one of the type. When none matches
// it throws instead of returning null, so callers can use the result directly and the test fails
// at once.
game::BoostScript& toggle(const std::vector<engine::Weak<game::BoostScript>>& toggles, BoostType type) {
    for (const auto& t : toggles)
        if (t.get() && t.get()->type == type) return *t.get();
    throw std::runtime_error("no toggle");
}

// A toggle without a text component gives an empty string, so the comparison with the expected
// wording fails instead of the test crashing. A missing toggle still throws.
std::string label(const std::vector<engine::Weak<game::BoostScript>>& toggles, BoostType type) {
    auto* text = toggle(toggles, type).label.get();
    return text ? text->text() : "";
}

// The limit of 100 seconds outlasts the waits in the tests that use this level, so the level
// cannot run out of time in the middle of a check.
constexpr const char* kLongLevel =
    R"({"objectiveId":0,"chapter":1,"id":15,"limitTime":100,"objective":1,"customers":[{"appearDelay":1}]})";

// ---- pause and give-up ----

TEST(PauseScreen, StopsGameTimeAndContinueReturnsToTheSameLoop) {
    LevelSceneBoot s(false);
    s.showEveryInterstitial();
    s.setLevel(kLongLevel);
    s.main().switchState(st::PlayState);
    s.h.runFor(5);
    // Kept because continuing enters PlayState a second time. If that entry started the level
    // again, the stamp would be a new one.
    double started = s.controller->startTimeStamp;
    EXPECT_TRUE(s.press(s.main(), st::PlayState, "PauseButton"));
    EXPECT_TRUE(s.inMain(st::PauseState));
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(s.interstitials(), std::vector<std::string>{"interstitial_pause"});
    // Both values are read after the pause has begun and must come through ten more seconds
    // unchanged. RealtimePlayed therefore stops with game time too, whatever its name suggests.
    double remain = s.controller->RemainTime();
    double played = s.controller->RealtimePlayed;
    s.h.runFor(10);
    EXPECT_DOUBLE_EQ(s.controller->RemainTime(), remain);
    EXPECT_DOUBLE_EQ(s.controller->RealtimePlayed, played);

    EXPECT_TRUE(s.press(s.main(), st::PauseState, "ContinueButton"));
    s.press(s.main(), st::PauseState, "QuitButton");  // one answer per pause: ignored
    EXPECT_TRUE(s.inMain(st::PauseState));                         // 250 ms of real time first
    // Game time still stands at 0 here, so the wait before leaving has to run on real time or it
    // would never end. The 0.5 s is only a ceiling for those 250 ms.
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::PlayState); }, 0.5));
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(s.controller->IsLoopRunning());
    EXPECT_DOUBLE_EQ(s.controller->startTimeStamp, started);  // not started a second time
    EXPECT_EQ(s.count(ZubMessageType::OnGameStart), 1u);
    s.h.runFor(2);
    // Only the two seconds after the return may count. If the ten paused seconds had been caught
    // up on resume, the value would lie near remain - 12. The tolerance leaves room for frame
    // steps.
    EXPECT_NEAR(s.controller->RemainTime(), remain - 2, 0.05);
}

// The pause screen's three switches flip the stored settings and show which way each is.
TEST(PauseScreen, TheMusicSfxAndVibrationSwitchesFlipTheSettingsAndTheirPanels) {
    LevelSceneBoot s(false);
    // The lambdas below read the settings back from this same component, so a press is checked
    // against the stored value and not just against the panels.
    auto& audio = s.services->addComponent<game::AudioController>();
    s.setLevel(kLongLevel);
    s.main().switchState(st::PlayState);
    s.h.runFor(1);
    ASSERT_TRUE(s.press(s.main(), st::PlayState, "PauseButton"));
    auto& pause = s.screen<game::PauseState>(s.main(), st::PauseState);
    // Ties a button to the setting it flips and to the two panels that show it. The panels are
    // held by reference to the pause screen's own weak pointers, so the screen must outlive the
    // table.
    struct Switch {
        const char* button;
        std::function<bool()> setting;
        const engine::Weak<engine::GameObject>& on;
        const engine::Weak<engine::GameObject>& off;
    };
    const std::vector<Switch> switches{
        {"MusicButton", [&] { return audio.Music(); }, pause.musicOnPanel, pause.musicOffPanel},
        {"SfxButton", [&] { return audio.SFX(); }, pause.sfxOnPanel, pause.sfxOffPanel},
        {"VibrationButton", [&] { return audio.Vibration(); }, pause.vibrationOnPanel, pause.vibrationOffPanel}};
    for (const auto& sw : switches) {
        SCOPED_TRACE(sw.button);
        // Each switch has to start on, or the checks after the press would prove nothing. After
        // the press exactly the other panel of the pair is active.
        ASSERT_TRUE(sw.setting());
        EXPECT_TRUE(sw.on.get()->activeSelf());
        EXPECT_FALSE(sw.off.get()->activeSelf());
        EXPECT_TRUE(s.press(s.main(), st::PauseState, sw.button));
        EXPECT_FALSE(sw.setting());
        EXPECT_FALSE(sw.on.get()->activeSelf());
        EXPECT_TRUE(sw.off.get()->activeSelf());
    }
    EXPECT_TRUE(s.inMain(st::PauseState));  // switching leaves the pause as it was
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0);
    // Shown again, the panels follow the stored settings.
    EXPECT_TRUE(s.press(s.main(), st::PauseState, "ContinueButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::PlayState); }, 0.5));
    // The loop left music and sound effects off. Turning music on through the controller, with the
    // pause screen closed, means a panel that merely kept its last look would show the wrong side.
    audio.SetMusic(true);
    ASSERT_TRUE(s.press(s.main(), st::PlayState, "PauseButton"));
    EXPECT_TRUE(pause.musicOnPanel.get()->activeSelf());
    EXPECT_TRUE(pause.sfxOffPanel.get()->activeSelf());
}

// Visits the give-up screen twice, once to cancel and once to confirm, to show that only the
// confirm counts as a loss. No OnLoseGame is sent up to that point, and exactly one afterwards.
TEST(PauseScreen, QuitThenCancelThenConfirmGivesTheLevelUp) {
    LevelSceneBoot s(false);
    s.showEveryInterstitial();
    s.setLevel(kLongLevel);
    s.main().switchState(st::PlayState);
    s.h.runFor(3);
    // Taken as a baseline, so the later check holds whatever count the record starts with.
    int lost = s.record().lostCount;
    EXPECT_TRUE(s.press(s.main(), st::PlayState, "PauseButton"));
    EXPECT_TRUE(s.press(s.main(), st::PauseState, "QuitButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::QuitState); }, 0.5));
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0);  // still stopped behind the give-up screen
    EXPECT_TRUE(s.press(s.main(), st::QuitState, "CancelButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::PauseState); }, 0.5));
    // Entering a screen asks for its own placement, and coming back to the pause through Cancel
    // counts as entering it again. That gives three entries for one cancelled give-up.
    EXPECT_EQ(s.interstitials(),
              (std::vector<std::string>{"interstitial_pause", "interstitial_giveup", "interstitial_pause"}));
    EXPECT_TRUE(s.press(s.main(), st::PauseState, "QuitButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::QuitState); }, 0.5));
    EXPECT_EQ(s.count(ZubMessageType::OnLoseGame), 0u);

    EXPECT_TRUE(s.press(s.main(), st::QuitState, "ConfirmButton"));
    // The result of this press is left unchecked because only its effect matters: the message, the
    // lost count and the quit event must each still show a single give-up.
    s.press(s.main(), st::QuitState, "ConfirmButton");  // one give-up
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(s.count(ZubMessageType::OnLoseGame), 1u);
    EXPECT_EQ(s.record().lostCount, lost + 1);
    EXPECT_EQ(platform::Analytics::get().eventsNamed("level_quit").size(), 1u);
    EXPECT_EQ(s.interstitials().back(), "interstitial_giveup");
    s.h.runFor(0.5);
    // No scene controller here: the reload is only logged.
    EXPECT_TRUE(s.h.log().contains("QuitState: no scene to reload for hotel 1"));
}

// Pauses the same level three times, each round building on the last: a choice dropped by Close, a
// choice used by Continue, and that used choice pressed again while locked.
TEST(PauseScreen, BoostersChosenDuringAPauseAreUsedOnContinueAndDroppedOnClose) {
    LevelSceneBoot s(false);
    s.setLevel(kLongLevel);
    // A stock of two makes a wrong second use visible. One use leaves 1, two would leave 0.
    setStock(s.record(), BoostType::MoveSpeed, 2);
    setStock(s.record(), BoostType::WorkSpeed, 2);
    setStock(s.record(), BoostType::GoldEarn, 2);
    chosen() = {BoostType::MoveSpeed};  // chosen before the level
    s.main().switchState(st::PlayState);
    s.h.runFor(1);
    EXPECT_EQ(stock(s, BoostType::MoveSpeed), 1);  // used once at the start

    // One reference serves for the three pauses, since the same PauseState object is shown each
    // time.
    auto& pause = s.screen<game::PauseState>(s.main(), st::PauseState);
    // Close drops what was chosen during the pause; the level's own choice stays.
    EXPECT_TRUE(s.press(s.main(), st::PlayState, "PauseButton"));
    EXPECT_TRUE(toggle(pause.boosts, BoostType::MoveSpeed).isLocked);
    EXPECT_EQ(label(pause.boosts, BoostType::MoveSpeed), "Super Speed: in use");
    // The press itself succeeds, because the button can still be clicked while its toggle is
    // locked. The toggle ignores the click, so the list below still holds MoveSpeed once.
    EXPECT_TRUE(s.press(s.main(), st::PauseState, "MoveSpeedButton"));  // locked: ignored
    EXPECT_TRUE(s.press(s.main(), st::PauseState, "GoldEarnButton"));
    EXPECT_EQ(chosen(), (std::vector<BoostType>{BoostType::MoveSpeed, BoostType::GoldEarn}));
    EXPECT_TRUE(s.press(s.main(), st::PauseState, "CloseButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::PlayState); }, 0.5));
    EXPECT_EQ(chosen(), std::vector<BoostType>{BoostType::MoveSpeed});
    EXPECT_EQ(stock(s, BoostType::GoldEarn), 2);

    // Continue uses what was chosen during the pause, once, and logs it once.
    platform::Analytics::get().clear();
    EXPECT_TRUE(s.press(s.main(), st::PlayState, "PauseButton"));
    EXPECT_TRUE(s.press(s.main(), st::PauseState, "WorkSpeedButton"));
    EXPECT_TRUE(s.press(s.main(), st::PauseState, "ContinueButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::PlayState); }, 0.5));
    EXPECT_EQ(stock(s, BoostType::WorkSpeed), 1);
    // MoveSpeed is still in the chosen list when Continue runs, yet its stock stays at 1. Continue
    // must use only what was added during this pause, not the whole list.
    EXPECT_EQ(stock(s, BoostType::MoveSpeed), 1);
    auto uses = platform::Analytics::get().eventsNamed("booster_use");
    // Stops the test here if no event was logged, since the next line reads the first element.
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_TRUE(uses[0].has("WorkSpeed"));

    // Paused again, it is locked and stays chosen.
    EXPECT_TRUE(s.press(s.main(), st::PlayState, "PauseButton"));
    EXPECT_TRUE(toggle(pause.boosts, BoostType::WorkSpeed).isLocked);
    // Without the lock this press would take WorkSpeed out of the list again, as a second press
    // does on the play panel.
    EXPECT_TRUE(s.press(s.main(), st::PauseState, "WorkSpeedButton"));
    EXPECT_TRUE(s.press(s.main(), st::PauseState, "ContinueButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::PlayState); }, 0.5));
    EXPECT_EQ(chosen(), (std::vector<BoostType>{BoostType::MoveSpeed, BoostType::WorkSpeed}));
    EXPECT_EQ(stock(s, BoostType::WorkSpeed), 1);
    // The count runs from the clear() before the second pause, so it also covers this third one,
    // which must log nothing.
    EXPECT_TRUE(platform::Analytics::get().eventsNamed("booster_use").size() == 1u);
}

// ---- boosters chosen on the play panel ----

TEST(PlayPanelBoosters, ChosenBoostersAreUsedOnceWhenTheLevelStarts) {
    LevelSceneBoot s(false);
    s.setLevel(kLongLevel);
    setStock(s.record(), BoostType::MoveSpeed, 2);
    setStock(s.record(), BoostType::WorkSpeed, 0);
    setStock(s.record(), BoostType::GoldEarn, 3);
    // The list belongs to a singleton, so it is emptied to make sure only the presses below fill
    // it.
    chosen().clear();
    s.sub().switchState(st::PlayPanelState);
    s.h.step();
    auto& panel = s.screen<game::PlayPanelState>(s.sub(), st::PlayPanelState);
    std::vector<BoostType> buyPanels;
    // Replaces the opening of the buy panel on each toggle with a recorder, so the test can see
    // which booster asked for it without a shop being shown.
    for (const auto& t : panel.boosts) t.get()->openBuyPanel = [&](BoostType type) { buyPanels.push_back(type); };

    auto press = [&](const char* button) { return s.press(s.sub(), st::PlayPanelState, button); };
    EXPECT_EQ(label(panel.boosts, BoostType::MoveSpeed), "Super Speed: 2 in stock");
    EXPECT_TRUE(press("MoveSpeedButton"));
    EXPECT_TRUE(press("GoldEarnButton"));
    EXPECT_TRUE(press("GoldEarnButton"));  // unchosen
    EXPECT_TRUE(press("GoldEarnButton"));  // chosen again
    EXPECT_TRUE(press("WorkSpeedButton"));  // no stock: the buy panel, nothing chosen
    // GoldEarn was pressed three times and appears once: chosen, removed, then added again at the
    // end. WorkSpeed never enters the list because it has no stock.
    EXPECT_EQ(chosen(), (std::vector<BoostType>{BoostType::MoveSpeed, BoostType::GoldEarn}));
    EXPECT_EQ(buyPanels, std::vector<BoostType>{BoostType::WorkSpeed});
    EXPECT_EQ(toggle(panel.boosts, BoostType::MoveSpeed).CurrentLook(), game::BoostScript::Look::Chosen);
    EXPECT_EQ(toggle(panel.boosts, BoostType::WorkSpeed).AmountText(), "+");
    EXPECT_EQ(label(panel.boosts, BoostType::MoveSpeed), "Super Speed: chosen");
    EXPECT_EQ(label(panel.boosts, BoostType::WorkSpeed), "Time Machine: none, press to buy");
    EXPECT_EQ(stock(s, BoostType::MoveSpeed), 2);  // choosing uses nothing

    EXPECT_TRUE(s.press(s.sub(), st::PlayPanelState, "PlayButton"));
    // The press goes to the sub machine but the level starts on the main one, so that is the
    // machine to watch. Six seconds is a ceiling, not an expected time.
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::PlayState); }, 6));
    s.h.runFor(1);
    // Each chosen booster loses one: MoveSpeed goes from 2 to 1 and GoldEarn from 3 to 2.
    // WorkSpeed was refused and stays at 0, not below it.
    EXPECT_EQ(stock(s, BoostType::MoveSpeed), 1);
    EXPECT_EQ(stock(s, BoostType::GoldEarn), 2);
    EXPECT_EQ(stock(s, BoostType::WorkSpeed), 0);
    // A pause and its Continue start no second loop and use nothing more.
    EXPECT_TRUE(s.press(s.main(), st::PlayState, "PauseButton"));
    EXPECT_TRUE(s.press(s.main(), st::PauseState, "ContinueButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::PlayState); }, 0.5));
    s.h.runFor(1);
    EXPECT_EQ(stock(s, BoostType::MoveSpeed), 1);
    EXPECT_EQ(stock(s, BoostType::GoldEarn), 2);
}

TEST(PlayPanelBoosters, BoostersPressedOnThePanelActInTheLevelThatFollows) {
    LevelSceneBoot s(false);
    s.setLevel(kLongLevel);
    for (BoostType type : {BoostType::MoveSpeed, BoostType::WorkSpeed, BoostType::GoldEarn}) setStock(s.record(), type, 1);
    chosen().clear();
    s.sub().switchState(st::PlayPanelState);
    s.h.step();
    // The multiplier is read through a static function, so this makes sure that nothing left over
    // is already raising it before the level begins.
    EXPECT_EQ(game::AssistantCharacter::BoostMultiplier(), 1);
    for (const char* button : {"MoveSpeedButton", "WorkSpeedButton", "GoldEarnButton"})
        EXPECT_TRUE(s.press(s.sub(), st::PlayPanelState, button)) << button;
    EXPECT_TRUE(s.press(s.sub(), st::PlayPanelState, "PlayButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::PlayState); }, 6));
    s.h.runFor(1);
    // The three boosters run together here, so the test pins their combined effect and does not
    // tell which booster drives which multiplier.
    EXPECT_EQ(game::AssistantCharacter::BoostMultiplier(), 2);
    EXPECT_FLOAT_EQ(game::MachineBase::TimeMultiplier(), 0.5f);
    EXPECT_EQ(game::MachineBase::CoinMultiplier(), 2);
    for (BoostType type : {BoostType::MoveSpeed, BoostType::WorkSpeed, BoostType::GoldEarn})
        EXPECT_EQ(stock(s, type), 0) << static_cast<int>(type);
}

TEST(PlayPanelBoosters, ALockedBoosterIsNoButtonAndTellsWhereItUnlocks) {
    LevelSceneBoot s(false);
    // The ids are the integer values of BoostType, 1000000 being MoveSpeed. The level is in
    // chapter 1, so an unlock of 2_4 has not been reached and that booster stays locked.
    s.boosts->Parse(R"({"boosts":[{"id":1000000,"unlock":"2_4"},{"id":2000000,"unlock":"1_1"},{"id":3000000,"unlock":"1_1"}]})");
    s.setLevel(kLongLevel);
    chosen().clear();
    s.sub().switchState(st::PlayPanelState);
    s.h.step();
    auto& panel = s.screen<game::PlayPanelState>(s.sub(), st::PlayPanelState);
    // Here the press fails, unlike on a toggle that is locked on the pause screen because it is in
    // use.
    EXPECT_FALSE(s.press(s.sub(), st::PlayPanelState, "MoveSpeedButton"));
    EXPECT_TRUE(chosen().empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the label, which tells the place, is left open.
    EXPECT_EQ(label(panel.boosts, BoostType::MoveSpeed).rfind("Super Speed: locked, ", 0), 0u)
        << label(panel.boosts, BoostType::MoveSpeed);
}

// ---- the in-level booster buttons ----

TEST(InLevelBoosters, CandyRestartsTheWaitingGuestsPatienceAndUsesOneCandy) {
    LevelSceneBoot s;
    s.setLevel(screens_test::OneGuestLevel(6, 0, 100));
    setStock(s.record(), BoostType::Candy, 2);
    s.main().switchState(st::PlayState);
    ASSERT_TRUE(s.h.runUntil([&] { return !s.factory().waitingCustomers.empty(); }, 10));
    auto* guest = s.factory().waitingCustomers.front();
    s.h.runFor(3);
    // Set to false by hand, so that finding it true afterwards can only come from what happens
    // after this point.
    guest->isLike = false;
    // Makes sure some patience has been used up. Otherwise the check for less than 0.1 after the
    // candy would pass without any restart.
    ASSERT_GT(guest->timeEslapse, 0.1f);
    auto& play = s.screen<game::PlayState>(s.main(), st::PlayState);
    ASSERT_TRUE(play.candyIcon.get()->Shown());
    EXPECT_TRUE(s.press(s.main(), st::PlayState, "CandyButton"));
    EXPECT_LT(guest->timeEslapse, 0.1f);
    EXPECT_TRUE(guest->isLike);
    EXPECT_EQ(stock(s, BoostType::Candy), 1);
    EXPECT_EQ(play.candyIcon.get()->CountText(), "1");
}

TEST(InLevelBoosters, WithoutStockTheButtonOpensTheBuyPanelAndStopsTime) {
    LevelSceneBoot s;
    s.setLevel(screens_test::OneGuestLevel(6, 0, 100));
    // With a single hat, the first press uses it up and the second finds none, so one test covers
    // both behaviours of the button.
    setStock(s.record(), BoostType::Magic, 1);
    s.main().switchState(st::PlayState);
    ASSERT_TRUE(s.h.runUntil([&] { return !s.factory().waitingCustomers.empty(); }, 10));
    auto& play = s.screen<game::PlayState>(s.main(), st::PlayState);
    auto* hat = play.hatIcon.get();
    ASSERT_TRUE(hat->Shown());
    std::vector<BoostType> opened;
    std::function<void()> closePanel;
    // Stands in for the real buy panel and keeps the callback the button hands over. Calling it
    // later plays the player closing the panel, which is what sets time running again.
    hat->openBuyPanel = [&](BoostType type, std::function<void()> onClose) {
        opened.push_back(type);
        closePanel = std::move(onClose);
    };
    EXPECT_TRUE(s.press(s.main(), st::PlayState, "HatButton"));
    EXPECT_EQ(stock(s, BoostType::Magic), 0);
    EXPECT_EQ(hat->CountText(), "+");
    EXPECT_FLOAT_EQ(hat->CountSize(), 2 * hat->size);
    // Using the last hat changes the count to a plus sign but must neither open the panel nor stop
    // time. Only a press that finds the stock empty does that.
    EXPECT_TRUE(opened.empty());
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);

    auto* guest = s.factory().waitingCustomers.front();
    float waited = guest->timeEslapse;
    EXPECT_TRUE(s.press(s.main(), st::PlayState, "HatButton"));
    EXPECT_EQ(opened, std::vector<BoostType>{BoostType::Magic});
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(stock(s, BoostType::Magic), 0);
    s.h.runFor(2);
    EXPECT_FLOAT_EQ(guest->timeEslapse, waited);  // the level stands still behind the panel
    // An empty std::function throws when called, so the test ends here if the button passed no
    // callback.
    ASSERT_TRUE(closePanel);
    closePanel();
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
}

TEST(InLevelBoosters, LockedBoostersShowNoButtons) {
    LevelSceneBoot s;
    s.boosts->Parse(R"({"boosts":[{"id":4000000,"unlock":"2_1"},{"id":5000000,"unlock":"1_1"}]})");
    s.setLevel(screens_test::OneGuestLevel(6, 0, 100));
    // Plenty of stock shows that the unlock alone decides whether the button appears. Id 4000000
    // is Magic, still locked, and 5000000 is Candy, already open.
    setStock(s.record(), BoostType::Magic, 3);
    s.main().switchState(st::PlayState);
    s.h.step();
    auto& play = s.screen<game::PlayState>(s.main(), st::PlayState);
    EXPECT_FALSE(play.hatIcon.get()->Shown());
    EXPECT_TRUE(play.candyIcon.get()->Shown());
    // Calls the handler directly, past the hidden button, to show that the handler refuses a
    // locked booster by itself.
    play.hatIcon.get()->OnClick();
    EXPECT_EQ(stock(s, BoostType::Magic), 3);
}

}  // namespace
