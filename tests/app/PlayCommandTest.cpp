/*
 * Runs the built program's play command in a temporary folder, feeding it a script of presses,
 * taps and waits, and judges it by its exit status, its printed frames and its save. Tests that
 * need a player further on first let the program create a save, edit the JSON it shows and write
 * that back through the save command. Checks on order search the output from the place where the
 * previous text was found, while plain has checks accept a text anywhere. Waits belong to the
 * scripts' meaning: shortening one can make the next press come before its button exists.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramRunner.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = testing_support::ProgramOutcome;
using testing_support::shellQuote;

// The terminal sequences for moving the cursor home and erasing the screen.
constexpr const char* kClear = "\x1b[H\x1b[2J";
// The splash as a fresh save draws it, without the line starting with dashes that opens the frame.
constexpr const char* kSplash = "hearts 5 | coins 0 | gems 0\nSplash\n  Title: Hotel\nbuttons: [1] Play\n";

// From the splash into level 1, through its tutorial's welcome, to its first guest at the desk.
const std::vector<std::string> kToTheFirstGuest = {"press 1", "wait 6", "press Play", "wait 10", "press Tutorial",
                                                   "wait 6"};
// The same, then through the rest of level 1's tutorial, tapping what each step points at.
const std::vector<std::string> kToLevelOne = {
    "press 1",        "wait 6",   "press Play",          "wait 10",  "press Tutorial",    "wait 6",
    "tap CheckInDesk", "wait 2",  "tap BlueRoom",        "wait 5.5", "tap PattyFridge",   "wait 0.5",
    "tap GrillKitchenSlot0", "wait 12", "tap GrillKitchenSlot0", "wait 0.5", "tap BlueRoom", "wait 10",
    "tap CheckOutDesk", "wait 0.5", "tap LinenCupboard",   "wait 8",   "tap BlueRoom",      "wait 5"};

// Each test gets its own temporary folder and so its own save. The members depend on each other in
// the order they are declared: data is built from work and saveFile from data. A test that assigns
// data to play as another player does not move saveFile with it.
class PlayCommand : public ::testing::Test {
protected:
    testing_support::TempDir work;
    std::string data = (work / "data").string();
    fs::path saveFile = fs::path(data) / "data.dat";

    // The stream closes when the function returns, so the file is complete once the caller has its
    // path. A second call with the same name replaces the script.
    std::string script(const std::vector<std::string>& lines, const std::string& name = "script.txt") {
        std::ofstream out(work / name);
        for (const auto& line : lines) out << line << "\n";
        return (work / name).string();
    }
    // The folder options have to stand before the command word and the play options after it. The
    // data folder is read at each call, so assigning data switches the player for later runs.
    std::vector<std::string> with(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "play"});
        return args;
    }
    // Passing extra replaces the default list instead of adding to it, so callers with options of
    // their own repeat --no-clear when they want it.
    Outcome play(const std::vector<std::string>& lines, std::vector<std::string> extra = {"--no-clear"}) {
        extra.push_back("--script");
        extra.push_back(script(lines));
        return testing_support::runProgram(work.path(), with(extra));
    }
    // The program with standard input read from `input`.
    Outcome playFromStdin(const std::string& input, const std::vector<std::string>& args) {
        // The temporary stream closes at the end of this statement, before the shell opens the
        // file for reading.
        std::ofstream(work / "stdin.txt") << input;
        // The command goes through a shell for the sake of its redirections, so each path and
        // argument is quoted.
        std::string cmd = shellQuote(HOTEL_BINARY);
        for (const auto& a : with(args)) cmd += " " + shellQuote(a);
        cmd += " <" + shellQuote((work / "stdin.txt").string()) + " >" + shellQuote((work / "out").string()) + " 2>" +
               shellQuote((work / "err").string());
        Outcome r;
        int raw = std::system(cmd.c_str());
        // A run that did not exit normally becomes -1, which no expected status matches.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = testing_support::readWhole(work / "out");
        r.err = testing_support::readWhole(work / "err");
        return r;
    }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The tutorials a player has met on the way to hotel 1's level 13: the first levels', the map's and
// the dress room's, the rules' and the first orders'.
const std::vector<int> kTutorialsBeforeLevel13 = {101, 102, 103, 111, 112, 201, 202, 211, 212, 222, 223};

// Takes the first list by value, so the shared step lists stay unchanged when a test appends its
// own lines.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(PlayCommand, FirstFrameIsTheSplashWithItsPlayButton) {
    // An empty script still draws the first frame, then saves and leaves with status 0: running
    // out of lines counts as quitting.
    auto r = play({});
    ASSERT_EQ(r.status, 0) << r.err;
    // Finding the text at position 0 with a search limited to position 0 is a test for how the
    // output begins.
    ASSERT_EQ(r.out.rfind("--- ", 0), 0u) << r.out;
    // The header line is cut off because its remaining text is not fixed here; what follows has to
    // match the splash exactly.
    auto body = r.out.substr(r.out.find('\n') + 1);
    EXPECT_EQ(body.substr(0, std::string(kSplash).size()), kSplash) << r.out;
    EXPECT_FALSE(has(r.out, kClear));
    EXPECT_TRUE(has(r.out, "play: saved; goodbye\n"));
}

TEST_F(PlayCommand, PlaysLevelOneFromTheSplashTappingTheDeskAndARoomThenQuitsSaving) {
    // The desk is tapped by its letter and the room by its name, so both ways of naming an object
    // are covered.
    auto r = play(kToTheFirstGuest + std::vector<std::string>{"tap a", "wait 1.5", "tap BlueRoom", "wait 3", "quit"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* part : {"Loading ", "MainStateMachine: LobbyState\n  LevelText: Level 1\n",
                             "buttons: [1] Play [2] Upgrade [3] Setting [4] Shop", "> pressed Play\n",
                             "MainStateMachine: TargetState\n", "MainStateMachine: PlayState\n",
                             "tutorial: points at CheckInDesk; tap CheckInDesk to go on\n", "clock 1:",
                             "hands: empty, empty\n",
                             "[a] CheckInDesk: 1 waiting, first green, ", "> tapped CheckInDesk\n",
                             "a guest waits for a room: tap a free room (", "> tapped BlueRoom\n",
                             "BlueRoom: occupied", "play: saved; goodbye\n"})
        EXPECT_TRUE(has(r.out, part)) << part;
    EXPECT_TRUE(fs::is_regular_file(saveFile));
    // Showing the save in a new process proves that the file can be read back, not just that it
    // exists.
    auto saved = testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "show"});
    EXPECT_EQ(saved.status, 0) << saved.err;
}

// The balance shows each step: 0 gems, 80 after the purchase, 140 after the free 60. The second
// run starts from the saved file, so its 140 gems and missing FreeGem button show that both the
// balance and the claim were kept.
TEST_F(PlayCommand, TheShopSellsAGemPackThroughTheStoreAndGivesTheFreeGemsOnce) {
    // Each reward shows on the reward panel, whose Claim takes it.
    auto r = play({"press 1", "wait 6", "press Shop", "wait 0.5", "press Pack_hotel_gems_1", "wait 1", "press Claim",
                   "wait 0.5", "press FreeGem", "wait 0.5", "press Claim", "wait 0.5", "press Close", "wait 0.5", "quit"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The bought pack is granted by the purchase; the reward panel only shows it.
    for (const char* part : {"Sub2Canvas: ShopPanel\n", "  Title: Gems 80\n", "  Price: $0.99\n", "[1] FreeGem",
                             "> pressed Pack_hotel_gems_1\n", "Panel: RewardPanel\n  Gems: x80\nbuttons: [1] Claim\n",
                             "hearts 5 | coins 0 | gems 80\n", "> pressed FreeGem\n",
                             "Panel: RewardPanel\n  Gems: x60\nbuttons: [1] Claim\n", "hearts 5 | coins 0 | gems 140\n"})
        EXPECT_TRUE(has(r.out, part)) << part << "\n" << r.out;
    // Claimed once: the free gems are gone from the shop for good.
    auto again = play({"press 1", "wait 6", "press Shop", "wait 0.5", "quit"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(has(again.out, "FreeGem"));
    EXPECT_TRUE(has(again.out, "hearts 5 | coins 0 | gems 140\n"));
}

TEST_F(PlayCommand, TheShopsWheelTileOpensTheWheelWhoseFreeSpinPaysAPrizeThenCostsCoins) {
    ASSERT_EQ(play({"quit"}).status, 0);  // the tile shows from level 19 on
    auto shown = testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "show"});
    auto record = nlohmann::json::parse(shown.out);
    // With 18 levels of hotel 1 done the next one is level 19, the first at which the tile is
    // offered.
    record["levelsDoneByHotel"] = {18, 0, 0};
    record["tutorialsData"] = {111, 112, 113};  // the map, dress room and wheel tutorials were seen
    ASSERT_EQ(testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "write",
                                                        record.dump()})
                  .status,
              0);
    // FreeSpin is pressed twice because two buttons share the name: the shop's tile, which opens
    // the wheel, and the wheel's own button, which spins it.
    auto r = play({"press 1", "wait 6", "press Claim", "wait 3", "press Claim", "wait 2",  // the day's login reward
                   "press Shop", "wait 0.5", "press FreeSpin", "wait 0.5", "press FreeSpin", "wait 5",
                   "press Claim", "wait 1", "press Close", "wait 1", "quit"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const auto wheel = r.out.find("Panel: LuckyWheel\n");
    ASSERT_NE(wheel, std::string::npos) << r.out;
    // The search starts at the wheel's panel, so buttons of earlier frames cannot satisfy it.
    EXPECT_TRUE(has(r.out.substr(wheel), "buttons: [1] FreeSpin [2] Close\n"));
    const auto claimed = r.out.find("> pressed Claim\n");
    ASSERT_NE(claimed, std::string::npos);
    EXPECT_TRUE(has(r.out.substr(claimed), "  Price: 200 coins\n"));
    EXPECT_TRUE(has(r.out.substr(claimed), "buttons: [1] CoinSpin [2] Close\n"));
}

TEST_F(PlayCommand, TwoDataFoldersSignedInToOneCloudFileShareTheProgress) {
    // Copies the shipped device profile and changes just the database file, so both phones in this
    // test keep their cloud data in one file inside the work folder.
    auto profile = nlohmann::json::parse(testing_support::readWhole(fs::path(HOTEL_ASSETS_DIR) / "Device/default.json"));
    profile["database"]["file"] = (work / "cloud.json").string();
    std::ofstream(work / "device.json") << profile.dump();
    const std::vector<std::string> device = {"--no-clear", "--device", (work / "device.json").string()};
    const std::vector<std::string> signIn = {"press 1",   "wait 6",         "press Setting", "wait 0.5",
                                             "press Log", "press Facebook", "wait 2"};

    // The first phone has three levels done ...
    ASSERT_EQ(play({"quit"}, device).status, 0);
    // The quit run above has created the save, so there is a complete record here to edit instead
    // of one written by hand.
    auto shown = testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "show"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    auto record = nlohmann::json::parse(shown.out);
    record["levelsDoneByHotel"] = {3, 0, 0};
    ASSERT_EQ(testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "write",
                                                        record.dump()})
                  .status,
              0);
    // ... and the account's first sign-in, from the settings and closed by a double tap, pays 20
    // gems on the reward panel.
    auto first = play(signIn + std::vector<std::string>{"press DoubleTap", "wait 4", "press Claim", "wait 1", "quit"}, device);
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    for (const char* part : {"SubCanvasMenu: SettingState\n", "  Label: Save Progress\n", "SaveProgressPanel\n",
                             "TransactionOverlay\n  TransactionStatus: Processing\n",
                             "TransactionStatus: Logged in successful\n", "Panel: RewardPanel\n", "gems 20\n"})
        EXPECT_TRUE(has(first.out, part)) << part << first.out;
    // Read between the two runs, so the 20 gems must have reached the cloud file while the first
    // phone was playing.
    EXPECT_TRUE(has(testing_support::readWhole(work / "cloud.json"), "\"gem\":20"));

    // The second phone on its own data folder: the same account finds the progress in the cloud,
    // and closing the overlay takes it to the hotel of its latest level.
    data = (work / "data2").string();
    // The data folder has just been changed, so this run begins without a local save. Its script
    // claims no reward, which means the 20 gems it shows come from the cloud.
    auto second = play(signIn + std::vector<std::string>{"press DoubleTap", "wait 6", "quit"}, device);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_TRUE(has(second.out, "TransactionStatus: Welcome back\n")) << second.out;
    EXPECT_TRUE(has(second.out, "gems 20\n"));
    EXPECT_TRUE(has(second.out, "MainStateMachine: LobbyState\n"));

    // Still signed in at the next start: the panel offers the sign-out.
    auto third = play({"press 1", "wait 6", "press Setting", "wait 0.5", "press Log", "press SignOut", "wait 1",
                       "press Setting", "wait 0.5", "press Log", "quit"},
                      device);
    ASSERT_EQ(third.status, 0) << third.err;
    EXPECT_TRUE(has(third.out, "SignOutPanel\n")) << third.out;
    EXPECT_TRUE(has(third.out, "  Label: Sign Out\n"));
    EXPECT_TRUE(has(third.out, "> pressed SignOut\n"));
    // The search starts at the press of SignOut: opening the same settings entry afterwards has to
    // show the sign-in panel again.
    EXPECT_TRUE(has(third.out.substr(third.out.find("> pressed SignOut")), "SaveProgressPanel\n"));
}

TEST_F(PlayCommand, TheSideScreensOfTheLobbyTakeKeys) {
    ASSERT_EQ(play({"quit"}).status, 0);
    auto shown = testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "show"});
    auto record = nlohmann::json::parse(shown.out);
    // Twelve levels done is what the map's text 12/20 is checked against below.
    record["levelsDoneByHotel"] = {12, 0, 0};
    record["tutorialsData"] = {111, 112};  // the map and dress room tutorials were seen
    ASSERT_EQ(testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "write",
                                                        record.dump()})
                  .status,
              0);
    auto r = play({"press 1",       "wait 6",        "press Claim",    "wait 3",            "press Claim",
                   "wait 2",        "press Setting",  "wait 0.5",          "press Music",
                   "press Contact", "press Close",   "wait 1",         "press Map",         "wait 2",
                   "press Hotel1Bonus", "wait 1",    "press Close",    "wait 2",            "press DressRoom",
                   "wait 2",        "press Look4Buy", "wait 1",        "press Close",       "wait 2",
                   "quit"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    // The time text is cut before its last digit, so 03:59:50 to 03:59:59 all match and a few
    // seconds of play do not matter. The opened link is matched up to its scheme.
    for (const char* part : {"SubCanvasMenu: SettingState\n", "  Music: off\n", "opened link 1: mailto:",
                             "SubCanvasMenu: SelectHotelState\n", "  LevelText: 12/20\n", "coins 400",
                             "  TextTime: 03:59:5", "SubCanvasMenu: CharacterState\n", "> pressed Look4Buy\n",
                             "Sub2Canvas: ShopPanel\n"})
        EXPECT_TRUE(has(r.out, part)) << part << "\n" << r.out;
}

TEST_F(PlayCommand, TheTestersPanelShowsOnATestersDeviceAndChecksItsFields) {
    // The same start without the tester option, to show that the panel stays hidden on an ordinary
    // device.
    auto plain = play({"press 1", "wait 6", "quit"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_FALSE(has(plain.out, "CheatPanel"));
    auto r = play({"press 1", "wait 6", "type CheatGems 25", "press CheatAddGem", "wait 0.5", "type CheatGems lots",
                   "press CheatAddGem", "wait 0.5", "type CheatHotel 9", "type CheatLevel 1", "press CheatGoToLevel",
                   "wait 0.5", "quit"},
                  {"--no-clear", "--tester"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    // One valid entry and two refused ones: 25 gems are added, the word lots is no number, and
    // hotel 9 lies outside 1 to 3. A refusal shows a message and the run still ends with status 0.
    for (const char* part : {"CheatPanel\n", "field CheatGems: 25\n", "gems 25\n", "CheatMessage: gems now 25\n",
                             "CheatMessage: the gems must be a whole number\n", "CheatMessage: no hotel 9: hotels 1 to 3\n"})
        EXPECT_TRUE(has(r.out, part)) << part << "\n" << r.out;
}

TEST_F(PlayCommand, AHandButtonShowsWhileTheHandHoldsAnItemAndThrowsItAway) {
    auto r = play(kToLevelOne + std::vector<std::string>{"tap PattyFridge", "wait 5", "press HandSlot0", "wait 0.5", "q"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "  ObjectiveText: Earn 23 coins\n"));  // the objective screen's sentence
    // The boosters the level has not opened yet are not offered.
    const auto held = r.out.find("buttons: [1] Pause [2] HandSlot0\nclock ");
    ASSERT_NE(held, std::string::npos) << r.out;
    // The hands must have been shown empty before the button first appears. If that text were
    // missing, find would return npos, the largest value, and the comparison would fail.
    EXPECT_LT(r.out.find("hands: empty, empty\n"), held);
    EXPECT_NE(r.out.find("hands: Raw Patty, empty\n", held), std::string::npos);
    const auto thrown = r.out.find("> pressed HandSlot0\n", held);
    ASSERT_NE(thrown, std::string::npos) << r.out;
    // The frame after the press: the hand is empty and its button gone.
    const auto frame = r.out.rfind("buttons: ", thrown);
    // The line about the press is printed below the buttons of the frame it belongs to, so
    // searching backwards from it gives that frame's buttons. The clock text directly after Pause
    // proves that no further button follows.
    const std::string emptied = "buttons: [1] Pause\nclock ";
    EXPECT_EQ(r.out.compare(frame, emptied.size(), emptied), 0) << r.out.substr(frame, 80);
    EXPECT_NE(r.out.find("hands: empty, empty\n", frame), std::string::npos);
}

TEST_F(PlayCommand, TheSameScriptDrawsTheSameFrames) {
    const auto lines = kToLevelOne + std::vector<std::string>{"tap a", "wait 1.5", "tap BlueRoom", "wait 2"};
    auto first = play(lines);
    // Without this the second run would continue from the first one's save and start with a
    // different record.
    fs::remove_all(data);
    auto second = play(lines);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);  // the clock at the splash too: the start-up waits on no network
}

TEST_F(PlayCommand, PauseKeyOpensThePauseScreenAndItsContinueResumes) {
    // The pause button is back once the tutorial's last bubble has gone.
    auto r = play(kToLevelOne + std::vector<std::string>{"wait 3.5", "p", "wait 1", "press Continue", "wait 1", "q"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto paused = r.out.find("MainStateMachine: PauseState\n");
    ASSERT_NE(paused, std::string::npos) << r.out;
    EXPECT_TRUE(has(r.out, "> paused\n"));
    // PlayState was also printed before the pause, so the search has to start at the pause screen.
    EXPECT_NE(r.out.find("MainStateMachine: PlayState\n", paused), std::string::npos) << "back in play after Continue";
}

TEST_F(PlayCommand, TheBangKeySendsTheGameToTheBackgroundAndBack) {
    // The bang toggles between the two states, while the words ask for one of them. The eighth
    // line asks for the foreground a second time and is refused, which ends the run with status 1.
    auto r = play({"wait 1", "!", "wait 1", "!", "wait 1", "background", "foreground", "foreground"},
                  {"--no-clear", "--log-level", "info"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.out, "> in the background (! brings it back)\n")) << r.out;
    EXPECT_TRUE(has(r.out, "> back in the foreground\n")) << r.out;
    // Both streams are joined, so the check does not depend on which of them carries the log.
    EXPECT_TRUE(has(r.out + r.err, "AppOpen: App State changed to : Background"));
    EXPECT_TRUE(has(r.out + r.err, "AppOpen: App State changed to : Foreground"));
    EXPECT_TRUE(has(r.err, "hotel: error: script line 8: the game is in the foreground already\n")) << r.err;
}

// The play panel's and the pause screen's booster toggles are buttons: a press chooses a booster in
// stock, a press without stock opens the booster purchase, and the level uses what was chosen.
TEST_F(PlayCommand, BoosterTogglesChooseBoostersBeforeAndDuringALevelAndOpenThePurchaseWithoutStock) {
    ASSERT_EQ(play({"quit"}).status, 0);
    auto shown = testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "show"});
    auto record = nlohmann::json::parse(shown.out);
    record["levelsDoneByHotel"] = {12, 0, 0};
    record["gem"] = 30;
    // The loop variable must be a reference, or the flags would change in copies and the record
    // would keep its old ones.
    for (auto& b : record["boosts"]) b["firstTime"] = false;
    record["boosts"][1]["quantity"] = 0;  // no Time Machine
    record["tutorialsData"] = kTutorialsBeforeLevel13;
    ASSERT_EQ(testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "write",
                                                        record.dump()})
                  .status,
              0);
    // WorkSpeed is pressed three times for different results: without stock it opens the purchase,
    // after the purchase it chooses the booster, and on the pause screen the booster is in use
    // already.
    auto r = play({"press 1",         "wait 6",   "press Claim",     "wait 3",         "press Claim",
                   "wait 2",          "press Play", "wait 2",        "press MoveSpeed", "press WorkSpeed",
                   "wait 1",          "press BuyLess", "wait 1",     "press Claim",    "wait 1",
                   "press WorkSpeed", "press Play", "wait 6",        "pause",          "wait 1",
                   "press GoldEarn",  "press WorkSpeed", "press Continue", "wait 2", "quit"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const auto panel = r.out.find("SubCanvasMenu: PlayPanelState\n");
    ASSERT_NE(panel, std::string::npos) << r.out;
    // Each search starts where the last text was found, so the list has to appear in this order.
    // That matters because the same booster line returns with a new state after each press.
    std::string::size_type at = panel;
    for (const char* part : {"  WorkSpeed: Time Machine: none, press to buy\n",
                             "buttons: [1] MoveSpeed [2] WorkSpeed [3] GoldEarn [4] Play", "  MoveSpeed: Super Speed: chosen\n",
                             "Panel: BuyBoostPanel\n", "> pressed BuyLess\n", "  WorkSpeed: Time Machine: 3 in stock\n",
                             "  WorkSpeed: Time Machine: chosen\n", "MainStateMachine: PauseState\n",
                             "  MoveSpeed: Super Speed: in use\n", "  GoldEarn: Coin x2: chosen\n", "> pressed Continue\n"}) {
        at = r.out.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << "\n" << r.out.substr(panel);
    }
    auto after = nlohmann::json::parse(
        testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "show"}).out);
    // One of each used: the two chosen on the panel when the level started, Coin x2 on Continue.
    EXPECT_EQ(after["boosts"][0]["quantity"], 2);
    // 0 in stock, 3 bought and 1 used leaves 2, so the press on the pause screen did not use up
    // another one.
    EXPECT_EQ(after["boosts"][1]["quantity"], 2);  // 3 bought
    EXPECT_EQ(after["boosts"][2]["quantity"], 2);
    // The purchase took 20 of the 30 gems given above.
    EXPECT_EQ(after["gem"], 10);
}

// Hotel 1's level 13 from a fresh save: its first guest comes alone, its second with a companion, who
// takes only a room for two (the Sand Room; the Coral Suite opens at level 16).
TEST_F(PlayCommand, AGuestWithACompanionTakesOnlyAFreeRoomForTwoAndElseGetsTheNoRoomBubble) {
    // Works on whichever folder data names at the time of the call, which lets the test prepare
    // two players. The ASSERT macros return without a value, so this lambda has to return nothing.
    auto toLevel13 = [&] {
        ASSERT_EQ(play({"quit"}).status, 0);
        auto shown = testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "show"});
        auto record = nlohmann::json::parse(shown.out);
        // Twelve levels done makes level 13 the next to play.
        record["levelsDoneByHotel"] = {12, 0, 0};
        record["tutorialsData"] = kTutorialsBeforeLevel13;
        ASSERT_EQ(testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "write",
                                                            record.dump()})
                      .status,
                  0);
    };
    // The first guest to the desk and into `firstRoom`, then the pair to the desk and a tap on each room.
    auto seat = [&](const std::string& firstRoom, const std::vector<std::string>& pairTaps) {
        // The two claims take the login reward, and Play is pressed twice: in the lobby and then
        // on the play panel. The guest then has 12 seconds to arrive before the desk is tapped.
        std::vector<std::string> lines{"press 1", "wait 6", "press Claim", "wait 3", "press Claim", "wait 2",
                                       "press Play", "wait 2", "press Play", "wait 12", "tap CheckInDesk", "wait 0.5",
                                       "tap " + firstRoom, "wait 4", "tap CheckInDesk", "wait 0.5"};
        // The short wait after each tap lets a frame show its result before the next tap.
        for (const auto& room : pairTaps) lines.insert(lines.end(), {"tap " + room, "wait 0.5"});
        lines.insert(lines.end(), {"wait 4", "quit"});
        return play(lines);
    };

    toLevel13();
    // The first guest takes BlueRoom, so ShellRoom is free but too small when the pair tries it,
    // and SandRoom after it must take them.
    auto seated = seat("BlueRoom", {"ShellRoom", "SandRoom"});
    ASSERT_EQ(seated.status, 0) << seated.err << seated.out;
    std::string::size_type at = seated.out.find("MainStateMachine: PlayState\n");
    ASSERT_NE(at, std::string::npos) << seated.out;
    // Searched in order: ShellRoom has to be shown free before its tap, so the refusal comes from
    // its size and not from another guest.
    for (const char* part : {"[n] CoralSuite: locked\n", "> tapped BlueRoom\n",
                             " s left, with a companion: a room for two",
                             "a guest with a companion waits for a room: tap a free room for two (",
                             "[m] ShellRoom: room free\n", "> tapped ShellRoom", "> tapped SandRoom",
                             "[l] SandRoom: occupied by a guest and a companion"}) {
        at = seated.out.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << "\n" << seated.out;
    }
    EXPECT_FALSE(has(seated.out, "[m] ShellRoom: occupied"));  // the single room never took the pair

    // A new folder gives the second half a save untouched by the first; with picks it up at the
    // next run.
    data = (work / "second").string();
    toLevel13();
    // Here the first guest fills the room for two that is open at this level, so the pair's tap on
    // the free BlueRoom must be refused.
    auto refused = seat("SandRoom", {"BlueRoom"});
    ASSERT_EQ(refused.status, 0) << refused.err << refused.out;
    // The desk is tapped once for each guest. The first tap comes before SandRoom is tapped, so
    // the next one after that belongs to the pair.
    const auto pairAtDesk = refused.out.find("> tapped CheckInDesk\n", refused.out.find("> tapped SandRoom\n"));
    ASSERT_NE(pairAtDesk, std::string::npos) << refused.out;
    const auto bubble = refused.out.find("the clerk: no free room for the first guest\n", pairAtDesk);
    ASSERT_NE(bubble, std::string::npos) << refused.out.substr(pairAtDesk);
    EXPECT_NE(refused.out.find("[l] SandRoom: occupied", bubble), std::string::npos);
    EXPECT_FALSE(has(refused.out.substr(pairAtDesk), "[k] BlueRoom: occupied"));
    // Searching from the end gives the desk as last drawn, and the cut at the line's end keeps
    // other objects' text out of the check.
    const auto lastDesk = refused.out.rfind("[a] CheckInDesk: ");
    const auto deskLine = refused.out.substr(lastDesk, refused.out.find('\n', lastDesk) - lastDesk);
    EXPECT_TRUE(has(deskLine, "1 waiting") && has(deskLine, "with a companion")) << deskLine;  // still at the desk
}

TEST_F(PlayCommand, ALostLevelGoesBackToTheLobbyWhosePlayStartsTheLevelAgain) {
    // The first offer is free and its tutorial takes it; the second one is declined.
    auto r = play(kToLevelOne + std::vector<std::string>{"wait 130", "press Continue", "wait 3", "wait 130", "press Close",
                                                         "wait 5", "press Quit", "wait 6", "press 1", "wait 4", "quit"});
    // The script waits out the level's time twice: the first offer is taken with Continue and the
    // second refused with Close. Quit then leaves the lose screen, and button 1 in the lobby is
    // Play.
    ASSERT_EQ(r.status, 0) << r.err;
    // The text before the state's name keeps this from matching the later AdsSecondChanceState.
    const auto free = r.out.find("SubCanvasMenu: SecondChanceState\n");
    ASSERT_NE(free, std::string::npos) << "the continue offer once the time is up";
    const std::string freeTutorial = "tutorial: points at Continue; press Continue to go on\n";
    EXPECT_NE(r.out.find("  Dialog: Out of time! Your first continue is free", free), std::string::npos);
    EXPECT_NE(r.out.find(freeTutorial, free), std::string::npos);
    // Once the free continue is seen, the offer also takes a rewarded ad.
    auto offer = r.out.find("SubCanvasMenu: AdsSecondChanceState\n", r.out.find("> pressed Continue\n", free));
    ASSERT_NE(offer, std::string::npos) << "the offer again when the added time is up";
    EXPECT_EQ(r.out.find(freeTutorial, offer), std::string::npos) << "the continue tutorial shows once";
    const std::string offerButtons = "buttons: [1] Buy [2] VideoReward [3] Close\n";
    // The first buttons line after the offer must equal the whole expected line, so a leftover
    // Pause button would fail the check.
    auto buttons = r.out.find("buttons: ", offer);
    EXPECT_EQ(r.out.compare(buttons, offerButtons.size(), offerButtons), 0)
        << "the offer covers the level's buttons: " << r.out.substr(buttons, 60);
    // Each search from here on starts at the previous find, which proves the order: lost, back in
    // the lobby, then Play and the level's objective again. Lobby frames from before the level
    // cannot count.
    auto lose = r.out.find("MainStateMachine: LoseState\n", offer);
    ASSERT_NE(lose, std::string::npos);
    EXPECT_NE(r.out.find("buttons: [1] Retry [2] Quit\n", lose), std::string::npos);
    auto lobby = r.out.find("MainStateMachine: LobbyState\n  LevelText: Level 1\n", lose);
    ASSERT_NE(lobby, std::string::npos);
    EXPECT_NE(r.out.find("buttons: [1] Play [2] Upgrade [3] Setting [4] Shop", lobby), std::string::npos);
    EXPECT_NE(r.out.find("> pressed Play\n", lobby), std::string::npos);
    EXPECT_NE(r.out.find("MainStateMachine: TargetState\n", lobby), std::string::npos);
}

TEST_F(PlayCommand, OutputThatIsNotATerminalNeverGetsClearCodes) {
    // The empty list drops the default --no-clear, so it is the program itself that has to notice
    // that its output is no terminal.
    auto r = play({"wait 0.5"}, {});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(has(r.out, kClear)) << r.out;
    // Wider than the check above it: this is the start of a terminal control sequence, so colours
    // or cursor moves would fail too.
    EXPECT_FALSE(has(r.out, "\x1b[")) << r.out;
    EXPECT_TRUE(has(r.out, kSplash));
}

TEST_F(PlayCommand, StandardInputThatIsNotATerminalIsTheScript) {
    // The comment and the blank line are passed over, and q ends the run before the line that
    // would wait another 100 seconds.
    auto r = playFromStdin("# to the lobby\npress 1\n\nwait 6\nq\nwait 100\n", {"--no-clear"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "MainStateMachine: LobbyState\n")) << r.out;
    EXPECT_TRUE(fs::is_regular_file(saveFile));

    auto empty = testing_support::runProgram(work.path(), with({"--no-clear"}));  // stdin: /dev/null
    EXPECT_EQ(empty.status, 0) << empty.err;
    EXPECT_TRUE(has(empty.out, kSplash));
}

// Status 2 stands for a script refused before play, while a command that fails during play ends
// with status 1 and still saves.
TEST_F(PlayCommand, BadScriptLinesExitWithStatusTwoBeforeTheGameStarts) {
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    // The numbers cover a missing, negative, worded, suffixed, too large and not-a-number value.
    // The case with press 1 first has a valid line ahead of the bad one, and even that line must
    // not run.
    const std::vector<Case> cases = {
        {{"jump"}, "line 1: unknown command \"jump\""},
        {{"press 1", "fly away"}, "line 2: unknown command \"fly\""},
        {{"press"}, "line 1: \"press\" takes one button"},
        {{"press 1 2"}, "line 1: \"press\" takes one button"},
        {{"", "# note", "tap"}, "line 3: \"tap\" takes one object"},
        {{"wait"}, "line 1: \"wait\" takes a number of seconds"},
        {{"wait -1"}, "line 1: \"wait\" takes a number of seconds"},
        {{"wait soon"}, "line 1: \"wait\" takes a number of seconds"},
        {{"wait 1.5s"}, "line 1: \"wait\" takes a number of seconds"},
        {{"wait 99999"}, "line 1: \"wait\" takes a number of seconds from 0 to 3600"},
        {{"wait nan"}, "line 1: \"wait\" takes a number of seconds"},
        {{"quit now"}, "line 1: \"quit\" takes nothing after it"},
        {{"pause 2"}, "line 1: \"pause\" takes nothing after it"},
        {{"B"}, "line 1: unknown command \"B\""},
        {{"abc"}, "line 1: unknown command \"abc\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto path = script(c.lines);
        auto r = testing_support::runProgram(work.path(), with({"--no-clear", "--script", path}));
        EXPECT_EQ(r.status, 2);
        // The error has to begin with the program's name and the script's path; the line number
        // and reason are matched below.
        EXPECT_EQ(r.err.rfind("hotel: error: script " + path + " line ", 0), 0u) << r.err;
        // Exactly one line break means one message, even though later lines are left unread or
        // unreported.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
        // No frame and no save file: the script was checked to its end before the game started.
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(saveFile));
    }
    auto missing = testing_support::runProgram(work.path(), with({"--script", (work / "none.txt").string()}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(has(missing.err, "script not found: ")) << missing.err;
    // Without a script file the message names standard input in place of a path, with the same
    // line count and status.
    auto fromStdin = playFromStdin("press 1\nwarp 9\n", {"--no-clear"});
    EXPECT_EQ(fromStdin.status, 2);
    EXPECT_TRUE(has(fromStdin.err, "standard input line 2: unknown command \"warp\"")) << fromStdin.err;
}

TEST_F(PlayCommand, CommandsTheScreenCannotTakeFailTheRunNamingTheLine) {
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"wait 0.1", "press 7"}, "script line 2: no button [7] on the screen"},
        {{"press Shop"}, "script line 1: no button \"Shop\" on the screen"},
        {{"tap a"}, "script line 1: no object [a] on the screen"},
        {{"tap CheckInDesk"}, "script line 1: no object [CheckInDesk] on the screen"},
        {{"p"}, "script line 1: nothing to pause now"},
        {kToLevelOne + std::vector<std::string>{"tap zz"}, "script line " + std::to_string(kToLevelOne.size() + 1) + ": no object [zz] on the screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts at the splash of a fresh save. It also means that the save file checked
        // below was written by this very run.
        fs::remove_all(data);
        auto r = play(c.lines);
        // These scripts are well formed, so the failure appears while playing and gives 1 instead
        // of 2.
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(has(r.err, "hotel: error: " + c.message + "\n")) << r.err;
        EXPECT_TRUE(has(r.out, "play: saved; goodbye\n"));
        EXPECT_TRUE(fs::is_regular_file(saveFile)) << "the game quits as it does on q";
    }
}
