/*
 * Checks the tester's cheat panel at three levels: number parsing and jump arithmetic as tables of
 * plain calls, the buttons on a booted lobby, and the win button inside a running level. The panel
 * tests fill the input fields, call the click handlers directly and compare the message and the
 * live record; the jump and the wipe also read the save file back and wait for the new scene.
 * Refused input must leave the player's progress and gems as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LevelSceneBoot.h"
#include "LobbyBoot.h"
#include "data/scenes/SceneController.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/InputField.h"
#include "screens/level/CheatButton.h"
#include "services/analytics/APIController.h"
#include "simulation/LevelScore.h"

namespace {

namespace fs = std::filesystem;
using game::CheatButton;

// ---- reading the fields

struct ParseCase {
    // Becomes part of the test's name, so only letters, digits and the like will do.
    const char* name;
    const char* text;
    // No value means that the text was refused, which keeps a refusal apart from a parsed 0.
    std::optional<int> value;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CheatParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CheatParse, ReadsOnlyWholeNumbers) {
    const auto& c = GetParam();
    EXPECT_EQ(CheatButton::ParseWhole(c.text), c.value);
}

// Blanks around the number and a leading sign are accepted, while anything left over after the
// digits refuses the whole text. 99999999999 does not fit a 32-bit int and must be refused, not
// wrapped round or cut to the largest value.
INSTANTIATE_TEST_SUITE_P(Table, CheatParse,
                         ::testing::Values(ParseCase{"Plain", "12", 12}, ParseCase{"Spaces", " 7 ", 7},
                                           ParseCase{"Negative", "-40", -40}, ParseCase{"Plus", "+3", 3},
                                           ParseCase{"Empty", "", std::nullopt}, ParseCase{"Word", "ten", std::nullopt},
                                           ParseCase{"Decimal", "2.5", std::nullopt},
                                           ParseCase{"TrailingText", "3x", std::nullopt},
                                           ParseCase{"TooLarge", "99999999999", std::nullopt},
                                           ParseCase{"SignAlone", "-", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the jump's progress

struct JumpCase {
    const char* name;
    // Both count from 1 and name the level to be played next, which is therefore not finished yet.
    int hotel, level;
    // One count of finished levels for each hotel, in hotel order.
    std::vector<int> done;
};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class CheatJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(CheatJump, FinishesTheHotelsBeforeAndLeavesTheLaterOnesEmpty) {
    const auto& c = GetParam();
    EXPECT_EQ(CheatButton::LevelsDoneForJump(c.hotel, c.level, {30, 30, 30}), c.done);
}

// Every hotel has 30 levels here. Jumping to level 30 of hotel 3 fills the two hotels before it
// and leaves 29 done in the third: {30, 30, 29}. The first level of hotel 1 gives all zeros.
INSTANTIATE_TEST_SUITE_P(Table, CheatJump,
                         ::testing::Values(JumpCase{"FirstLevel", 1, 1, {0, 0, 0}}, JumpCase{"Hotel1Level12", 1, 12, {11, 0, 0}},
                                           JumpCase{"Hotel2Level1", 2, 1, {30, 0, 0}},
                                           JumpCase{"Hotel3Level30", 3, 30, {30, 30, 29}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the panel

struct Cheats : ::testing::Test, screens_test::LobbyBoot {
    CheatButton* cheat = nullptr;
    game::APIController* api = nullptr;

    Cheats() {
        api = &services->addComponent<game::APIController>();
        // Has to be set before the panel is built and stepped, because a panel that starts without
        // the flag hides itself.
        api->isTester = true;
        services->addComponent<game::SceneController>();
        // Empty builders are enough for a scene load to finish. "Loading" is left unregistered, so
        // the tests that change scene announce its error first.
        for (const char* name : {"Hotel_1", "Hotel_2", "Hotel_3"}) h.engine().registerScene(name, [](engine::Scene&) {});
        // Hotels 2 and 3 have just an id and a scene name, all that a jump needs.
        game::HotelDataController::Instance().LoadHotelTexts(
            {{"hotel_1", std::string(screens_test::kPricedHotel)},
             {"hotel_2", std::string(R"({"id":2,"sceneName":"Hotel_2"})")},
             {"hotel_3", std::string(R"({"id":3,"sceneName":"Hotel_3"})")}});
        // The first hotel's limit differs from the other two, so using the wrong hotel's limit
        // shows up in the recorded counts and in the range messages.
        game::LevelDataController::Instance().maxLevels = {10, 30, 30};
        cheat = &CheatButton::Build(h.engine().createObject("Screens"));
        h.step();
    }
    void type(const engine::Weak<engine::ui::InputField>& field, const std::string& text) { field.get()->setText(text); }
    game::LevelDataController& levels() { return game::LevelDataController::Instance(); }
};

TEST_F(Cheats, ShowsOnlyOnATestersDevice) {
    EXPECT_TRUE(cheat->gameObject().activeSelf());
    api->isTester = false;
    // A second panel is built because the flag matters when a panel starts; nothing is claimed
    // here about the one already running.
    auto& other = CheatButton::Build(h.engine().createObject("Other"));
    h.step();
    EXPECT_FALSE(other.gameObject().activeSelf());
}

TEST_F(Cheats, JumpingToTheSecondHotelFinishesTheFirstAndLoadsItsScene) {
    h.expectError("Scene 'Loading' couldn't be loaded because it is not registered");
    // Set to a real level first, so that the null expected below is the work of the jump and not
    // the starting state.
    levels().latestPassLevel = levels().GetLevelData(1, 3);
    type(cheat->hotelText, "2");
    type(cheat->levelText, "1");
    cheat->OnClickGoToLevelAfterWin();
    // Hotel 1 is filled up to its own limit of 10, and the target hotel has nothing done because
    // the jump goes to its first level.
    EXPECT_EQ(record().levelsDoneByHotel, (std::vector<int>{10, 0, 0}));
    EXPECT_EQ(levels().currentLevel->chapter, 2);
    EXPECT_EQ(levels().currentLevel->id, 1);
    EXPECT_EQ(levels().latestPassLevel, nullptr);  // level 1: no level before it
    EXPECT_EQ(levels().totalCoinGain, CheatButton::kWinCoinGain);
    // The scene change takes several steps, so the test runs the engine until the new scene is
    // reported, for ten seconds at most.
    ASSERT_TRUE(h.runUntil([] { return game::SceneController::Instance().LoadedScene() == "Hotel_2"; }, 10));
    // Read back from disk: the jump has to save the progress as well as change it in memory.
    EXPECT_EQ(game::DataController::ReadSaveFile(data->dataPath()).levelsDoneByHotel, (std::vector<int>{10, 0, 0}));
}

TEST_F(Cheats, BadOrOutOfRangeFieldsAreRefusedAndChangeNothing) {
    levels().latestPassLevel = levels().GetLevelData(1, 3);
    // Progress that is neither empty nor equal to the result of a jump, so that any write by a
    // refused click is noticed.
    record().levelsDoneByHotel = {4, 0, 0};
    struct Case {
        const char* hotel;
        const char* level;
        const char* message;
    };
    // The rows cover text that is no whole number, then a hotel out of range, then a level out of
    // range. The level is held against its own hotel's limit: 11 is too high for hotel 1 with its
    // 10 levels, while hotel 2 names 30 as its last.
    for (const Case& c : {Case{"two", "1", "the hotel and the level must be whole numbers"},
                          Case{"1", "1.5", "the hotel and the level must be whole numbers"},
                          Case{"4", "1", "no hotel 4: hotels 1 to 3"}, Case{"0", "1", "no hotel 0: hotels 1 to 3"},
                          Case{"1", "11", "no level 11 in hotel 1: levels 1 to 10"},
                          Case{"2", "0", "no level 0 in hotel 2: levels 1 to 30"}}) {
        SCOPED_TRACE(std::string(c.hotel) + "/" + c.level);
        type(cheat->hotelText, c.hotel);
        type(cheat->levelText, c.level);
        cheat->OnClickGoToLevel();
        EXPECT_EQ(cheat->Message(), c.message);
        EXPECT_EQ(record().levelsDoneByHotel, (std::vector<int>{4, 0, 0}));
        EXPECT_NE(levels().latestPassLevel, nullptr);
    }
    // An empty field: nothing at all.
    type(cheat->hotelText, "");
    cheat->OnClickGoToLevel();
    EXPECT_EQ(record().levelsDoneByHotel, (std::vector<int>{4, 0, 0}));
}

TEST_F(Cheats, GemsAreAddedOrTakenWithinTheirRange) {
    data->SetGem(30);
    // The rows share one balance and depend on their order. 30 + 20 gives 50, an empty field
    // leaves 50, and 50 - 80 stops at 0 instead of going to -30. The last two are refused and
    // leave the 0.
    for (auto [text, gems, message] : std::vector<std::tuple<const char*, int, std::string>>{
             {"20", 50, "gems now 50"},
             {"", 50, "gems now 50"},
             {"-80", 0, "gems now 0"},
             {"lots", 0, "the gems must be a whole number"},
             {"5000000", 0, "the gems must lie between -1000000 and 1000000"}}) {
        SCOPED_TRACE(text);
        type(cheat->gemAdd, text);
        cheat->OnClickAddGem();
        EXPECT_EQ(data->Gem(), gems);
        EXPECT_EQ(cheat->Message(), message);
    }
}

TEST_F(Cheats, UpgradesGoToTheirFirstOrTheirLastLevel) {
    cheat->OnClickMaxUpgrade();
    for (const auto& item : record().items) EXPECT_EQ(item.level, 5) << item.id;  // five prices each
    cheat->OnClickClearUpgrade();
    // Levels count from 1, so clearing the upgrades goes back to 1 and not to 0.
    for (const auto& item : record().items) EXPECT_EQ(item.level, 1) << item.id;
}

TEST_F(Cheats, TheWipeRemovesOnlyTheGamesOwnFilesAndStartsAgainAtTheFirstLevel) {
    h.expectError("Scene 'Loading' couldn't be loaded because it is not registered");
    record().levelsDoneByHotel = {8, 0, 0};
    data->SetGem(99);
    // Gives the wipe a stored preference to remove; the check below asks for the key itself, since
    // a default value could hide one left behind.
    engine::Prefs::get().setInt("music_audio", 0);
    const fs::path dir = engine::Paths::get().dataDir();
    std::ofstream(dir / "ads_data.dat") << "quotas";
    // Has the same extension as the game's own file and lies in the same folder, so a wipe that
    // went by extension or emptied the folder would fail here.
    std::ofstream(dir / "photos.dat") << "another program's";
    cheat->OnClickResetData();
    EXPECT_FALSE(engine::Prefs::get().hasKey("music_audio"));
    EXPECT_FALSE(fs::exists(dir / "ads_data.dat"));
    EXPECT_TRUE(fs::exists(dir / "photos.dat"));
    // The counts come back as one zero for each hotel, not as an empty list, and the save file
    // must agree with the live record.
    EXPECT_EQ(record().levelsDoneByHotel, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(data->Gem(), 0);
    EXPECT_EQ(game::DataController::ReadSaveFile(data->dataPath()).levelsDoneByHotel, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(levels().currentLevel->chapter, 1);
    EXPECT_EQ(levels().currentLevel->id, 1);
    ASSERT_TRUE(h.runUntil([] { return game::SceneController::Instance().LoadedScene() == "Hotel_1"; }, 10));
}

TEST_F(Cheats, TheWinButtonNeedsARunningLevel) {
    // The lobby boot runs no level, so the click can only answer with a message.
    cheat->OnClickCheat();
    EXPECT_EQ(cheat->Message(), "no level is running");
}

TEST(CheatWin, FillsTheServedGuestsObjectiveAndEndsTheLevelAsWonAtTheNextCheck) {
    screens_test::LevelSceneBoot s;
    s.setLevel(screens_test::OneGuestLevel(6, 3, 1));
    auto& cheat = CheatButton::Build(s.h.engine().createObject("Screens"));
    s.controller->StartGame();
    // Waits for the loop and for the clock to fall below 299, so the cheat is tried on a level
    // whose time is really running.
    ASSERT_TRUE(s.h.runUntil([&] { return s.controller->IsLoopRunning() && s.controller->RemainTime() < 299; }, 10));
    EXPECT_EQ(s.score().servedGain, 0);
    cheat.OnClickCheat();
    // The objective is filled within the click, but the level does not end there. The click also
    // uses up the remaining time and leaves the result to the level's next check.
    EXPECT_EQ(s.score().servedGain, 1);
    EXPECT_LE(s.controller->RemainTime(), 0);
    ASSERT_TRUE(s.h.runUntil([&] { return s.count(game::ZubMessageType::OnWinGame) == 1; }, 3));
    // Time has run out as well, so a check that overlooked the filled objective would report a
    // loss.
    EXPECT_EQ(s.count(game::ZubMessageType::OnLoseGame), 0u);
}

}  // namespace
