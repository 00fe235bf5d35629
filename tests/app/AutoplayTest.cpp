#include <gtest/gtest.h>

#include <limits>

#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramRunner.h"
#include "support/MockBackend.h"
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

// The prefs of a run's data folder as JSON.
nlohmann::json prefsOf(const testing_support::TempDir& work, const std::string& name) {
    std::ifstream in(work / name / "data" / "prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// The save record of a run's data folder, as `hotel save show` prints it.
nlohmann::json saveOf(const testing_support::TempDir& work, const std::string& name) {
    auto shown = testing_support::runProgram(work / name, {"--data", (work / name / "data").string(), "--assets",
                                                           HOTEL_ASSETS_DIR, "save", "show"});
    return nlohmann::json::parse(shown.out, nullptr, false);
}

// The ids of the shipped tutorials: the holders and the tutorial events of the tutorials' asset.
std::vector<int> shippedTutorials() {
    const auto asset = nlohmann::json::parse(
        testing_support::readWhole(std::filesystem::path(HOTEL_ASSETS_DIR) / "Tutorials" / "Tutorials.json"));
    std::vector<int> ids;
    for (const char* list : {"holders", "events"})
        for (const auto& t : asset.at(list)) ids.push_back(t.at("id").get<int>());
    return ids;
}

// The tutorial ids a save record holds as shown.
std::set<int> shownTutorials(const nlohmann::json& record) {
    std::set<int> ids;
    for (int key : record.at("tutorialsData"))
        for (int id : shippedTutorials())
            if (key == id || key == game::OneTimeIds::Key(game::OneTimeKind::Tutorial, id)) ids.insert(id);
    return ids;
}

// The career's arguments, for each of its parts (tools/make-career-saves plays the same).
const std::vector<std::string> kCareerArgs{"--levels", "20", "--seed", "1", "--offers", "decline", "--side-trips", "visit"};
constexpr int kCareerParts = 3;
constexpr int kCareerPartLevels = 20;

// The data folder the game left after the career's first `levels` levels (tools/make-career-saves).
std::filesystem::path careerSave(int levels) {
    const auto tree = std::filesystem::path(HOTEL_ASSETS_DIR).parent_path();
    return tree / "tests" / "app" / "career" / ("after-" + std::to_string(levels));
}

// The done missions of a save record, by id and day.
std::set<std::pair<int, int>> doneMissions(const nlohmann::json& record) {
    std::set<std::pair<int, int>> done;
    for (const auto& mission : record.at("missionProgresses"))
        if (mission.value("isDone", false)) done.insert({mission.value("id", 0), mission.value("time", 0)});
    return done;
}

int levelsDone(const nlohmann::json& record) {
    int total = 0;
    for (int levels : record.at("levelsDoneByHotel")) total += levels;
    return total;
}

// A career from a fresh save: the bot buys upgrades from the coins the levels and the gift boxes
// pay, declines every continue, waits out deliveries and energy on the wall clock, takes the free
// daily things, visits the hotel map for its coin bonuses, and passes most levels. On the way it
// wins hotel 1's reputation level, which starts that hotel's event. The career is played in parts
// of 20 levels at once: the first from a fresh save, each later one from the data folder the game
// left after the parts before it.
TEST(Autoplay, ACareerFromAFreshSavePassesFiftyOfSixtyPlays) {
    testing_support::TempDir work;
    auto part = [](int k) { return "part" + std::to_string(k); };
    // Each later part plays on a copy of its stored data folder; its start is read from another.
    for (int k = 1; k < kCareerParts; ++k)
        for (const auto& name : {part(k), part(k) + "-start"}) {
            std::filesystem::create_directories(work / name / "data");
            for (const auto& file : std::filesystem::directory_iterator(careerSave(k * kCareerPartLevels)))
                std::filesystem::copy_file(file.path(), work / name / "data" / file.path().filename());
        }
    std::vector<std::future<Outcome>> runs;
    for (int k = 0; k < kCareerParts; ++k)
        runs.push_back(std::async(std::launch::async, [&work, name = part(k)] { return autoplay(work, name, kCareerArgs); }));
    std::vector<nlohmann::json> starts(kCareerParts, nlohmann::json::object());
    for (int k = 1; k < kCareerParts; ++k) {
        starts[k] = saveOf(work, part(k) + "-start");
        ASSERT_TRUE(starts[k].is_object()) << "the save after " << k * kCareerPartLevels << " levels";
        EXPECT_GT(levelsDone(starts[k]), 0) << "the save after " << k * kCareerPartLevels << " levels did not load";
    }
    std::vector<Outcome> outcomes;
    for (auto& run : runs) outcomes.push_back(run.get());

    int plays = 0, won = 0, spent = 0, earned = 0, rewards = 0;
    for (const auto& r : outcomes) {
        ASSERT_EQ(r.status, 0) << r.err << r.out;
        const auto lines = levelLines(r.out);
        ASSERT_EQ(lines.size(), static_cast<size_t>(kCareerPartLevels)) << r.out;
        int partSpent = 0, partEarned = 0;
        for (const auto& line : lines) {
            won += line.find(": win,") != std::string::npos ? 1 : 0;
            partSpent += numberAfter(line, ", upgrades ");
            partEarned += coinsOf(line);
        }
        const std::string summary = "coins earned " + std::to_string(partEarned) + " in levels and ";
        const auto at = r.out.find(summary);
        ASSERT_NE(at, std::string::npos) << r.out;
        rewards += std::stoi(r.out.substr(at + summary.size()));
        EXPECT_NE(r.out.find("spent on upgrades " + std::to_string(partSpent) + " and "), std::string::npos) << r.out;
        plays += static_cast<int>(lines.size());
        spent += partSpent;
        earned += partEarned;
    }
    EXPECT_EQ(plays, 60);
    EXPECT_GE(won, 50);
    EXPECT_GT(spent, 0);
    EXPECT_GT(rewards, 0);                // the gift boxes
    EXPECT_LE(spent, earned + rewards);  // a fresh save starts without coins: upgrades are paid from what was earned

    // What the parts saved: the daily things taken, a map bonus and the event started from the fresh
    // save, a mission claimed, and every shipped tutorial shown, the bot following each.
    std::vector<std::future<nlohmann::json>> ends;
    for (int k = 1; k < kCareerParts; ++k)
        ends.push_back(std::async(std::launch::async, [&work, name = part(k)] { return saveOf(work, name); }));
    const auto prefs = prefsOf(work, part(0));
    EXPECT_GE(prefs.value("count_reward_day", 0), 1);           // the login reward claimed
    EXPECT_GE(prefs.value("CountSpinInDay_LuckyWhell", 0), 1);  // the wheel spun today
    EXPECT_TRUE(prefs.contains("TimeStartCountDownBonus_Map_1") || prefs.contains("TimeStartCountDownBonus_Map_2"));
    const auto record = saveOf(work, part(0));
    ASSERT_TRUE(record.is_object()) << outcomes[0].out;
    ASSERT_GE(record.at("levelsDoneByHotel").at(0).get<int>(), 15);
    const nlohmann::json* event = nullptr;
    for (const auto& progress : record.at("eventProgresses"))
        if (progress.value("id", 0) == 300001) event = &progress;
    ASSERT_NE(event, nullptr) << record.at("eventProgresses").dump();
    EXPECT_EQ(event->value("lifeTime", 0), 72 * 3600);
    EXPECT_GT(event->value("progress", 0) + event->value("milestone", 0), 0);  // the wins after it started count
    bool claimed = false;
    std::set<int> met;
    for (int k = 0; k < kCareerParts; ++k) {
        const auto end = k == 0 ? record : ends[k - 1].get();
        ASSERT_TRUE(end.is_object()) << outcomes[k].out;
        const auto missionsBefore = k == 0 ? std::set<std::pair<int, int>>{} : doneMissions(starts[k]);
        for (const auto& mission : doneMissions(end)) claimed = claimed || !missionsBefore.count(mission);
        // The tutorials this part showed: those its record holds and its start did not.
        const auto shownBefore = k == 0 ? std::set<int>{} : shownTutorials(starts[k]);
        for (int id : shownTutorials(end))
            if (!shownBefore.count(id)) met.insert(id);
        if (k > 0) {
            EXPECT_GE(levelsDone(end), levelsDone(starts[k]));
        }
    }
    EXPECT_TRUE(claimed) << record.at("missionProgresses").dump();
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

// The boosters left in a run's save, by id.
std::map<int, int> boosterStock(const testing_support::TempDir& work, const std::string& name) {
    auto shown = testing_support::runProgram(work / name, {"--data", (work / name / "data").string(), "--assets",
                                                           HOTEL_ASSETS_DIR, "save", "show"});
    std::map<int, int> stock;
    const auto record = nlohmann::json::parse(shown.out);
    for (const auto& b : record.at("boosts")) stock[b.at("id").get<int>()] = b.at("quantity");
    return stock;
}

// Without a policy the bot plays without boosters; with `owned` it switches on in the play panel the
// unlocked ones it has, so they act in the level and their stock (after the free first use) is spent.
TEST(Autoplay, TheOwnedBoosterPolicySwitchesOnTheBoostersInStockBeforeEachLevel) {
    testing_support::TempDir work;
    const std::vector<std::string> args{"--levels", "8", "--seed", "3"};
    auto plain = autoplay(work, "none", args);
    auto owned = autoplay(work, "owned", {"--levels", "8", "--seed", "3", "--boosters", "owned"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(owned.status, 0) << owned.err;
    EXPECT_EQ(plain.out.find(", boosters "), std::string::npos) << plain.out;
    auto lines = levelLines(owned.out);
    ASSERT_EQ(lines.size(), 8u) << owned.out;
    // Levels 1 to 4 start at once from the lobby, without the play panel; the toggles unlock on the way.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].find(", boosters "), std::string::npos) << lines[i];
    EXPECT_NE(lines[4].find(", boosters MoveSpeed WorkSpeed"), std::string::npos) << lines[4];
    EXPECT_NE(lines[7].find(", boosters MoveSpeed WorkSpeed GoldEarn"), std::string::npos) << lines[7];
    const auto before = boosterStock(work, "none"), after = boosterStock(work, "owned");
    EXPECT_EQ(before.at(1000000), 3);
    EXPECT_EQ(after.at(1000000), 3 - 3);  // four levels with it, the first one free
    EXPECT_EQ(after.at(3000000), 3 - 1);  // two levels
    EXPECT_EQ(after.at(4000000), before.at(4000000));  // used in play, not before it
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
                                                 std::vector<std::string>{"--boosters", "all"},
                                                 std::vector<std::string>{"--wall-clock", "2026-02-30T10:00:00"},
                                                 std::vector<std::string>{"--wall-clock", "yesterday"}}) {
        auto r = autoplay(work, "bad", args);
        SCOPED_TRACE(args.front());
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_EQ(r.out.find("autoplay: "), std::string::npos);
    }
}

// A stored ledger of owed rewards whose entries no reward can be: each is dropped with one log line,
// the lobby still runs its steps and the good entry is paid once.
TEST(Autoplay, APendingGrantLedgerWithBadEntriesPaysOnlyTheGoodOne) {
    testing_support::TempDir work;
    ASSERT_EQ(autoplay(work, "run", {"--levels", "1", "--seed", "1"}).status, 0);
    auto gems = [&] {
        auto shown = testing_support::runProgram(work / "run", {"--data", (work / "run" / "data").string(), "--assets",
                                                                HOTEL_ASSETS_DIR, "save", "show"});
        return nlohmann::json::parse(shown.out, nullptr, false).value("gem", -1);
    };
    const int before = gems();
    auto prefs = prefsOf(work, "run");
    prefs["pending_reward_grants"] = nlohmann::json::array({
        {{"ticket", "x"}, {"multiplier", 1}, {"pack", {{"id", "a"}, {"gem", 1}}}},
        {{"ticket", 1e300}, {"multiplier", 1}, {"pack", {{"id", "b"}, {"gem", 1}}}},
        {{"ticket", 5}, {"multiplier", 1e300}, {"pack", {{"id", "c"}, {"gem", 1}}}},
        {{"ticket", 6}, {"multiplier", 2}, {"pack", {{"id", "d"}, {"gem", 2147483647}}}},
        {{"ticket", 7}, {"multiplier", 1}, {"pack", {{"id", "good"}, {"gem", 3}}}},
        {{"ticket", std::numeric_limits<long long>::max()}, {"multiplier", 1}, {"pack", {{"id", "e"}, {"gem", 1}}}},
    }).dump();
    std::ofstream(work / "run" / "data" / "prefs.json", std::ios::trunc) << prefs.dump();

    auto r = autoplay(work, "run", {"--levels", "1", "--seed", "1"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Exception"), std::string::npos) << r.err;
    size_t dropped = 0;
    for (size_t at = r.err.find("a pending grant cannot be read"); at != std::string::npos;
         at = r.err.find("a pending grant cannot be read", at + 1))
        ++dropped;
    EXPECT_EQ(dropped, 5u) << r.err;  // the largest ticket too: the next one would wrap
    EXPECT_EQ(gems(), before + 3);
    EXPECT_FALSE(prefsOf(work, "run").contains("pending_reward_grants"));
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

// Hotel 1's level 8 brings the first guest with a companion; the bot gives every guest of the level a
// room, each pair a room for two, as a player does with the desk and the room taps.
TEST(Autoplay, TheBotSeatsTheGuestsWithACompanionInRoomsForTwo) {
    std::ifstream in(std::string(HOTEL_ASSETS_DIR) + "/LevelsData/level_1_8.json");
    const auto level = nlohmann::json::parse(in);
    const auto& guests = level.at("customers");
    int pairs = 0;
    for (const auto& g : guests) pairs += g.at("follow").get<int>();
    ASSERT_GT(pairs, 0);
    testing_support::TempDir work;
    const auto trace = (work / "run" / "trace").string();
    auto r = autoplay(work, "run", {"--hotel", "1", "--from", "8", "--levels", "1", "--upgrade", "--offers", "decline",
                                    "--trace", trace});
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = levelLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_EQ(lines[0].rfind("hotel 1 level 8: win,", 0), 0u) << lines[0];
    std::ifstream messages(trace);
    size_t checkIns = 0;
    for (std::string line; std::getline(messages, line);)
        if (line.find(" OnCustomerCheckin") != std::string::npos) ++checkIns;
    EXPECT_EQ(checkIns, guests.size());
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

// With no network ad to be had and a backend serving in-house ads, the win screen's double-coins
// offer is an in-house video of 40 s: the bot closes it when its 15 s countdown has run, and the
// win is paid twice over all the same.
TEST(AutoplayInhouseAds, AWinDoubledByALongInHouseVideoIsPaidOnceItsCountdownRan) {
    testing_support::TempDir work;
    testing_support::MockBackend mock;
    mock.answer("GET", testing_support::MockBackend::kConfigPath, testing_support::MockBackend::json(200, R"({"environment":0})"));
    mock.answer("GET", testing_support::MockBackend::kGeoPath, testing_support::MockBackend::json(200, R"({"country":"VN"})"));
    mock.answer("POST", testing_support::MockBackend::kLoginPath, testing_support::MockBackend::login({}));
    mock.serveInhouseAds("0", 60, true, 40);
    std::ofstream(work / "settings.json") << mock.settingsJson("hotel", 2);
    const char* noFill = R"({"rewarded":{"load":"fail"},"interstitial":{"load":"fail"}})";
    std::ofstream(work / "device.json") << std::string(R"({"network":{"reachable":true},"max":)") + noFill +
                                               R"(,"admob":)" + noFill + "}";
    const std::vector<std::string> common{"--device", (work / "device.json").string(), "--backend-settings",
                                          (work / "settings.json").string(), "--levels", "1", "--seed", "3"};
    auto withOffers = [&](const char* offers) {
        auto args = common;
        args.insert(args.end(), {"--offers", offers});
        return autoplay(work, offers, args);
    };
    auto declined = withOffers("decline");
    auto taken = withOffers("take");
    ASSERT_EQ(taken.status, 0) << taken.err << taken.out;
    ASSERT_EQ(declined.status, 0) << declined.err << declined.out;
    auto lines = levelLines(taken.out), base = levelLines(declined.out);
    ASSERT_EQ(lines.size(), 1u) << taken.out;
    ASSERT_EQ(base.size(), 1u) << declined.out;
    EXPECT_NEAR(coinsOf(lines[0]), 2 * coinsOf(base[0]), 1) << lines[0] << " / " << base[0];
    EXPECT_GE(mock.count(testing_support::MockBackend::kAdsInteractPath), 1u) << "the in-house video was shown";
}
