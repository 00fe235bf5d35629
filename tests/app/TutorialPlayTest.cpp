/*
 * Drives the program through scripts of key presses, taps and waits, and judges the tutorials by
 * the frames it prints. A test may first put a save record in place, then plays a script and
 * searches the output by position, so that the order of the steps counts as well as their text.
 * Every run of one test works on the same data directory, and that is how a second run can show
 * that a tutorial does not come back. Waiting steps are recognised by clock lines that stay equal
 * from frame to frame, and rewards or logged steps by numbers read from the output, the
 * preferences file or the record.
 */
#include <gtest/gtest.h>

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

// The tutorials as a player meets them in `hotel play`, from a save record written for the part
// of the game each one belongs to.
class TutorialPlay : public ::testing::Test {
protected:
    testing_support::TempDir work;
    // Must stay below `work`: members are initialised in the order they are declared, and this
    // path is built from that directory.
    std::string data = (work / "data").string();

    Outcome program(std::vector<std::string> args) {
        return testing_support::runOnData(work.path(), data, std::move(args));
    }
    Outcome play(const std::vector<std::string>& lines) {
        // Opening the stream truncates the file, so a second script in the same test replaces the
        // first instead of adding to it.
        std::ofstream out(work / "script.txt");
        for (const auto& line : lines) out << line << "\n";
        // The lines have to be on disk before the program is started to read them; without the
        // close they could still sit in the stream's buffer.
        out.close();
        return program({"play", "--no-clear", "--script", (work / "script.txt").string()});
    }
    // A fresh record with `passed` levels of hotel 1 done and the tutorials `seen` already shown.
    void startAt(int passed, const std::vector<int>& seen) {
        // A run that quits at once comes first, then the record as the program shows it is edited,
        // so every field but the two set below keeps the program's own value.
        ASSERT_EQ(play({"quit"}).status, 0);
        auto record = nlohmann::json::parse(program({"save", "show"}).out);
        // One entry for each of three hotels; startAt(7, ...) stores [7, 0, 0], which makes level
        // 8 the next one in hotel 1.
        record["levelsDoneByHotel"] = {passed, 0, 0};
        record["tutorialsData"] = seen;
        ASSERT_EQ(program({"save", "write", record.dump()}).status, 0);
    }
    nlohmann::json prefs() { return nlohmann::json::parse(testing_support::readWhole(fs::path(data) / "prefs.json")); }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each part found after the one before it; the position after the last, or npos.
size_t inOrder(const std::string& text, const std::vector<std::string>& parts, std::string& missing) {
    // An empty list of parts gives 0, not npos. `missing` is written only on failure, to name the
    // first part not found.
    size_t at = 0;
    for (const auto& part : parts) {
        at = text.find(part, at);
        if (at == std::string::npos) {
            missing = part;
            return at;
        }
        // Stepping past the match makes a part listed twice need two separate places in the text,
        // as with the GrillKitchenSlot0 step, which is expected once before the cooking and once
        // after it.
        at += part.size();
    }
    return at;
}

// The "clock" lines of the frames between two places of the output.
std::vector<std::string> clocks(const std::string& text, size_t from, size_t to) {
    std::vector<std::string> out;
    // The newline in the pattern admits only lines that begin with "clock ", so `at` is the
    // newline before the line. With `at` 10 and the next newline at 25, the copy starts at 11 and
    // takes 14 characters. Passing npos as `to` reads to the end of the text.
    for (size_t at = text.find("\nclock ", from); at != std::string::npos && at < to; at = text.find("\nclock ", at + 1))
        out.push_back(text.substr(at + 1, text.find('\n', at + 1) - at - 1));
    return out;
}

// The coins of the currency bar in the last frame drawn before `at`.
int coinsAt(const std::string& text, size_t at) {
    const std::string label = " | coins ";
    const auto found = text.rfind(label, at);
    // -1 stands for no currency bar before `at`. stoi stops at the first character that is not a
    // digit, so what follows the coins on the line does no harm.
    return found == std::string::npos ? -1 : std::stoi(text.substr(found + label.size()));
}

const std::vector<std::string> kLobby = {"press 1", "wait 6"};
// The day's login reward, which the lobby opens once a day from hotel 1's level 4 on.
const std::vector<std::string> kDailyReward = {"press Claim", "wait 3", "press Claim", "wait 3"};

// Takes `a` by value so that a chain of + can build on the temporary. A braced list cannot be an
// operand of +, which is why callers spell out std::vector<std::string>{...}.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(TutorialPlay, TheFirstLevelLeadsThroughEachTaskByTappingWhatEachStepPointsAtOnce) {
    const std::vector<std::string> walk = {
        "press Play", "wait 10", "press Tutorial", "wait 6", "tap CheckInDesk", "wait 2", "tap BlueRoom", "wait 5.5",
        "tap PattyFridge", "wait 0.5", "tap GrillKitchenSlot0", "wait 12", "tap GrillKitchenSlot0", "wait 0.5",
        "tap BlueRoom", "wait 10", "tap CheckOutDesk", "wait 0.5", "tap LinenCupboard", "wait 8", "tap BlueRoom",
        "wait 5", "quit"};
    auto r = play(kLobby + walk);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    std::string missing;
    const std::vector<std::string> steps = {
        "  Dialog: Welcome to your hotel!", "tutorial; press Tutorial to go on\n",
        "  Dialog: A guest waits at the desk: tap the desk (CheckInDesk)", "tutorial: points at CheckInDesk; tap CheckInDesk to go on\n",
        "tutorial: points at BlueRoom; tap BlueRoom to go on\n", "wants a Burger",
        "tutorial: points at PattyFridge; tap PattyFridge to go on\n",
        "tutorial: points at GrillKitchenSlot0; tap GrillKitchenSlot0 to go on\n", "cooks on the grill",
        "tutorial: points at GrillKitchenSlot0; tap GrillKitchenSlot0 to go on\n",
        "tutorial: points at BlueRoom; tap BlueRoom to go on\n", "waits at the check-out desk",
        "tutorial: points at CheckOutDesk; tap CheckOutDesk to go on\n",
        "tutorial: points at LinenCupboard; tap LinenCupboard to go on\n", "hands: Cleaning Kit",
        "tutorial: points at BlueRoom; tap BlueRoom to go on\n", "That is the whole job!"};
    EXPECT_NE(inOrder(r.out, steps, missing), std::string::npos) << missing << "\n" << r.out;

