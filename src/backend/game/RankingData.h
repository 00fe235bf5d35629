#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "backend/net/ISerializableObject.h"

namespace backend {

// One player of an event's leaderboard, from a row "userId|userName|avatar|score[|self]".
struct UserData {
    std::string userId, userName, avatar;
    int score = 0;
    bool isSelf = false;
    static UserData Parse(const std::string& row);
    std::string ToJson() const;
};

// A reward for a range of ranks, from "from|to".
struct RewardTopData {
    int fromTop = 0, toTop = 0;
    std::string reward;
    static RewardTopData Parse(const std::string& topRange, std::string reward);
};

// A ranking event (progress events also carry triggerPoint and eventName).
struct EventData {
    std::string id, scoreType, triggerPoint;
    int eventType = 0;
    int64_t endTime = 0, endClaimTime = 0;
    std::string milestones, eventName;
    std::vector<RewardTopData> rewards;
    // The raw record: reward ranges as "from|to" texts. Throws on text that is not an object.
    static EventData FromJsonText(const std::string& text);
    static std::vector<EventData> ListFromJsonText(const std::string& text);  // empty when unreadable
    std::string ToJson() const;
};

struct EventFinishedData {
    std::string id;
    int top = 0;
    std::string reward, milestones;
    std::vector<UserData> topPlayerDatas;
    static std::vector<EventFinishedData> ListFromJsonText(const std::string& text);  // empty when unreadable
    std::string ToJson() const;
};

// The body of a progress score report.
struct EventScoreUpdateData : ISerializableObject {
    std::string eventId;
    int score = 0;
    EventScoreUpdateData(std::string eventId, int score) : eventId(std::move(eventId)), score(score) {}
    std::string ToJson() const override;
};

// One row of the global leaderboard: "countryCode|country|userId|userName|avatar|score[|self]",
// where a seventh field "0" marks the player.
struct LeaderboardItem {
    std::string countryCode, country, userId, userName, avatar;
    int64_t score = 0;
    bool isSelf = false;
    static LeaderboardItem Parse(const std::string& row);
};

struct LeaderboardInfo {
    std::string username, avatar, countryCode, countryName;
    int64_t score = 0;
    int rank = 0;
    int limit = 0;
    std::vector<LeaderboardItem> leaderboard;
    // Throws on text that is not a JSON object or holds values of the wrong kind.
    static LeaderboardInfo FromJsonText(const std::string& text);
};

struct LeaderboardUpdateScoreRequest : ISerializableObject {
    int64_t score = 0;
    explicit LeaderboardUpdateScoreRequest(int64_t score) : score(score) {}
    std::string ToJson() const override;
};

}  // namespace backend
