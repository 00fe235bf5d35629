#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramRunner.h"
#include "data/OneTimeIds.h"
#include "support/TempDir.h"

namespace {

using Outcome = testing_support::ProgramOutcome;

// Runs `hotel autoplay` in a fresh data folder of its own.
Outcome autoplay(const testing_support::TempDir& work, const std::string& name, std::vector<std::string> args) {
    std::filesystem::create_directories(work / name);
    args.insert(args.begin(), {"--data", (work / name / "data").string(), "--assets", HOTEL_ASSETS_DIR, "--log-level",
                               "error", "autoplay"});
    return testing_support::runProgram(work / name, args);
}

std::vector<std::string> levelLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("hotel ", 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(Autoplay, SameSeedGivesTheSameLinesAndBusTrace) {
    testing_support::TempDir work;
    auto first = autoplay(work, "a", {"--levels", "3", "--seed", "11", "--trace", (work / "a" / "trace").string()});
    auto second = autoplay(work, "b", {"--levels", "3", "--seed", "11", "--trace", (work / "b" / "trace").string()});
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    ASSERT_EQ(second.status, 0) << second.err << second.out;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(levelLines(first.out).size(), 3u) << first.out;
    EXPECT_NE(first.out.find("autoplay: "), std::string::npos);
    const auto traceA = testing_support::readWhole(work / "a" / "trace");
    const auto traceB = testing_support::readWhole(work / "b" / "trace");
    EXPECT_EQ(traceA, traceB);  // the start-up waits on no network, so the whole trace replays
    for (const char* message : {"OnGameStart", "OnGamePlay", "OnGameEnd", "OnCustomerCheckin"})
        EXPECT_NE(traceA.find(message), std::string::npos) << message;
}

TEST(Autoplay, EachLineNamesTheLevelAndItsCounters) {
    testing_support::TempDir work;
    auto r = autoplay(work, "run", {"--levels", "2", "--seed", "3"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    auto lines = levelLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    for (const char* part : {"hotel 1 level 1: ", ", coins ", ", likes ", ", happy ", ", served ", " s, ", " frames",
                             ", upgrades "})
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    EXPECT_NE(r.out.find("(levels 2, seed 3)"), std::string::npos) << r.out;
}

int numberAfter(const std::string& line, const std::string& label) {
    const auto at = line.find(label);
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + label.size()));
}

int coinsOf(const std::string& line) { return numberAfter(line, ", coins "); }

// The ids of the shipped tutorials: the holders and the tutorial events of the tutorials' asset.
std::vector<int> shippedTutorials() {
    const auto asset = nlohmann::json::parse(
        testing_support::readWhole(std::filesystem::path(HOTEL_ASSETS_DIR) / "Tutorials" / "Tutorials.json"));
    std::vector<int> ids;
    for (const char* list : {"holders", "events"})
        for (const auto& t : asset.at(list)) ids.push_back(t.at("id").get<int>());
    return ids;
}

// The tutorial ids the run's save record holds as shown.
std::set<int> shownTutorials(const testing_support::TempDir& work, const std::string& name) {
    auto shown = testing_support::runProgram(work / name, {"--data", (work / name / "data").string(), "--assets",
                                                           HOTEL_ASSETS_DIR, "save", "show"});
    std::set<int> ids;
    if (shown.status != 0) ADD_FAILURE() << shown.err;
    const auto record = nlohmann::json::parse(shown.out);
    for (int key : record.at("tutorialsData"))
        for (int id : shippedTutorials())
            if (key == id || key == game::OneTimeIds::Key(game::OneTimeKind::Tutorial, id)) ids.insert(id);
    return ids;
}

// A career from a fresh save: the bot buys upgrades from the coins the levels and the gift boxes
// pay, declines every continue, waits out deliveries and energy on the wall clock, and passes
// most levels.
TEST(Autoplay, ACareerFromAFreshSavePassesFiftyOfSixtyPlays) {
    testing_support::TempDir work;
    auto r = autoplay(work, "career", {"--levels", "60", "--seed", "1", "--offers", "decline"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const auto lines = levelLines(r.out);
    ASSERT_EQ(lines.size(), 60u) << r.out;
    int won = 0, spent = 0, earned = 0;
    for (const auto& line : lines) {
        won += line.find(": win,") != std::string::npos ? 1 : 0;
        spent += numberAfter(line, ", upgrades ");
        earned += coinsOf(line);
    }
    EXPECT_GE(won, 50) << r.out;
    EXPECT_GT(spent, 0);
    const std::string summary = "coins earned " + std::to_string(earned) + " in levels and ";
    const auto at = r.out.find(summary);
    ASSERT_NE(at, std::string::npos) << r.out;
    const int rewards = std::stoi(r.out.substr(at + summary.size()));
    EXPECT_GT(rewards, 0);                // the gift boxes
    EXPECT_LE(spent, earned + rewards);  // a fresh save starts without coins: upgrades are paid from what was earned
    EXPECT_NE(r.out.find("spent on upgrades " + std::to_string(spent) + " and "), std::string::npos) << r.out;
    // The record holds the tutorials the career met: every shipped one, the bot following each.
    const auto met = shownTutorials(work, "career");
    for (int id : shippedTutorials()) EXPECT_TRUE(met.count(id)) << "tutorial " << id << " never shown";
}

TEST(Autoplay, NoUpgradePolicySpendsNothingAndTheWallClockStartGivesTheSameRun) {
    testing_support::TempDir work;
    const std::vector<std::string> args{"--levels", "6", "--seed", "5", "--upgrades", "none", "--wall-clock",
                                        "2026-12-31T22:00:00"};
    auto a = autoplay(work, "a", args);
    auto b = autoplay(work, "b", args);
    ASSERT_EQ(a.status, 0) << a.err << a.out;
    EXPECT_EQ(a.out, b.out);
    for (const auto& line : levelLines(a.out)) EXPECT_EQ(numberAfter(line, ", upgrades "), 0) << line;
}

TEST(Autoplay, TakingOffersWatchesTheDoubleCoinsAdOfTheWinScreen) {
    testing_support::TempDir work;
    auto taken = autoplay(work, "take", {"--levels", "1", "--seed", "3", "--offers", "take"});
    auto declined = autoplay(work, "decline", {"--levels", "1", "--seed", "3", "--offers", "decline"});
    ASSERT_EQ(taken.status, 0) << taken.err;
    ASSERT_EQ(declined.status, 0) << declined.err;
    auto a = levelLines(taken.out), b = levelLines(declined.out);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_NE(a[0].find(": win,"), std::string::npos) << a[0];
    ASSERT_GT(coinsOf(b[0]), 0) << b[0];
    // The ad doubles the sum before the outfit's coin bonus and the rounding: twice the paid amount, give or take one.
    EXPECT_NEAR(coinsOf(a[0]), 2 * coinsOf(b[0]), 1) << a[0] << "\n" << b[0];
}

TEST(Autoplay, TheRunGoesThroughTheGamesStartUpAndFailsWhenItFails) {
    testing_support::TempDir work;
    std::filesystem::create_directories(work / "bad" / "data");
    std::ofstream(work / "device.json") << "{not json";
    auto r = testing_support::runProgram(work / "bad", {"--data", (work / "bad" / "data").string(), "--assets",
                                                        HOTEL_ASSETS_DIR, "--log-level", "error", "--device",
                                                        (work / "device.json").string(), "autoplay", "--levels", "1"});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.err.find("device profile"), std::string::npos) << r.err;
    EXPECT_EQ(levelLines(r.out).size(), 0u) << r.out;
}

TEST(Autoplay, BadOptionsAreUsageErrors) {
    testing_support::TempDir work;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--from", "3"},
                                                 std::vector<std::string>{"--offers", "maybe"},
                                                 std::vector<std::string>{"--hotel", "0"},
                                                 std::vector<std::string>{"--upgrades", "all"},
                                                 std::vector<std::string>{"--daily", "sometimes"},
                                                 std::vector<std::string>{"--wall-clock", "2026-02-30T10:00:00"},
                                                 std::vector<std::string>{"--wall-clock", "yesterday"}}) {
        auto r = autoplay(work, "bad", args);
        SCOPED_TRACE(args.front());
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_EQ(r.out.find("autoplay: "), std::string::npos);
    }
}

// The prefs of a run's data folder as JSON.
nlohmann::json prefsOf(const testing_support::TempDir& work, const std::string& name) {
    std::ifstream in(work / name / "data" / "prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// After hotel 1's level 4 the lobby opens the login reward, which the bot claims either way; the
// free spin (the shop's wheel tile shows from level 19) and the mission claims are taken only with
// --daily take. A run over midnight claims the
// next day's reward too, and the same run replays.
TEST(Autoplay, TheDailyPolicyTakesTheFreeThingsOrSkipsThem) {
    testing_support::TempDir work;
    // From level 20: the wheel's tutorial, on level 19, spins the free spin as its player does.
    const std::vector<std::string> args{"--hotel", "1", "--from", "20", "--upgrade", "--levels", "3", "--seed", "2",
                                        "--offers", "decline", "--wall-clock", "2026-12-31T23:58:00"};
    auto take = autoplay(work, "take", args);
    auto again = autoplay(work, "again", args);
    auto with = args;
    with.insert(with.end(), {"--daily", "skip"});
    auto skip = autoplay(work, "skip", with);
    for (const auto* r : {&take, &again, &skip}) ASSERT_EQ(r->status, 0) << r->out << r->err;
    EXPECT_EQ(take.out, again.out);
    const auto taken = prefsOf(work, "take"), skipped = prefsOf(work, "skip");
    EXPECT_EQ(taken.value("CountSpinInDay_LuckyWhell", 0), 1);
    EXPECT_EQ(skipped.value("CountSpinInDay_LuckyWhell", 0), 0);
    for (const auto* p : {&taken, &skipped}) {
        EXPECT_EQ(p->value("count_reward_day", 0), 2) << p->dump();  // 31 December and 1 January
        EXPECT_EQ(p->value("last_reward_day", 0), 1);
    }
}

// Every shipped level of every hotel, fully upgraded, is won without any continue.
struct Span {
    int hotel;
    int from;
};

void PrintTo(const Span& span, std::ostream* out) { *out << "hotel " << span.hotel << " from level " << span.from; }

class HotelLevels : public ::testing::TestWithParam<Span> {};

TEST_P(HotelLevels, WonByTheBotOnceTheHotelIsFullyUpgraded) {
    constexpr int kSpan = 5;
    const auto [hotel, from] = GetParam();
    testing_support::TempDir work;
    auto r = autoplay(work, "run",
                      {"--hotel", std::to_string(hotel), "--from", std::to_string(from), "--levels", std::to_string(kSpan),
                       "--upgrade", "--offers", "decline", "--seed", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    auto lines = levelLines(r.out);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kSpan)) << r.out;
    for (int i = 0; i < kSpan; ++i) {
        const std::string expected = "hotel " + std::to_string(hotel) + " level " + std::to_string(from + i) + ": win,";
        EXPECT_EQ(lines[static_cast<size_t>(i)].rfind(expected, 0), 0u) << lines[static_cast<size_t>(i)];
    }
}

std::vector<Span> everySpan() {
    std::vector<Span> spans;
    for (int hotel = 1; hotel <= 3; ++hotel)
        for (int from = 1; from <= 30; from += 5) spans.push_back({hotel, from});
    return spans;
}

INSTANTIATE_TEST_SUITE_P(Shipped, HotelLevels, ::testing::ValuesIn(everySpan()),
                         [](const ::testing::TestParamInfo<Span>& info) {
                             return "Hotel" + std::to_string(info.param.hotel) + "From" + std::to_string(info.param.from);
                         });

struct AdNetwork {
    const char* name;
    const char* max;    // the device profile's "max" section
    const char* admob;  // its "admob" section: the backup network does the same
    bool doubled;
};
void PrintTo(const AdNetwork& c, std::ostream* os) { *os << c.name; }

class AutoplayAdNetworks : public testing::TestWithParam<AdNetwork> {};

// Whatever the ad network does, the level is played, paid and left for the lobby.
TEST_P(AutoplayAdNetworks, TheGameGoesOn) {
    testing_support::TempDir work;
    std::ofstream(work / "device.json") << std::string(R"({"network":{"reachable":true},"max":)") + GetParam().max +
                                               R"(,"admob":)" + GetParam().admob + "}";
    auto declined = autoplay(work, "decline", {"--levels", "1", "--seed", "3", "--offers", "decline"});
    auto r = autoplay(work, "take", {"--device", (work / "device.json").string(), "--levels", "1", "--seed", "3",
                                     "--offers", "take"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    auto lines = levelLines(r.out), base = levelLines(declined.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    ASSERT_EQ(base.size(), 1u) << declined.out;
    ASSERT_NE(lines[0].find(": win,"), std::string::npos) << lines[0];
    if (GetParam().doubled) EXPECT_NEAR(coinsOf(lines[0]), 2 * coinsOf(base[0]), 1) << lines[0];
    else EXPECT_EQ(coinsOf(lines[0]), coinsOf(base[0])) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, AutoplayAdNetworks,
    testing::Values(AdNetwork{"SlowFill", R"({"rewarded":{"loadDelay":40}})", R"({"rewarded":{"loadDelay":40}})", true},
                    AdNetwork{"LoadsFail", R"({"rewarded":{"load":"fail"},"interstitial":{"load":"fail"}})",
                              R"({"rewarded":{"load":"fail"},"interstitial":{"load":"fail"}})", false},
                    AdNetwork{"NeverAnswers", R"({"rewarded":{"load":"noAnswer"},"interstitial":{"load":"noAnswer"}})",
                              R"({"rewarded":{"load":"noAnswer"},"interstitial":{"load":"noAnswer"}})", false},
                    AdNetwork{"NeverStarts", R"({"initialize":false})", R"({"initialize":false})", false},
                    AdNetwork{"DisplayFails", R"({"rewarded":{"show":"displayFail"}})", R"({"rewarded":{"show":"displayFail"}})", false},
                    AdNetwork{"ShowThrows", R"({"rewarded":{"show":"throw"}})", R"({"rewarded":{"show":"throw"}})", false},
                    AdNetwork{"MaxFailsAdmobServes", R"({"rewarded":{"load":"fail"},"interstitial":{"load":"fail"}})", "{}", true}),
    [](const testing::TestParamInfo<AdNetwork>& info) { return std::string(info.param.name); });
