#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/terminal/FrameModel.h"
#include "app/ProgramRunner.h"
#include "app/terminal/RichText.h"
#include "support/TempDir.h"

// Every frame a player sees is in words: no localisation key, no rich-text tag, no object id.
namespace {

namespace fs = std::filesystem;
using Outcome = testing_support::ProgramOutcome;

constexpr const char* kWallClock = "2026-12-31T10:00:00";

// From the splash: each locked feature of the lobby, then hotel 1's first level through its tutorial.
const std::vector<std::string> kFirstVisit = {
    "press 1",        "wait 6",        "press Map",     "wait 1", "press Close",  "wait 1",
    "press DressRoom", "wait 1",       "press Go",      "wait 1", "press Close",  "wait 1",
    "press DailyMission", "wait 1",    "press Close",   "wait 1", "press Market", "wait 1",
    "press Close",    "wait 1",        "press Play",    "wait 10", "press Tutorial", "wait 6",
    "tap CheckInDesk", "wait 2",       "tap BlueRoom",  "wait 5.5", "tap PattyFridge", "wait 0.5",
    "tap GrillKitchenSlot0", "wait 12", "tap GrillKitchenSlot0", "wait 0.5", "tap BlueRoom", "wait 10",
    "tap CheckOutDesk", "wait 0.5",    "tap LinenCupboard", "wait 8", "tap BlueRoom", "wait 5",
    "press Pause",    "wait 1",        "quit"};

// After a career of 25 levels into hotel 2: the gift box that waits in the lobby, then each screen
// of the lobby (the market still locked: one level short).
const std::vector<std::string> kTour = {
    "press 1", "wait 8", "wait 3", "press Claim", "wait 2",
    "press Upgrade", "wait 1", "press 1", "wait 0.5", "press Close", "wait 1",
    "press FreeGem", "wait 1", "press Close", "wait 1",
    "press ReputationNoti", "wait 1", "press Ok", "wait 1",
    "press StarterPack", "wait 1", "press Close", "wait 1",
    "press ProgressGiftButton1", "wait 1", "press Close", "wait 1",
    "press Setting", "wait 1", "press Language", "wait 1", "press Close", "wait 1",
    "press Rate", "wait 1", "press Close", "wait 1", "press GiftCode", "wait 1", "press Close", "wait 1",
    "press Close", "wait 1",
    "press Shop", "wait 1", "press More", "wait 1", "press Close", "wait 1",
    "press Map", "wait 3", "press Hotel3", "wait 1", "press Close", "wait 3",
    "press DressRoom", "wait 3", "press Look4", "wait 1", "press Gender", "wait 1", "press Look6", "wait 1",
    "press Close", "wait 3",
    "press DailyMission", "wait 1", "press Close", "wait 1",
    "press Market", "wait 1", "press Close", "wait 1",
    "press Play", "wait 2", "press NextSkin", "wait 0.5", "press NextSkin", "wait 0.5", "press BackSkin", "wait 0.5",
    "press Play", "wait 8", "tap a", "wait 3", "press Pause", "wait 1",
    "quit"};

// One level later: the market through its tutorial, and the missions. The level was played on a clock
// put back to the career's start, so the progress gift's cooldown ran from then and the gift opens first.
const std::vector<std::string> kMarket = {"press 1", "wait 8", "wait 3", "press Close", "wait 1", "press Tutorial", "wait 1",
                                          "press Market", "wait 2", "press Close", "wait 2",
                                          "press DailyMission", "wait 1", "press Close", "wait 1", "quit"};

class TextScan : public ::testing::Test {
protected:
    testing_support::TempDir work;
    std::string data = (work / "data").string();

    std::vector<std::string> common() { return {"--data", data, "--assets", HOTEL_ASSETS_DIR}; }
    Outcome play(const std::vector<std::string>& lines) {
        std::ofstream out(work / "script.txt");
        for (const auto& line : lines) out << line << "\n";
        out.close();
        auto args = common();
        for (const char* a : {"play", "--no-clear", "--script"}) args.emplace_back(a);
        args.push_back((work / "script.txt").string());
        return testing_support::runProgram(work.path(), args);
    }
};

// The keys of the shipped table that no player text would hold ("mission_name_4", "b1").
std::set<std::string> machineKeys() {
    std::ifstream in(fs::path(HOTEL_ASSETS_DIR) / "Localization" / "English.json");
    const auto table = nlohmann::json::parse(in);
    std::set<std::string> keys;
    for (const auto& [key, text] : table.items())
        if (key.find_first_of("_0123456789") != std::string::npos) keys.insert(key);
    return keys;
}

// What a line shows the player: a text line without the object name before its text.
std::string shown(const std::string& line) {
    if (line.rfind("  ", 0) != 0) return line;
    const auto colon = line.find(": ");
    return colon == std::string::npos ? line : line.substr(colon + 2);
}

// Each line of the frames that holds a localisation key, a rich-text tag, a placeholder or an
// id with an underscore; the buttons (the names keys press) and the answers to keys aside.
std::vector<std::string> rawTexts(const std::string& frames) {
    static const auto keys = machineKeys();
    static const std::regex token("[A-Za-z0-9_]+");
    std::vector<std::string> found;
    std::istringstream in(frames);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("buttons:", 0) == 0 || line.rfind("> ", 0) == 0 || line.rfind("--- ", 0) == 0) continue;
        const auto text = shown(line);
        bool raw = text.find("<color") != std::string::npos || text.find("</") != std::string::npos ||
                   text.find("{0}") != std::string::npos || text.find("{1}") != std::string::npos;
        for (std::sregex_iterator it(text.begin(), text.end(), token), end; !raw && it != end; ++it)
            raw = it->str().find('_') != std::string::npos || keys.count(it->str()) > 0;
        if (raw) found.push_back(line);
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

}  // namespace

