#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramRunner.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = testing_support::ProgramOutcome;

constexpr const char* kWallClock = "2026-12-31T10:00:00";
constexpr double kStart = 852026400;         // the same, in seconds since 2000 (a headless clock keeps local as UTC)
constexpr double kAhead = 900000000;         // a stamp some 18 months after it
constexpr double kFloatGrain = 64;           // stamps stored as floats lie up to this before now
constexpr double kRunSeconds = 3600;         // the run's clock moves by far less
const std::vector<std::string> kToTheLobby = {"press 1", "wait 8", "quit"};

// A data folder written as a player's files could be: a save record and a preferences file.
class StoredValues : public ::testing::Test {
protected:
    testing_support::TempDir work;
    std::string data = (work / "data").string();

    Outcome run(std::vector<std::string> args) { return testing_support::runOnData(work.path(), data, std::move(args)); }
    void writePrefs(const nlohmann::json& prefs) {
        fs::create_directories(data);
        std::ofstream(fs::path(data) / "prefs.json") << prefs.dump();
    }
    Outcome writeSave(const nlohmann::json& record) { return run({"save", "write", record.dump()}); }
    Outcome playToTheLobby() {
        std::ofstream out(work / "script.txt");
        for (const auto& line : kToTheLobby) out << line << "\n";
        out.close();
        return run({"--log-level", "warning", "play", "--no-clear", "--script", (work / "script.txt").string(),
                    "--wall-clock", kWallClock});
    }
    nlohmann::json prefs() {
        std::ifstream in(fs::path(data) / "prefs.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    nlohmann::json record() { return nlohmann::json::parse(run({"save", "show"}).out, nullptr, false); }
};

// The last line of `text` that starts with `prefix`.
std::string lastLine(const std::string& text, const std::string& prefix) {
    std::string found;
    size_t at = 0;
    while ((at = text.find(prefix, at)) != std::string::npos) {
        const size_t end = text.find('\n', at);
        found = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at += prefix.size();
    }
    return found;
}

double number(const nlohmann::json& v) { return v.is_string() ? std::stod(v.get<std::string>()) : v.get<double>(); }

}  // namespace

// A clock once set ahead leaves stamps after now; each counts as now, so no wait is longer than a
// full one from now: the starter offer's 48 hours, the VIP sale's window, the map's coin bonus and
// an upgrade's delivery.
TEST_F(StoredValues, StampsAfterNowAreStoredAgainAsNow) {
    writePrefs({{"hotel_starter_1_first_spawn", kAhead},
                {"TimeStartSale_VipMember", std::to_string(kAhead)},
                {"TimeStartCountDownBonus_Map_1", std::to_string(kAhead)}});
    const auto written = writeSave({{"levelsDoneByHotel", {12, 0, 0}}, {"items", {{{"id", 11001}, {"level", 1}, {"timeStamp", kAhead}}}}});
    ASSERT_EQ(written.status, 0) << written.err;
    const auto played = playToTheLobby();
    ASSERT_EQ(played.status, 0) << played.err << played.out;

    const std::string countDown = lastLine(played.out, "  CountDown: ");
    int hours = -1, minutes = -1, seconds = -1;
    ASSERT_EQ(std::sscanf(countDown.c_str(), "  CountDown: %d:%d:%d", &hours, &minutes, &seconds), 3) << played.out;
    EXPECT_LT(hours, 48) << countDown;  // the offer's lifetime from now, not from its stamp

    const auto p = prefs();
    const auto saved = record();
    struct Stamp {
        const char* what;
        std::function<double()> read;
    };
    const std::vector<Stamp> stamps = {
        {"the VIP sale's start", [&] { return number(p.at("TimeStartSale_VipMember")); }},
        {"the map bonus of hotel 1", [&] { return number(p.at("TimeStartCountDownBonus_Map_1")); }},
        {"the starter offer's first showing", [&] { return number(p.at("hotel_starter_1_first_spawn")); }},
        {"the delivery of item 11001", [&] {
             for (const auto& item : saved.at("items"))
                 if (item.at("id") == 11001) return item.at("timeStamp").get<double>();
             return -1.0;
         }}};
    for (const auto& s : stamps) {
        const double stamp = s.read();
        EXPECT_GE(stamp, kStart - kFloatGrain) << s.what;
        EXPECT_LE(stamp, kStart + kRunSeconds) << s.what;
    }
}

// Counts no game writes (an edited save) are held within the bounds the game keeps them in, with
// one log line naming them, and the run goes on with them.
TEST_F(StoredValues, SaveCountsOutOfTheirBoundsAreHeldWithOneLine) {
    struct Case {
        nlohmann::json record;
        const char* hearts;  // the bar's start (with fewer than 5 hearts it goes on with the next one's wait)
        const char* purse;   // and its end
        const char* held;
    };
    const std::vector<Case> cases = {
        {{{"coin", -5}, {"gem", -7}}, "hearts 5 ", "| coins 0 | gems 0", "coin -5, gem -7"},
        {{{"heart", 99}, {"coin", 12}}, "hearts 5 ", "| coins 12 | gems 0", "heart 99"},
        {{{"heart", -3}, {"heartTimeStamp", kStart}, {"unlimitedHeartDuration", -60}}, "hearts 0 ", "| coins 0 | gems 0",
         "heart -3, unlimitedHeartDuration -60"},
    };
    for (const auto& c : cases) {
        fs::remove_all(data);
        ASSERT_EQ(writeSave(c.record).status, 0) << c.record.dump();
        const auto played = playToTheLobby();
        ASSERT_EQ(played.status, 0) << c.record.dump() << played.err;
        const std::string bar = lastLine(played.out, "hearts ");
        EXPECT_TRUE(bar.starts_with(c.hearts) && bar.ends_with(c.purse)) << c.record.dump() << ": " << bar;
        const std::string line = std::string("GameData: the save record holds ") + c.held + "; held within their bounds";
        const auto first = played.err.find(line);
        EXPECT_NE(first, std::string::npos) << c.record.dump() << "\n" << played.err;
        EXPECT_EQ(played.err.find(line, first + 1), std::string::npos) << "said twice:\n" << played.err;
    }
}
