#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "backend/game/TavriEventProgress.h"
#include "backend/game/TavriLeaderboard.h"

using namespace backend;
using namespace backend_test;
using testing_support::MockBackend;

namespace {
constexpr const char* kScorePath = "/api/sdk/ranking/updatescore";

class Ranking : public ServiceFixture {};

struct Row {
    std::string userId, userName, avatar;
    int score;
    bool self;
};
}  // namespace

TEST(RankingRows, EventPlayerRows) {
    struct Case { std::string row; Row want; };
    std::vector<Case> cases = {
        {"u1|Ann|a.png|120|1", {"u1", "Ann", "a.png", 120, true}},
        {"u1|Ann|a.png|120|0|extra", {"u1", "Ann", "a.png", 120, true}},
        {"u1|Ann|a.png|120", {"u1", "Ann", "a.png", 120, false}},
        {"u1|Ann", {"u1", "Ann", "", 0, false}},
        {"u1", {"u1", "", "", 0, false}},
        {"", {"", "", "", 0, false}},
        {"u1|Ann|a|12x", {"u1", "Ann", "a", 0, false}},
        {"u1|Ann|a|99999999999", {"u1", "Ann", "a", 0, false}},
        {"|||", {"", "", "", 0, false}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.row);
        UserData u = UserData::Parse(c.row);
        EXPECT_EQ(u.userId, c.want.userId);
        EXPECT_EQ(u.userName, c.want.userName);
        EXPECT_EQ(u.avatar, c.want.avatar);
        EXPECT_EQ(u.score, c.want.score);
        EXPECT_EQ(u.isSelf, c.want.self);
    }
}

TEST(RankingRows, RewardRanges) {
    struct Case { std::string range; int from, to; };
    for (auto& c : std::vector<Case>{{"1|10", 1, 10}, {"5", 5, 0}, {"a|b", 0, 0}, {"", 0, 0}, {"3|x", 3, 0}, {"|7", 0, 7}}) {
        SCOPED_TRACE(c.range);
        auto r = RewardTopData::Parse(c.range, "gem");
        EXPECT_EQ(r.fromTop, c.from);
        EXPECT_EQ(r.toTop, c.to);
        EXPECT_EQ(r.reward, "gem");
    }
}