    // While the desk step waits the game stands still and only the desk takes a tap.
    const auto waits = r.out.find("tutorial: points at CheckInDesk; tap CheckInDesk to go on\n");
    const auto tapped = r.out.find("> tapped CheckInDesk\n", waits);
    // Covers both searches: if the desk step never showed, `waits` is npos, and a search from npos
    // finds nothing either.
    ASSERT_NE(tapped, std::string::npos);
    const auto frozen = clocks(r.out, waits, tapped);
    // With a single frame the loop below would compare a line with itself and prove nothing.
    ASSERT_GE(frozen.size(), 2u);
    for (const auto& line : frozen) EXPECT_EQ(line, frozen.front());
    const auto board = r.out.substr(waits, tapped - waits);
    EXPECT_TRUE(has(board, "  [a] CheckInDesk: 1 waiting")) << board;
    // The six spaces are the indent of two plus the width of "[a] ", so this matches the desk only
    // when it is listed without a key letter.
    EXPECT_TRUE(has(board, "\n      CheckOutDesk: no one waiting\n")) << board;

    // Each step logged its funnel step once.
    const auto logged = prefs();
    for (int step = 1; step <= 12; ++step)
        EXPECT_EQ(logged.value("FunnelLog_tut_gameplay_" + std::to_string(step), 0), 1) << step;

    // Shown once: level 1 again starts without it.
    auto again = play(kLobby + std::vector<std::string>{"press Play", "wait 14", "quit"});
    ASSERT_EQ(again.status, 0) << again.err;
    // Shows that the second run did reach the level; otherwise the missing dialog would say
    // nothing.
    EXPECT_TRUE(has(again.out, "MainStateMachine: PlayState\n"));
    EXPECT_FALSE(has(again.out, "Dialog: Welcome to your hotel!"));
    EXPECT_FALSE(has(again.out, "\ntutorial"));
}

