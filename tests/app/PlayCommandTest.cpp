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

constexpr const char* kClear = "\x1b[H\x1b[2J";
constexpr const char* kSplash = "hearts 5 | coins 0 | gems 0\nSplash\n  Title: Hotel\nbuttons: [1] Play\n";

// From the splash to the first guest at the desk of level 1.
// To level 1 through its tutorial: the welcome, then the guest at the desk.
const std::vector<std::string> kToLevelOne = {"press 1", "wait 6", "press Play", "wait 10", "press Tutorial", "wait 6",
                                              "press Tutorial", "wait 0.5"};

class PlayCommand : public ::testing::Test {
protected:
    testing_support::TempDir work;
    std::string data = (work / "data").string();
    fs::path saveFile = fs::path(data) / "data.dat";

    std::string script(const std::vector<std::string>& lines, const std::string& name = "script.txt") {
        std::ofstream out(work / name);
        for (const auto& line : lines) out << line << "\n";
        return (work / name).string();
    }
    std::vector<std::string> with(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "play"});
        return args;
    }
    Outcome play(const std::vector<std::string>& lines, std::vector<std::string> extra = {"--no-clear"}) {
        extra.push_back("--script");
        extra.push_back(script(lines));
        return testing_support::runProgram(work.path(), with(extra));
    }
    // The program with standard input read from `input`.
    Outcome playFromStdin(const std::string& input, const std::vector<std::string>& args) {
        std::ofstream(work / "stdin.txt") << input;
        std::string cmd = shellQuote(HOTEL_BINARY);
        for (const auto& a : with(args)) cmd += " " + shellQuote(a);
        cmd += " <" + shellQuote((work / "stdin.txt").string()) + " >" + shellQuote((work / "out").string()) + " 2>" +
               shellQuote((work / "err").string());
        Outcome r;
        int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = testing_support::readWhole(work / "out");
        r.err = testing_support::readWhole(work / "err");
        return r;
    }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(PlayCommand, FirstFrameIsTheSplashWithItsPlayButton) {
    auto r = play({});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.rfind("--- ", 0), 0u) << r.out;
    auto body = r.out.substr(r.out.find('\n') + 1);
    EXPECT_EQ(body.substr(0, std::string(kSplash).size()), kSplash) << r.out;
    EXPECT_FALSE(has(r.out, kClear));
    EXPECT_TRUE(has(r.out, "play: saved; goodbye\n"));
}