TEST(RankingRows, GlobalLeaderboardRows) {
    struct Case { std::string row; std::string userName; int64_t score; bool self; };
    std::vector<Case> cases = {
        {"VN|Viet|u|n|a|300|0", "n", 300, true},
        {"VN|Viet|u|n|a|300|1", "n", 300, false},
        {"VN|Viet|u|n|a|300", "n", 300, false},
        {"VN|Viet|u|n|a|9000000000|0", "n", 9000000000LL, true},
        {"VN|Viet|u|n|a|lots|0", "n", 0, true},
        {"VN|Viet|u", "", 0, false},
        {"", "", 0, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto item = LeaderboardItem::Parse(c.row);
        EXPECT_EQ(item.userName, c.userName);
        EXPECT_EQ(item.score, c.score);
        EXPECT_EQ(item.isSelf, c.self);
    }
    auto full = LeaderboardItem::Parse("VN|Viet|u|n|a|300|0");
    EXPECT_EQ(full.countryCode, "VN");
    EXPECT_EQ(full.country, "Viet");
    EXPECT_EQ(full.userId, "u");
    EXPECT_EQ(full.avatar, "a");
}

TEST_F(Ranking, LeaderboardAnswersAreParsedRowByRow) {
    mock.answer("POST", "/api/sdk/ranking/leaderboard/e1", MockBackend::json(200, R"(["u1|Ann|a.png|120|1","u2|Ann","",7])"));
    std::optional<std::vector<UserData>> rows;
    TavriEventTimeline::UpdateScoreAndGetLeaderBoard("e1", 250, [&](const std::vector<UserData>& r) { rows = r; });
    ASSERT_TRUE(waitFor([&] { return rows.has_value(); }));
    // A row that is not text makes the whole answer unreadable.
    EXPECT_TRUE(rows->empty());

    mock.answer("POST", "/api/sdk/ranking/leaderboard/e1", MockBackend::json(200, R"(["u1|Ann|a.png|120|1","u2|Ann",""])"));
    rows.reset();
    TavriEventTimeline::UpdateScoreAndGetLeaderBoard("e1", 250, [&](const std::vector<UserData>& r) { rows = r; });
    ASSERT_TRUE(waitFor([&] { return rows.has_value(); }));
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_TRUE((*rows)[0].isSelf);
    EXPECT_EQ((*rows)[0].score, 120);
    EXPECT_EQ((*rows)[1].userId, "u2");
    EXPECT_FALSE((*rows)[1].isSelf);
    EXPECT_EQ((*rows)[2].userId, "");

    mock.answer("GET", "/api/leaderboard/global",
                MockBackend::json(200, R"({"username":"me","score":42,"rank":3,"limit":100,"leaderboard":["VN|Viet|u1|Ann|a|300|0","US|USA|u2|Bob|b|200|1","short"]})"));
    std::optional<LeaderboardInfo> info;
    TavriLeaderboard::GetLeaderBoardGlobal([&](const LeaderboardInfo& i) { info = i; });
    ASSERT_TRUE(waitFor([&] { return info.has_value(); }));
    EXPECT_EQ(info->username, "me");
    EXPECT_EQ(info->score, 42);
    EXPECT_EQ(info->rank, 3);
    EXPECT_EQ(info->limit, 100);
    ASSERT_EQ(info->leaderboard.size(), 3u);
    EXPECT_TRUE(info->leaderboard[0].isSelf);
    EXPECT_EQ(info->leaderboard[1].score, 200);
    EXPECT_EQ(info->leaderboard[2].countryCode, "short");
}

TEST_F(Ranking, EventListAnswers) {
    struct Case { const char* name; std::string body; size_t count; };
    std::vector<Case> cases = {
        {"two", R"([{"id":"e1","eventType":2,"endTime":9,"rewards":[{"topRange":"1|10","reward":"gem"}]},{"id":"e2"}])", 2},
        {"empty", "[]", 0},
        {"object", R"({"id":"e1"})", 0},
        {"broken", "[{", 0},
        {"nothing", "", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        mock.answer("GET", "/api/sdk/ranking/events", MockBackend::json(200, c.body));
        std::optional<std::vector<EventData>> events;
        TavriEventTimeline::GetActiveEventsData(20, [&](const std::vector<EventData>& e) { events = e; });
        ASSERT_TRUE(waitFor([&] { return events.has_value(); }));
        ASSERT_EQ(events->size(), c.count);
        if (c.count) {
            EXPECT_EQ((*events)[0].id, "e1");
            EXPECT_EQ((*events)[0].endTime, 9);
            ASSERT_EQ((*events)[0].rewards.size(), 1u);
            EXPECT_EQ((*events)[0].rewards[0].toTop, 10);
        }
    }
    mock.answer("GET", "/api/sdk/ranking/finishes",
                MockBackend::json(200, R"([{"id":"f1","top":2,"reward":"r","topPlayerRawDatas":["u1|A|x|5|1"]},{"id":"f2"}])"));
    std::optional<std::vector<EventFinishedData>> finished;
    TavriEventProgress::GetFinishEvents([&](const std::vector<EventFinishedData>& f) { finished = f; });
    ASSERT_TRUE(waitFor([&] { return finished.has_value(); }));
    ASSERT_EQ(finished->size(), 2u);
    EXPECT_EQ((*finished)[0].top, 2);
    ASSERT_EQ((*finished)[0].topPlayerDatas.size(), 1u);
    EXPECT_TRUE((*finished)[0].topPlayerDatas[0].isSelf);
    EXPECT_TRUE((*finished)[1].topPlayerDatas.empty());
}

TEST_F(Ranking, SingleEventIsPassedOnOnlyWhenReadable) {
    h.expectError("Failed to TavriSerializer Deserialize N7backend9EventDataE error: EventData: not a JSON object");
    struct Case { const char* name; std::string body; bool passed; };
    for (auto& c : std::vector<Case>{{"event", R"({"id":"e1","triggerPoint":"level7","eventName":"Cup"})", true},
                                     {"empty", "", false},
                                     {"array", "[]", false}}) {
        SCOPED_TRACE(c.name);
        mock.server().clearRequests();
        mock.answer("GET", "/api/sdk/ranking/events", MockBackend::json(200, c.body));
        std::optional<EventData> got;
        TavriEventProgress::GetEventData("level7", [&](const EventData& e) { got = e; });
        ASSERT_TRUE(first("/api/sdk/ranking/events"));
        settle();
        EXPECT_EQ(got.has_value(), c.passed);
        if (got) {
            EXPECT_EQ(got->eventName, "Cup");
        }
    }
}

TEST_F(Ranking, ClaimsAndGlobalScoreSucceedOnlyOnTheAnswerOne) {
    struct Case { const char* name; std::string answer; bool success; };
    for (auto& c : std::vector<Case>{{"one", "1", true}, {"zero", "0", false}, {"empty", "", false}, {"true", "true", false}}) {
        SCOPED_TRACE(c.name);
        mock.answer("GET", "/api/sdk/ranking/claim/e1", MockBackend::text(200, c.answer));
        mock.answer("POST", "/api/leaderboard/update", MockBackend::text(200, c.answer));
        int successes = 0;
        std::vector<std::pair<int64_t, std::string>> failures;
        auto fail = [&](int64_t code, const std::string& text) { failures.emplace_back(code, text); };
        TavriEventProgress::ClaimReward("e1", [&] { ++successes; }, fail);
        TavriEventTimeline::ClaimReward("e1", [&] { ++successes; }, fail);
        TavriLeaderboard::UpdateScore(300, [&] { ++successes; }, fail);
        ASSERT_TRUE(waitFor([&] { return successes + failures.size() == 3; }));
        EXPECT_EQ(successes, c.success ? 3 : 0);
        for (auto& f : failures) EXPECT_EQ(f, (std::pair<int64_t, std::string>{200, ""}));
    }
}

TEST_F(Ranking, UnreadableGlobalLeaderboardIsReportedAsAFailedHandling) {
    h.expectError("Request failed: LeaderboardInfo: not a JSON object");
    mock.answer("GET", "/api/leaderboard/global", MockBackend::json(200, "[]"));
    Failure f;
    bool completed = false;
    TavriLeaderboard::GetLeaderBoardGlobal([&](const LeaderboardInfo&) { completed = true; },
                                           [&](int64_t code, const std::string& text) { f = {code, text, true}; });
    ASSERT_TRUE(waitFor([&] { return f.called; }));
    EXPECT_FALSE(completed);
    EXPECT_EQ(f.code, 512);
}

TEST_F(Ranking, ScoreGateOnTheFixedStep) {
    // The client started before the login; restart the gate to count from here.
    client->ResetTimeSendScore();
    auto reports = [&] { return mock.count(kScorePath); };
    h.runFor(5);
    TavriEventProgress::UpdateScore("e1", 1);  // within 20 s of the start
    settle();
    EXPECT_EQ(reports(), 0u);
    h.runFor(15.2);
    TavriEventProgress::UpdateScore("e1", 2);
    ASSERT_TRUE(waitFor([&] { return reports() == 1; }));
    EXPECT_LT(client->TimeSendScore(), 0.1f);  // closed at once, before the answer
    h.runFor(5);
    TavriEventProgress::UpdateScore("e1", 3);
    settle();
    EXPECT_EQ(reports(), 1u);
    h.runFor(15.1);
    TavriEventProgress::UpdateScore("e1", 4);
    ASSERT_TRUE(waitFor([&] { return reports() == 2; }));
    EXPECT_EQ(mock.requests(kScorePath)[1].body, R"({"eventId":"e1","score":4})");

    // A paused game (time scale 0) keeps the gate closed.
    engine::Time::setTimeScale(0);
    h.runFor(30);
    EXPECT_FALSE(client->IsAllowSendScore());
    engine::Time::setTimeScale(1);
}

TEST_F(Ranking, ScoreGateFollowsTheLoginAnswer) {
    client->constants().SetDelayTimeSendScore(3);
    client->ResetTimeSendScore();
    h.runFor(3.1);
    EXPECT_TRUE(client->IsAllowSendScore());
}