TEST_F(TutorialPlay, TheFirstLevelWithARuleExplainsItOnceAndFreezesTheGameUntilTapped) {
    startAt(7, {101, 102});  // level 8 is the first with a rule: nothing may be thrown away
    const std::vector<std::string> toLevel = {"press Play", "wait 3", "press Play", "wait 12"};
    auto r = play(kLobby + kDailyReward + toLevel + std::vector<std::string>{"wait 2", "press Tutorial", "wait 2", "quit"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const auto shown = r.out.find("  Dialog: A rule for this level: nothing may be thrown away.");
    ASSERT_NE(shown, std::string::npos) << r.out;
    const auto pressed = r.out.find("> pressed Tutorial\n", shown);
    ASSERT_NE(pressed, std::string::npos);
    const auto frozen = clocks(r.out, shown, pressed);
    ASSERT_GE(frozen.size(), 2u);
    for (const auto& line : frozen) EXPECT_EQ(line, frozen.front());
    const auto after = clocks(r.out, pressed, std::string::npos);
    ASSERT_FALSE(after.empty());
    EXPECT_NE(after.back(), frozen.front()) << "the game runs on after the tap";

    // No kDailyReward this time: the first run has already claimed the day's reward, so no panel
    // stands in the way.
    auto again = play(kLobby + toLevel + std::vector<std::string>{"quit"});
    ASSERT_EQ(again.status, 0) << again.err << again.out;
    EXPECT_TRUE(has(again.out, "MainStateMachine: PlayState\n"));
    EXPECT_FALSE(has(again.out, "A rule for this level")) << "the tutorial event fired once";
}

TEST_F(TutorialPlay, TheHotelMapOpensWithItsTutorialAfterTheLobbysPopupsAndOnlyOnce) {
    startAt(11, {101, 102, 103, 201});
    auto r = play(kLobby + kDailyReward +
                  std::vector<std::string>{"press Tutorial", "wait 2", "press Map", "wait 2", "press Hotel1Bonus",
                                           "wait 2", "press Swipe", "wait 2", "press Close", "wait 2", "quit"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    std::string missing;
    const std::vector<std::string> steps = {
        "Panel: DailyRewardPanel",  // the day's reward comes first; the tutorial waits for it
        "  Dialog: New: the hotel map!", "tutorial; press Tutorial to go on\n", "  Dialog: Press Map to open it.",
        "buttons: [1] Map\ntutorial: points at Map; press Map to go on\n", "SubCanvasMenu: SelectHotelState\n",
        "tutorial: points at Hotel1Bonus; press Hotel1Bonus to go on\n", "tutorial; press Swipe to go on\n",
        "tutorial; press Close to go on\n", "> pressed Close\n", "MainStateMachine: LobbyState\n"};
    EXPECT_NE(inOrder(r.out, steps, missing), std::string::npos) << missing << "\n" << r.out;
    const auto bonus = r.out.find("tutorial: points at Hotel1Bonus; press Hotel1Bonus to go on\n");
    ASSERT_NE(bonus, std::string::npos);
    // The first reading is the last bar of the whole output, the second the last one printed
    // before the bonus step, so the difference spans the press on Hotel1Bonus.
    EXPECT_EQ(coinsAt(r.out, r.out.size()) - coinsAt(r.out, bonus), 400) << "the coin bonus";

    auto again = play(kLobby + std::vector<std::string>{"wait 2", "quit"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(has(again.out, "the hotel map!"));
}

TEST_F(TutorialPlay, TheFirstMagicHatComesWithTheTroubleItHelpsOutOf) {
    startAt(9, {101, 102, 201, 211});  // the level 10 tutorial alone
    auto r = play(kLobby + kDailyReward +
                  std::vector<std::string>{"press Play", "wait 1", "press Tutorial", "wait 0.5", "press Tutorial",
                                           "wait 0.5", "press Close", "wait 3", "press Play", "wait 12", "press Hat",
                                           "wait 5", "tap WaterShelf", "wait 3", "quit"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const auto waits = r.out.find("buttons: [1] Hat\ntutorial: points at Hat; press Hat to go on\n");
    ASSERT_NE(waits, std::string::npos) << r.out;
    // Cuts the text at the next "---" line, so the details below must all stand in the one frame
    // where the Hat step waits, not somewhere later in the run.
    const auto frame = r.out.substr(waits, r.out.find("\n---", waits) - waits);
    for (const char* part : {"CheckInDesk: 2 waiting", "BlueRoom: occupied, orders ", "(red, ", "SandRoom: dirty",
                             "WaterShelf (makes Water): working, 2 s left"})
        EXPECT_TRUE(has(frame, part)) << part << "\n" << frame;
    EXPECT_TRUE(has(r.out.substr(waits), "  Dialog: Boosters get you out of a tight spot."));
    // The shelf worked at a third of its time for the tutorial (3 of 10 s); its next work, once the
    // tutorial is over, takes its own time again.
    const auto taken = r.out.find("> tapped WaterShelf\n", waits);
    ASSERT_NE(taken, std::string::npos);
    const std::string label = "WaterShelf (makes Water): working, ";
    // Looks for the label only after the water is in hand, so the time read belongs to the shelf's
    // next work and not to the one the tutorial shortened.
    const auto next = r.out.find(label, r.out.find("hands: Water", taken));
    ASSERT_NE(next, std::string::npos) << r.out.substr(taken);
    // The limit is 8 rather than 10 because some time may pass before the frame is drawn; "9 s
    // left" gives 9 and passes, while a work still cut to 3 s could not.
    EXPECT_GE(std::stoi(r.out.substr(next + label.size())), 8) << r.out.substr(next, 40);
    // Asks the program for its record after the play run has ended, so the count checked is the
    // saved one.
    auto record = nlohmann::json::parse(program({"save", "show"}).out);
    EXPECT_EQ(record["boosts"][3]["quantity"].get<int>(), 3) << "the first hat is free";
}
