/*
 * Checks what the lobby does by itself when it shows: after a win or a loss it runs a series of
 * steps, and some of the screens they ask for wait in the popup queue. PopupBoot adds levels 11 to
 * 30, those screens and hooks that log their names, so a test can compare the log with the
 * expected order. win() and lose() first prepare the level controller and then show the lobby,
 * which starts the steps; time has to run before the results are checked. The later tests use the
 * same setup for the feature gates and the lock panel's text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LobbyBoot.h"
#include "data/tables/BoostDataController.h"
#include "data/tables/GiftBoxData.h"
#include "data/Utils.h"
#include "data/tables/VipMemberData.h"
#include "engine/storage/Prefs.h"
#include "platform/firebase/Analytics.h"
#include "screens/daily/DailyMissionState.h"
#include "screens/lobby/FeatureType.h"
#include "screens/lobby/LockFeaturePanel.h"
#include "screens/lobby/LobbyPopupSequence.h"
#include "screens/lobby/NewHotelState.h"
#include "screens/lobby/PanelFullGiftBox.h"
#include "screens/lobby/QueuePopup.h"
#include "screens/lobby/QueuePopupController.h"
#include "screens/panels/RewardPanel.h"
#include "screens/lobby/UnlockFeaturePanel.h"

namespace {

using game::LevelDataController;
namespace screens = game::screens;

// LobbyBoot makes ten levels, and the highest gate checked below needs 26 passed ones, so the
// longer hotel leaves room to cross each gate within hotel 1.
constexpr int kLevels = 30;

// The lobby of a thirty-level hotel 1 (hotel 2 has none) with its popup screens, the popup
// queue and hooks that write down what the sequence asks of the live features.
struct PopupBoot : screens_test::LobbyBoot {
    // Names of the hooks in the order they ran. The log grows across lobby entries until a test
    // clears it.
    std::vector<std::string> calls;
    // The hooks read these at call time, so a test may change them between two entries.
    bool flash = false, weekend = false;

    // The base constructor has already loaded the plain hotel and shown the lobby, so this one
    // reloads the hotel text and adds to what exists. The default requirement equals the level
    // count, so tests that win fewer levels do not reach the end of the hotel.
    explicit PopupBoot(int requirement = kLevels) {
        std::string hotel = screens_test::kPricedHotel;
        // Seven is the length of the matched "id":1, text. The first match is the hotel's own id
        // at the start of the text, which becomes "id":1,"requirement":30, with the default
        // argument.
        hotel.replace(hotel.find("\"id\":1,"), 7, "\"id\":1,\"requirement\":" + std::to_string(requirement) + ",");
        game::HotelDataController::Instance().LoadHotelTexts({{"hotel_1", hotel}});
        auto& levels = LevelDataController::Instance();
        // Starts at 11 because the base fixture has stored levels 1 to 10 under the same kind of
        // key.
        for (int id = 11; id <= kLevels; ++id)
            levels.levelDatas[game::LevelData::Key(1, id)] = game::LevelData::Parse(
                R"({"objectiveId":1,"chapter":1,"id":)" + std::to_string(id) +
                R"(,"limitTime":300,"objective":1,"maxQueueCount":4,"customers":[],"orders":[]})");
        levels.maxLevels = {kLevels};
        levels.InitCurrentLevel();
        h.engine().createObject("QueuePopupController").addComponent<game::QueuePopupController>();
        game::NewHotelState::Build(game::ScreenMachines::State(machines->Sub(), screens::NewHotelState));
        game::ComingSoonState::Build(game::ScreenMachines::State(machines->Sub(), screens::ComingSoonState));
        game::PanelFullGiftBox::Build(game::ScreenMachines::State(machines->Sub(), screens::FullGiftBoxState));
        auto& lock = game::LockFeaturePanel::Build(game::ScreenMachines::State(machines->Sub(), screens::LockFeatureState));
        // Capturing the reference binds to the panel itself and not to the local name, so the hook
        // still works after the constructor has returned.
        lobby->initLockPanel = [&lock](game::FeatureType t) { lock.Init(t); };
        auto& hooks = lobby->popupHooks;
        // Makes a hook that appends its own name to the log. It keeps the pointer to a string
        // literal, which lives as long as the program, and this fixture's address, so the fixture
        // must stay where it was built.
        auto note = [this](const char* what) { return [this, what] { calls.emplace_back(what); }; };
        // Answers yes on each entry, which is why "daily" heads the expected lists below.
        hooks.shouldOpenDailyReward = [] { return true; };
        hooks.spawnDailyReward = note("daily");
        hooks.spawnRatePanel = note("rate");
        hooks.flashUnlocked = [this] { return flash; };
        hooks.flashSilentSpawn = note("flash");
        hooks.weekendUnlocked = [this] { return weekend; };
        hooks.weekendSilentSpawn = note("weekend");
        hooks.progressSilentSpawn = note("progress");
        hooks.initEvents = note("init events");
        hooks.silentSpawnEvents = note("event notices");
        // Acts as a screen that opens and is over at once: it notes the call and destroys the
        // holder object it was handed.
        hooks.openSubscribe = [this](engine::GameObject& holder) {
            calls.emplace_back("subscribe");
            h.engine().destroy(holder);
        };
        // The base constructor has already shown the lobby once. Its steps get time to finish and
        // their log entries are dropped, so a test sees just the calls of its own entries.
        h.runFor(1.5);
        calls.clear();
    }

    // The level is won as the game loop and the win screen leave it, and the lobby shows again.
    void win(int id) {
        // Passes all levels up to id, then points both the current and the latest passed level at
        // id with a positive coin total. The lobby must be shown last, since its steps read these
        // values. Moving on to level id + 1 is left to the lobby.
        auto& levels = LevelDataController::Instance();
        for (int n = 1; n <= id; ++n) data->CompleteLevel(1, n);
        levels.currentLevel = levels.GetLevelData(1, id);
        levels.latestPassLevel = levels.currentLevel;
        levels.totalCoinGain = 40;
        enterLobby();
    }
    // Passes the levels below id and leaves id as the current one. The coin total is negative and
    // latestPassLevel is not set, which is how a loss differs from win().
    void lose(int id) {
        auto& levels = LevelDataController::Instance();
        for (int n = 1; n < id; ++n) data->CompleteLevel(1, n);
        levels.currentLevel = levels.GetLevelData(1, id);
        levels.totalCoinGain = -9;
        enterLobby();
    }
    // Needs a current level: the pointer is not checked.
    int currentId() const { return LevelDataController::Instance().currentLevel->id; }
    size_t unlockNotices() { return h.engine().findObjectsOfType<game::UnlockFeaturePanel>().size(); }
    std::string levelLabel() { return lobby->levelText.get()->text(); }
};

// One lobby entry after level 10, with the hook names expected in order.
struct EntryCase {
    const char* name;
    bool won;
    std::vector<std::string> calls;
    int hearts;  // with 3 before
};
// GoogleTest prints a parameter through this function, so a failure shows the case's name instead
// of the raw bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class LobbyEntry : public testing::TestWithParam<EntryCase> {};

// A win on level 10 gives the heart back, 3 to 4, and moves on to level 11. A loss keeps both the
// 3 hearts and level 10. In either case no latest passed level is left for the next entry.
TEST_P(LobbyEntry, RunsTheStepsOfItsKindInOrder) {
    const auto& c = GetParam();
    PopupBoot s;
    // Set after the constructor, whose own lobby entry is over by then, so a change in the count
    // comes from the entry under test.
    s.record().heart = 3;
    if (c.won) s.win(10);
    else s.lose(10);
    EXPECT_EQ(s.calls, c.calls);
    EXPECT_EQ(s.record().heart, c.hearts);
    EXPECT_EQ(s.currentId(), c.won ? 11 : 10);
    EXPECT_EQ(LevelDataController::Instance().latestPassLevel, nullptr);
}

// The two lists differ by "rate", which belongs to a win. "progress" appears in both because flash
// and weekend are off by default.
INSTANTIATE_TEST_SUITE_P(
    AfterALevel, LobbyEntry,
    testing::Values(EntryCase{"AfterAWin", true, {"daily", "rate", "progress", "init events", "event notices"}, 4},
                    EntryCase{"AfterALoss", false, {"daily", "progress", "init events", "event notices"}, 3}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(LobbyPopups, TheTenthWinOfHotelOneCompletesTheTutorialAndBumpsTheLabel) {
    PopupBoot s;
    // The analytics object is shared by the whole process, so events from the fixture's start or
    // from earlier tests would otherwise be counted.
    platform::Analytics::get().clear();
    s.record().heart = 4;
    s.win(10);
    EXPECT_EQ(platform::Analytics::get().eventsNamed("tutorial_complete").size(), 1u);
    EXPECT_EQ(s.record().heart, 5);
    EXPECT_EQ(s.currentId(), 11);
    EXPECT_EQ(s.levelLabel(), "Level 11");
    // win(11) completes levels 1 to 10 again on its way, so the count staying at 1 also shows that
    // repeating level 10 sends no second event.
    s.win(11);
    EXPECT_EQ(platform::Analytics::get().eventsNamed("tutorial_complete").size(), 1u);
    EXPECT_EQ(s.record().heart, 5) << "a refund never goes above five";
}

// The first entry clears latestPassLevel but leaves the coin total at 40. A positive total alone
// must therefore not count as a new win, or the heart, the rating panel and the level step would
// come again.
TEST(LobbyPopups, AfterWinStepsDoNotRepeatOnAnotherEntry) {
    PopupBoot s;
    s.win(10);
    EXPECT_EQ(std::count(s.calls.begin(), s.calls.end(), "rate"), 1);
    const int hearts = s.record().heart;
    s.calls.clear();
    s.enterLobby();  // back from another screen: the last level's coins are still above 0
    EXPECT_EQ(std::count(s.calls.begin(), s.calls.end(), "rate"), 0);
    EXPECT_EQ(s.record().heart, hearts);
    EXPECT_EQ(s.currentId(), 11);
}

// The log is not cleared between the two entries. With both flags on the first entry logs "flash"
// alone; with flash off the second logs "weekend" alone. One of each and no "progress" shows that
// an entry stops at the first offer that applies.
TEST(LobbyPopups, OffersOpenFlashElseWeekendElseTheProgressOffers) {
    PopupBoot s;
    s.flash = s.weekend = true;
    s.enterLobby();
    s.flash = false;
    s.enterLobby();
    const auto offers = std::vector<std::string>(s.calls.begin(), s.calls.end());
    EXPECT_EQ(std::count(offers.begin(), offers.end(), "flash"), 1);
    EXPECT_EQ(std::count(offers.begin(), offers.end(), "weekend"), 1);
    EXPECT_EQ(std::count(offers.begin(), offers.end(), "progress"), 0);
}

TEST(LobbyPopups, AnEmptyHookSkipsItsStep) {
    PopupBoot s;
    // Assigning an empty set of hooks removes those of the fixture. Moving to level 11 needs no
    // hook, so it must still happen.
    s.lobby->popupHooks = {};
    s.win(10);
    EXPECT_EQ(s.currentId(), 11);
    EXPECT_TRUE(s.calls.empty());
}

TEST(LobbyPopups, ABadBoosterTextSkipsItsStepAndTheLaterStepsRun) {
    PopupBoot s;
    auto& boosts = s.h.engine().createObject("Boosts").addComponent<game::BoostDataController>();
    // The second booster is valid and would be due at level 11. The unreadable text before it
    // makes the whole step stop, so no notice appears for either of them, while the steps after it
    // still run.
    boosts.Parse(R"({"boosts":[{"id":1000000,"unlock":"one_eleven","name":"Speed"},{"id":2000000,"unlock":"1_11","name":"Work"}]})");
    s.win(10);
    EXPECT_EQ(s.unlockNotices(), 0u);
    EXPECT_TRUE(s.h.log().contains("LobbyState: popup step 6 skipped"));
    EXPECT_EQ(s.calls.back(), "event notices");
}

TEST(LobbyPopups, AGiftBoxTableThatCouldNotBeReadSkipsItsStepAndTheLaterStepsRun) {
    PopupBoot s;
    auto& gifts = s.h.engine().createObject("Gifts").addComponent<game::GiftBoxData>();
    // Leaves the component in place without its table, as after a failed read. The gift step is
    // logged as skipped, and the level still moves from 5 to 6.
    gifts.giftBoxDatas.reset();
    s.win(5);
    EXPECT_TRUE(s.h.log().contains("LobbyState: popup step 1 skipped"));
    EXPECT_EQ(s.currentId(), 6);
    EXPECT_EQ(s.calls.back(), "event notices");
}

// Both boosters unlock at hotel 1, level 11, which becomes current after the tenth win. One panel
// must appear, and it must hold the sprite of the first booster alone.
TEST(LobbyPopups, OnlyTheFirstBoosterOfALevelIsAnnounced) {
    PopupBoot s;
    auto& boosts = s.h.engine().createObject("Boosts").addComponent<game::BoostDataController>();
    boosts.Parse(R"({"boosts":[{"id":1000000,"unlock":"1_11","name":"Speed"},{"id":2000000,"unlock":"1_11","name":"Work"}]})");
    s.win(10);
    auto panels = s.h.engine().findObjectsOfType<game::UnlockFeaturePanel>();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->itemSprites, std::vector<std::string>{game::Utils::GetSpriteItem(1000000)});
}

TEST(LobbyPopups, ThreeItemsUseTheThirdLayoutAndContinueClosesAfterOneAndAHalfSeconds) {
    PopupBoot s;
    auto& hotels = game::HotelDataController::Instance();
    // Changes the loaded item table in place, after the fixture has filled it, so that all three
    // items fall due when win(11) makes level 12 current.
    for (int id : {10101, 10201, 11201}) hotels.GetItemDataById(id)->unlock = 12;
    s.win(11);
    auto panels = s.h.engine().findObjectsOfType<game::UnlockFeaturePanel>();
    ASSERT_EQ(panels.size(), 1u);
    auto& panel = *panels[0];
    auto* positions = panel.itemPositions.get();
    ASSERT_NE(positions, nullptr);
    // Child i is the layout for i + 1 items, so three items switch on index 2 and the others must
    // be off.
    for (size_t i = 0; i < positions->childCount(); ++i) EXPECT_EQ(positions->child(i).activeSelf(), i == 2) << i;
    EXPECT_EQ(panel.itemSprites, (std::vector<std::string>{"10101_1", "10201_1", "11201_1"}));
    // The panel object is destroyed when it closes, so the reference above may not be used after
    // that. The weak handle can still be asked whether the object exists.
    engine::Weak<engine::GameObject> object(panel.gameObject());
    ASSERT_TRUE(s.press(panel.gameObject(), "ContinueButton"));
    s.press(panel.gameObject(), "ContinueButton");  // a second tap changes nothing
    // Each press also steps a frame. The first check therefore comes a little after 1.45 s, still
    // short of the 1.5 s, and the second at about 1.75 s.
    s.h.runFor(1.45);
    EXPECT_TRUE(object.exists());
    s.h.runFor(0.3);
    EXPECT_FALSE(object.exists());
}

// The box is marked claimed as soon as it shows, while its 7 gems are still a pending grant.
// Leaving then must neither lose the gems nor pay them twice: the next entry pays them, and the
// one after adds nothing.
TEST(LobbyPopups, TheGiftBoxIsGrantedOnceAcrossALeaveBeforeItsClaim) {
    PopupBoot s;
    auto& gifts = s.h.engine().createObject("Gifts").addComponent<game::GiftBoxData>();
    gifts.giftBoxDatas = game::GiftBoxDatas::Parse(
        R"({"arrGiftBoxHotel":[{"idHotel":1,"arrGiftBoxModel":[{"levelBonus":5,"arrGiftBoxBonus":[{"idBonus":1,"amount":7}]}]}]})");
    // Read before the win, so that the later totals can be compared as gems + 7.
    const int gems = s.data->Gem();
    s.win(5);
    s.h.runFor(0.5);
    ASSERT_EQ(s.sub(), screens::FullGiftBoxState);
    EXPECT_TRUE(gifts.isClaim(1, 5));
    EXPECT_EQ(game::RewardPanel::PendingGrants(), 1u);
    // The game leaves the lobby before the reward is claimed.
    s.machines->Sub().switchState(size_t{0});
    s.enterLobby();
    EXPECT_EQ(s.data->Gem(), gems + 7);
    EXPECT_EQ(game::RewardPanel::PendingGrants(), 0u);
    s.h.runFor(1.0);
    EXPECT_NE(s.sub(), screens::FullGiftBoxState) << "a claimed box is not offered again";
    s.enterLobby();
    EXPECT_EQ(s.data->Gem(), gems + 7);
}

// The counterpart of the test above: a box that is still waiting in the queue has not been shown,
// so it must stay unclaimed and come back on a later entry.
TEST(LobbyPopups, AGiftBoxNotShownBeforeTheLobbyHidesIsOfferedAgain) {
    PopupBoot s;
    auto& gifts = s.h.engine().createObject("Gifts").addComponent<game::GiftBoxData>();
    gifts.giftBoxDatas = game::GiftBoxDatas::Parse(
        R"({"arrGiftBoxHotel":[{"idHotel":1,"arrGiftBoxModel":[{"levelBonus":5,"arrGiftBoxBonus":[{"idBonus":1,"amount":7}]}]}]})");
    for (int n = 1; n <= 5; ++n) s.data->CompleteLevel(1, n);
    // enterLobby() is not used because the popup in front has to be created while the lobby is
    // hidden. It then stands in the queue before the lobby adds its box.
    s.lobbyObject().setActive(false);
    s.h.step();
    auto& ahead = s.h.engine().createObject("Ahead");  // a popup in front keeps the box waiting
    ahead.addComponent<game::QueuePopup>();
    s.lobbyObject().setActive(true);
    s.h.runFor(1.3);
    // The popup in front and the gift box waiting behind it.
    EXPECT_EQ(game::QueuePopupController::Instance().Count(), 2u);
    s.bus().SendMessage(game::Message(game::ZubMessageType::OnChangeScene));  // the game leaves the hotel
    s.h.runFor(1.0);
    EXPECT_FALSE(gifts.isClaim(1, 5));
    EXPECT_NE(s.sub(), screens::FullGiftBoxState);
    s.enterLobby();
    s.h.runFor(0.5);
    // Nothing here closes the popup in front, so the box showing now means that the scene change
    // has also taken that popup out of its way.
    EXPECT_EQ(s.sub(), screens::FullGiftBoxState);
    EXPECT_TRUE(gifts.isClaim(1, 5));
}

TEST(LobbyPopups, TheLastHotelsRequirementShowsComingSoonAndTheQueueMovesOn) {
    // Ten levels are required here, so the tenth win fulfils hotel 1. There is no hotel 2 to open,
    // so the coming soon screen shows, and its button must also free the place in the queue.
    PopupBoot s(10);
    s.win(10);
    EXPECT_EQ(s.sub(), screens::ComingSoonState);
    auto& soon = game::ScreenMachines::State(s.machines->Sub(), screens::ComingSoonState);
    s.press(soon, "OkButton");
    s.h.runFor(0.5);
    EXPECT_EQ(s.sub(), screens::EmptyState);
    EXPECT_EQ(game::QueuePopupController::Instance().Count(), 0u);
}

TEST(LobbyPopups, TheVipSaleIsQueuedAtMostOnceInSixHours) {
    PopupBoot s;
    s.h.engine().createObject("Vip").addComponent<game::VipMemberData>();
    int queued = 0;
    // Counts the call and destroys the holder at once, so that no sale stays open between entries.
    // It captures locals by reference, so it is good for this test body alone.
    s.lobby->popupHooks.openVipSale = [&](engine::GameObject& holder) {
        ++queued;
        s.h.engine().destroy(holder);
    };
    // The passes are recorded for hotel 2, which has no level data here, so hotel 1 has none of
    // its own.
    for (int n = 1; n <= 15; ++n) s.data->CompleteLevel(2, n);
    s.enterLobby();
    s.h.runFor(1.0);
    EXPECT_EQ(queued, 1);
    // Six hours are 21600 s. After 21000 s the sale must stay away; another 1000 s makes 22000 s,
    // and it may come again.
    s.h.advanceWallClock(21000);
    s.enterLobby();
    s.h.runFor(1.0);
    EXPECT_EQ(queued, 1);
    s.h.advanceWallClock(1000);
    s.enterLobby();
    s.h.runFor(1.0);
    EXPECT_EQ(queued, 2);
}

// A feature and the last count of passed levels at which it is still locked.
struct GateCase {
    const char* name;
    game::FeatureType feature;
    const char* button;
    int lockedAt;  // levels passed at which the button still opens the lock panel
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class FeatureGate : public testing::TestWithParam<GateCase> {};

// With lockedAt levels passed the handler opens the lock panel, and one more level stops that. For
// Map, 10 passed levels give the text "Win 11 levels" and the eleventh opens it. The lobby is not
// shown again in between, so the handler must read the count at the time of the tap.
TEST_P(FeatureGate, OpensTheLockPanelUpToItsLevelAndNotAfter) {
    const auto& c = GetParam();
    PopupBoot s;
    for (int n = 1; n <= c.lockedAt; ++n) s.data->CompleteLevel(1, n);
    s.enterLobby();
    s.h.runFor(1.0);
    auto& state = *s.lobby;
    // Calls the lobby's handlers directly, so the result does not depend on whether the button
    // itself takes taps.
    auto press = [&] {
        if (c.feature == game::FeatureType::Map) state.OnClickChangeWorld();
        else if (c.feature == game::FeatureType::Mission) state.OnClickDailyMission();
        else if (c.feature == game::FeatureType::Market) state.OnClickMarket();
        else state.OnClickChangeCharacter();
        s.h.runFor(2.0);
    };
    press();
    ASSERT_EQ(s.sub(), screens::LockFeatureState);
    auto& panel = *game::ScreenMachines::State(s.machines->Sub(), screens::LockFeatureState).getComponent<game::LockFeaturePanel>();
    // It says what the gate counts: the levels won over all hotels.
    EXPECT_NE(panel.description.get()->text().find("Win " + std::to_string(c.lockedAt + 1) + " levels"), std::string::npos)
        << panel.description.get()->text();
    // The panel has to be closed before the second press. Otherwise its state would still be
    // current, and the last check could not tell whether the press had opened it.
    s.press(panel.gameObject(), "CloseButton");
    s.h.runFor(0.5);
    EXPECT_EQ(s.sub(), screens::EmptyState);
    s.data->CompleteLevel(1, c.lockedAt + 1);
    press();
    EXPECT_NE(s.sub(), screens::LockFeatureState);
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, FeatureGate,
    testing::Values(GateCase{"Map", game::FeatureType::Map, "MapButton", 10},
                    GateCase{"DressRoom", game::FeatureType::DressRoom, "DressRoomButton", 11},
                    GateCase{"Mission", game::FeatureType::Mission, "DailyMissionButton", 22},
                    GateCase{"Market", game::FeatureType::Market, "MarketButton", 25}),
    [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// The lobby's buttons and the lock panel read the one gate table: the panel names the table's level
// and the button opens the feature once that many levels are passed.
TEST(FeatureGates, TheLobbyAndTheLockPanelFollowTheOneTable) {
    for (const auto& gate : game::kFeatureGates) {
        if (gate.feature == game::FeatureType::LuckyWheel) continue;  // no lobby button of its own
        SCOPED_TRACE(static_cast<int>(gate.feature));
        // A new fixture for each gate, because passed levels add up in the record and would open
        // the gates that follow.
        PopupBoot s;
        // Stops one level short: a gate that opens at 26 gets 25 passed levels.
        for (int n = 1; n < gate.opensAt; ++n) s.data->CompleteLevel(1, n);
        s.enterLobby();
        s.h.runFor(1.0);
        auto& state = *s.lobby;
        auto press = [&] {
            switch (gate.feature) {
                case game::FeatureType::Map: state.OnClickChangeWorld(); break;
                case game::FeatureType::Mission: state.OnClickDailyMission(); break;
                case game::FeatureType::Market: state.OnClickMarket(); break;
                // The dress room ends up here. A feature added to the table needs a case of its
                // own, or its level would be checked against the character button.
                default: state.OnClickChangeCharacter(); break;
            }
            s.h.runFor(2.0);
        };
        press();
        ASSERT_EQ(s.sub(), screens::LockFeatureState);
        auto& panel = *game::ScreenMachines::State(s.machines->Sub(), screens::LockFeatureState).getComponent<game::LockFeaturePanel>();
        EXPECT_EQ(panel.description.get()->text(),
                  "Win " + std::to_string(gate.opensAt) + " levels to unlock it: the levels won in every hotel count.");
        if (gate.feature == game::FeatureType::Mission) {
            // The daily mission screen has its own unlock query, which must change at the same
            // level as the lobby button.
            EXPECT_FALSE(game::DailyMissionState::IsUnlock());
        }
        s.press(panel.gameObject(), "CloseButton");
        s.h.runFor(0.5);
        s.data->CompleteLevel(1, gate.opensAt);
        press();
        EXPECT_NE(s.sub(), screens::LockFeatureState);
        if (gate.feature == game::FeatureType::Mission) {
            EXPECT_TRUE(game::DailyMissionState::IsUnlock());
        }
    }
}

// Fills one panel twice without opening it, so the second Init must replace the first text.
// LuckyWheel has no lobby button, so this is where its text is checked.
TEST(LockFeaturePanel, NamesTheLevelOfHotelOneThatOpensTheFeature) {
    PopupBoot s;
    auto& panel = *game::ScreenMachines::State(s.machines->Sub(), screens::LockFeatureState).getComponent<game::LockFeaturePanel>();
    panel.Init(game::FeatureType::Market);
    EXPECT_EQ(panel.description.get()->text(), "Win 26 levels to unlock it: the levels won in every hotel count.");
    EXPECT_EQ(panel.title.get()->text(), "Market");
    panel.Init(game::FeatureType::LuckyWheel);
    EXPECT_EQ(panel.description.get()->text(), "Win 1 levels to unlock it: the levels won in every hotel count.");
}

}  // namespace