TEST_F(PlayCommand, PlaysLevelOneFromTheSplashTappingTheDeskAndARoomThenQuitsSaving) {
    auto r = play(kToLevelOne + std::vector<std::string>{"tap a", "wait 1.5", "tap BlueRoom", "wait 3", "quit"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* part : {"Loading ", "MainStateMachine: LobbyState\n  LevelText: Level 1\n",
                             "buttons: [1] Play [2] Upgrade [3] Setting [4] Shop", "> pressed Play\n",
                             "MainStateMachine: TargetState\n", "MainStateMachine: PlayState\n",
                             "buttons: [1] Pause", "clock 1:", "hands: empty, empty\n",
                             "[a] CheckInDesk: 1 waiting, first green, ", "> tapped CheckInDesk\n",
                             "a guest waits for a room: tap a free room (", "> tapped BlueRoom\n",
                             "BlueRoom: occupied", "play: saved; goodbye\n"})
        EXPECT_TRUE(has(r.out, part)) << part;
    EXPECT_TRUE(fs::is_regular_file(saveFile));
    auto saved = testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "show"});
    EXPECT_EQ(saved.status, 0) << saved.err;
}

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
    record["levelsDoneByHotel"] = {18, 0, 0};
    ASSERT_EQ(testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "write",
                                                        record.dump()})
                  .status,
              0);
    auto r = play({"press 1", "wait 6", "press Claim", "wait 3", "press Claim", "wait 2",  // the day's login reward
                   "press Shop", "wait 0.5", "press FreeSpin", "wait 0.5", "press FreeSpin", "wait 5",
                   "press Claim", "wait 1", "press Close", "wait 1", "quit"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const auto wheel = r.out.find("Panel: LuckyWheel\n");
    ASSERT_NE(wheel, std::string::npos) << r.out;
    EXPECT_TRUE(has(r.out.substr(wheel), "buttons: [1] FreeSpin [2] Close\n"));
    const auto claimed = r.out.find("> pressed Claim\n");
    ASSERT_NE(claimed, std::string::npos);
    EXPECT_TRUE(has(r.out.substr(claimed), "  Price: 200\n"));
    EXPECT_TRUE(has(r.out.substr(claimed), "buttons: [1] CoinSpin [2] Close\n"));
}

TEST_F(PlayCommand, TwoDataFoldersSignedInToOneCloudFileShareTheProgress) {
    auto profile = nlohmann::json::parse(testing_support::readWhole(fs::path(HOTEL_ASSETS_DIR) / "Device/default.json"));
    profile["database"]["file"] = (work / "cloud.json").string();
    std::ofstream(work / "device.json") << profile.dump();
    const std::vector<std::string> device = {"--no-clear", "--device", (work / "device.json").string()};
    const std::vector<std::string> signIn = {"press 1",   "wait 6",         "press Setting", "wait 0.5",
                                             "press Log", "press Facebook", "wait 2"};

    // The first phone has three levels done ...
    ASSERT_EQ(play({"quit"}, device).status, 0);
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
    EXPECT_TRUE(has(testing_support::readWhole(work / "cloud.json"), "\"gem\":20"));

    // The second phone on its own data folder: the same account finds the progress in the cloud,
    // and closing the overlay takes it to the hotel of its latest level.
    data = (work / "data2").string();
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
    EXPECT_TRUE(has(third.out.substr(third.out.find("> pressed SignOut")), "SaveProgressPanel\n"));
}

TEST_F(PlayCommand, TheSideScreensOfTheLobbyTakeKeys) {
    ASSERT_EQ(play({"quit"}).status, 0);
    auto shown = testing_support::runProgram(work.path(), {"--data", data, "--assets", HOTEL_ASSETS_DIR, "save", "show"});
    auto record = nlohmann::json::parse(shown.out);
    record["levelsDoneByHotel"] = {12, 0, 0};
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
    for (const char* part : {"SubCanvasMenu: SettingState\n", "  Music: off\n", "opened link 1: mailto:",
                             "SubCanvasMenu: SelectHotelState\n", "  LevelText: 12/20\n", "coins 400",
                             "  TextTime: 03:59:5", "SubCanvasMenu: CharacterState\n", "> pressed Look4Buy\n",
                             "Sub2Canvas: ShopPanel\n"})
        EXPECT_TRUE(has(r.out, part)) << part << "\n" << r.out;
}

TEST_F(PlayCommand, TheTestersPanelShowsOnATestersDeviceAndChecksItsFields) {
    auto plain = play({"press 1", "wait 6", "quit"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_FALSE(has(plain.out, "CheatPanel"));
    auto r = play({"press 1", "wait 6", "type CheatGems 25", "press CheatAddGem", "wait 0.5", "type CheatGems lots",
                   "press CheatAddGem", "wait 0.5", "type CheatHotel 9", "type CheatLevel 1", "press CheatGoToLevel",
                   "wait 0.5", "quit"},
                  {"--no-clear", "--tester"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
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
    EXPECT_LT(r.out.find("hands: empty, empty\n"), held);
    EXPECT_NE(r.out.find("hands: Raw Patty, empty\n", held), std::string::npos);
    const auto thrown = r.out.find("> pressed HandSlot0\n", held);
    ASSERT_NE(thrown, std::string::npos) << r.out;
    // The frame after the press: the hand is empty and its button gone.
    const auto frame = r.out.rfind("buttons: ", thrown);
    const std::string emptied = "buttons: [1] Pause\nclock ";
    EXPECT_EQ(r.out.compare(frame, emptied.size(), emptied), 0) << r.out.substr(frame, 80);
    EXPECT_NE(r.out.find("hands: empty, empty\n", frame), std::string::npos);
}

TEST_F(PlayCommand, TheSameScriptDrawsTheSameFrames) {
    const auto lines = kToLevelOne + std::vector<std::string>{"tap a", "wait 1.5", "tap BlueRoom", "wait 2"};
    auto first = play(lines);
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
    EXPECT_NE(r.out.find("MainStateMachine: PlayState\n", paused), std::string::npos) << "back in play after Continue";
}

TEST_F(PlayCommand, TheBangKeySendsTheGameToTheBackgroundAndBack) {
    auto r = play({"wait 1", "!", "wait 1", "!", "wait 1", "background", "foreground", "foreground"},
                  {"--no-clear", "--log-level", "info"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.out, "> in the background (! brings it back)\n")) << r.out;
    EXPECT_TRUE(has(r.out, "> back in the foreground\n")) << r.out;
    EXPECT_TRUE(has(r.out + r.err, "AppOpen: App State changed to : Background"));
    EXPECT_TRUE(has(r.out + r.err, "AppOpen: App State changed to : Foreground"));
    EXPECT_TRUE(has(r.err, "hotel: error: script line 8: the game is in the foreground already\n")) << r.err;
}

TEST_F(PlayCommand, ALostLevelGoesBackToTheLobbyWhosePlayStartsTheLevelAgain) {
    auto r = play(kToLevelOne + std::vector<std::string>{"wait 130", "press Close", "wait 5", "press Quit", "wait 6",
                                                         "press 1", "wait 4", "quit"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto offer = r.out.find("SubCanvasMenu: SecondChanceState\n");
    ASSERT_NE(offer, std::string::npos) << "the continue offer once the time is up";
    const std::string offerButtons = "buttons: [1] Buy [2] Close\n";
    auto buttons = r.out.find("buttons: ", offer);
    EXPECT_EQ(r.out.compare(buttons, offerButtons.size(), offerButtons), 0)
        << "the offer covers the level's buttons: " << r.out.substr(buttons, 60);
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
    auto r = play({"wait 0.5"}, {});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(has(r.out, kClear)) << r.out;
    EXPECT_FALSE(has(r.out, "\x1b[")) << r.out;
    EXPECT_TRUE(has(r.out, kSplash));
}

TEST_F(PlayCommand, StandardInputThatIsNotATerminalIsTheScript) {
    auto r = playFromStdin("# to the lobby\npress 1\n\nwait 6\nq\nwait 100\n", {"--no-clear"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "MainStateMachine: LobbyState\n")) << r.out;
    EXPECT_TRUE(fs::is_regular_file(saveFile));

    auto empty = testing_support::runProgram(work.path(), with({"--no-clear"}));  // stdin: /dev/null
    EXPECT_EQ(empty.status, 0) << empty.err;
    EXPECT_TRUE(has(empty.out, kSplash));
}

TEST_F(PlayCommand, BadScriptLinesExitWithStatusTwoBeforeTheGameStarts) {
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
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
        EXPECT_EQ(r.err.rfind("hotel: error: script " + path + " line ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(saveFile));
    }
    auto missing = testing_support::runProgram(work.path(), with({"--script", (work / "none.txt").string()}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(has(missing.err, "script not found: ")) << missing.err;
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
        fs::remove_all(data);
        auto r = play(c.lines);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(has(r.err, "hotel: error: " + c.message + "\n")) << r.err;
        EXPECT_TRUE(has(r.out, "play: saved; goodbye\n"));
        EXPECT_TRUE(fs::is_regular_file(saveFile)) << "the game quits as it does on q";
    }
}