// The line front end drops the rich-text tags the game's texts carry, and only those.
TEST(RichTextPlain, DropsKnownTagsAndKeepsTheRest) {
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#42BF00>+15% </color>Move speed", "+15% Move speed"},
        {"<b>Bold</b> and <i>slanted</i> <size=30>big</size>", "Bold and slanted big"},
        {"a < b > c", "a < b > c"},
        {"<colour>kept</colour>", "<colour>kept</colour>"},
        {"<color=#fff unterminated", "<color=#fff unterminated"},
        {"<>", "<>"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(app::RichText::Plain(text), shown) << text;
}

TEST(TextScanRule, FlagsKeysTagsPlaceholdersAndIdsButNotWords) {
    const std::string frames =
        "hearts 5 | coins 0 | gems 0\nMainStateMachine: LobbyState\n  LevelText: Level 8\n"
        "  Title: mission_name_4\n  OutfitBonus0: <color=#42BF00>+15% </color>Move speed\n"
        "Panel: PackPopup_hotel_starter_1\n  Description: Win {1} levels\n  Price: 40 gems\n"
        "buttons: [1] Pack_hotel_gems_1\n> pressed Pack_hotel_gems_1\n";
    EXPECT_EQ(rawTexts(frames), (std::vector<std::string>{"  Title: mission_name_4",
                                                          "  OutfitBonus0: <color=#42BF00>+15% </color>Move speed",
                                                          "Panel: PackPopup_hotel_starter_1",
                                                          "  Description: Win {1} levels"}));
}

TEST_F(TextScan, AFirstVisitShowsEveryTextInWords) {
    auto r = play(kFirstVisit);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(joined(rawTexts(r.out)), "");
    // The gates say what they count.
    for (const char* part : {"  MapUnlock: Opens after 11 levels won\n", "  Unlock: Opens after 23 levels won\n",
                             "  Description: Win 26 levels to unlock it: the levels won in every hotel count.\n"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST_F(TextScan, ACareerAndATourOfEveryScreenShowEveryTextInWords) {
    auto autoplay = [&](const char* levels) {
        auto args = common();
        for (const char* a : {"autoplay", "--levels", levels, "--side-trips", "visit", "--wall-clock", kWallClock})
            args.emplace_back(a);
        return testing_support::runProgram(work.path(), args);
    };
    auto career = autoplay("25");
    ASSERT_EQ(career.status, 0) << career.err << career.out;
    EXPECT_EQ(joined(rawTexts(career.out)), "");
    auto tour = play(kTour);
    ASSERT_EQ(tour.status, 0) << tour.err << tour.out;
    EXPECT_EQ(joined(rawTexts(tour.out)), "");
    ASSERT_EQ(autoplay("1").status, 0);
    auto market = play(kMarket);
    ASSERT_EQ(market.status, 0) << market.err << market.out;
    EXPECT_EQ(joined(rawTexts(market.out)), "");
    // The screens that showed keys, ids or tags before.
    const std::string frames = tour.out + market.out;
    for (const char* part : {"SubCanvasMenu: FullGiftBoxState\n  Title: Hotel 2\n  Stage: Stage 1 of 6\n",
                             "SubCanvasMenu: DailyMissionState\n", "SubCanvasMenu: MarketState\n",
                             "SubCanvasMenu: CharacterState\n", "Panel: PackPopup\n", "  OutfitBonus0: +", " min\n",
                             " gems\n", "  Name: [x] English\n", "  TextInfo: Win level 20 of Mountain Lodge to open this hotel.\n",
                             "  Description: The reputation event starts when you win level 10 of Mountain Lodge.\n"})
        EXPECT_NE(frames.find(part), std::string::npos) << part;
}
