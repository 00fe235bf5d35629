#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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

// The program in one data folder, as a player runs it: autoplay, play with a script, save show.
class LobbyFeatures : public ::testing::Test {
protected:
    testing_support::TempDir work;
    std::string data = (work / "data").string();

    Outcome run(std::vector<std::string> args) {
        return testing_support::runOnData(work.path(), data, std::move(args));
    }
    Outcome play(const std::vector<std::string>& lines, std::vector<std::string> extra = {}) {
        std::ofstream out(work / "script.txt");
        for (const auto& line : lines) out << line << "\n";
        out.close();
        std::vector<std::string> args{"play", "--no-clear", "--script", (work / "script.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }
    nlohmann::json record() { return nlohmann::json::parse(run({"save", "show"}).out, nullptr, false); }
    nlohmann::json prefs() {
        std::ifstream in(fs::path(data) / "prefs.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The local date and time `stamp` seconds after 2000-01-01 00:00, as the wall-clock option takes it.
std::string isoOf(double stamp) {
    long long seconds = static_cast<long long>(std::floor(stamp));
    long long days = seconds / 86400 + 10957;  // days from 1970-01-01
    const long long inDay = seconds % 86400;
    days += 719468;  // civil date of a day count
    const long long era = days / 146097, doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld", year, month, day, inDay / 3600,
                  inDay / 60 % 60, inDay % 60);
    return text;
}

const nlohmann::json* eventOf(const nlohmann::json& record, int id) {
    for (const auto& progress : record.at("eventProgresses"))
        if (progress.value("id", 0) == id) return &progress;
    return nullptr;
}

}  // namespace

// Hotel 1's level 15 won with coins starts its event; near its end the next launch's lobby shows
// the star rewards in its panel, and the countdown running out in the lobby ends the event with
// its result screen, whose share attaches a capture of the screen's size.
TEST_F(LobbyFeatures, TheReputationEventStartsFromItsLevelShowsItsRewardsAndEndsInTheLobby) {
    auto started = run({"--log-level", "error", "autoplay", "--hotel", "1", "--from", "15", "--levels", "2", "--seed",
                        "1", "--wall-clock", "2026-03-02T10:00:00"});
    ASSERT_EQ(started.status, 0) << started.err << started.out;
    const auto before = record();
    const auto* event = eventOf(before, 300001);
    ASSERT_NE(event, nullptr) << before.dump();
    ASSERT_EQ(event->value("lifeTime", 0), 72 * 3600);
    EXPECT_FALSE(event->value("isDone", true));
    const double end = event->value("firstSpawn", 0.0) + 72 * 3600;

    auto r = play({"wait 1", "press 1", "wait 8", "press RewardBox1", "wait 1", "press Close", "wait 1", "press Claim",
                   "wait 3", "press Claim", "wait 150", "press Share", "wait 2", "quit"},
                  {"--wall-clock", isoOf(end - 120)});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_TRUE(has(r.out, "Panel: ReputationEventPanel\n")) << r.out;
    EXPECT_TRUE(has(r.out, "  Icon: Gems\n  Amount: x20\n  Icon: Coins\n  Amount: x500\n  Icon: MoveSpeed\n  Amount: x1\n"))
        << r.out;
    EXPECT_TRUE(has(r.out, "Panel: ReputationEndEvent\n")) << r.out;
    const auto after = record();
    const auto* ended = eventOf(after, 300001);
    ASSERT_NE(ended, nullptr);
    EXPECT_TRUE(ended->value("isDone", false));

    const auto shot = testing_support::readWhole(fs::path(data) / "cache" / "sharedImg.png");
    ASSERT_GE(shot.size(), 24u);
    auto word = [&](size_t at) {
        unsigned v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(shot[at + i]);
        return v;
    };
    EXPECT_EQ(word(16), 1080u);  // the shipped device profile's screen
    EXPECT_EQ(word(20), 2340u);
}

// The pause screen's switches are buttons; what they switch is kept.
TEST_F(LobbyFeatures, ThePauseScreensSwitchesTurnMusicAndVibrationOff) {
    ASSERT_EQ(play({"quit"}).status, 0);
    auto seen = record();
    seen["tutorialsData"] = {101};  // level 1's walk-through was played
    ASSERT_EQ(run({"save", "write", seen.dump()}).status, 0);
    auto r = play({"press 1", "wait 6", "press Play", "wait 14", "p", "wait 1", "press Music", "press Vibration",
                   "wait 0.5", "press Continue", "wait 1", "q"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const auto paused = r.out.find("MainStateMachine: PauseState\n");
    ASSERT_NE(paused, std::string::npos) << r.out;
    const auto pressed = r.out.find("> pressed Music\n", paused);
    ASSERT_NE(pressed, std::string::npos) << r.out;
    EXPECT_TRUE(has(r.out.substr(paused, pressed - paused), "  MusicOnPanel: on\n  SfxOnPanel: on\n  VibrationOnPanel: on\n"))
        << r.out;
    EXPECT_TRUE(has(r.out.substr(pressed), "  MusicOffPanel: off\n  SfxOnPanel: on\n  VibrationOffPanel: off\n")) << r.out;
    const auto kept = prefs();
    EXPECT_EQ(kept.value("music_audio", 1), 0);
    EXPECT_EQ(kept.value("vibration_audio", 1), 0);
}

// A tester's jump to the level after a hotel's last required one: the lobby's move to the next
// hotel waits for the jump's own load, then takes place.
TEST_F(LobbyFeatures, TheTestersJumpPastAHotelsLastLevelMovesToTheNextHotel) {
    auto r = play({"press 1", "wait 6", "type CheatHotel 1", "type CheatLevel 21", "press CheatGoToLevelAfterWin",
                   "wait 15", "quit"},
                  {"--tester", "--log-level", "info"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_FALSE(has(r.out + r.err, "Hotel_2 is not loaded")) << r.out;
    EXPECT_TRUE(has(r.out + r.err, "a load is running; Hotel_2 loads after it")) << r.out;
    // Hotel 2's lobby: its level 1 and its event notice (hotel 1 shows none).
    const auto moved = r.out.rfind("MainStateMachine: LobbyState\n  LevelText: Level 1\n  ProgressNumber: 1/10\n");
    EXPECT_NE(moved, std::string::npos) << r.out;
}
