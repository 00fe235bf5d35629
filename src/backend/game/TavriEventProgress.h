#pragma once
#include <functional>
#include <string>
#include <vector>

#include "backend/game/RankingData.h"

namespace backend {

class TavriClient;

// Progress events (ranking type 2) on the game domain; score reports pass the client's score gate.
class TavriEventProgress {
public:
    using ErrorCallback = std::function<void(int64_t code, const std::string& text)>;

    static void GetEventData(const std::string& triggerPoint, std::function<void(const EventData&)> onEventExist, ErrorCallback errorCallback = {});
    // Dropped silently while the gate is closed; the gate closes again when the report starts.
    static void UpdateScore(const std::string& eventId, int score);
    static void GetFinishEvents(std::function<void(const std::vector<EventFinishedData>&)> onComplete, ErrorCallback errorCallback = {});
    // onSuccess on the answer "1"; errorCallback(200, "") otherwise.
    static void ClaimReward(const std::string& eventId, std::function<void()> onSuccess, ErrorCallback errorCallback = {});
};

// Timeline events (ranking type 1): each score report answers the event's leaderboard.
class TavriEventTimeline {
public:
    using ErrorCallback = std::function<void(int64_t code, const std::string& text)>;

    static void GetActiveEventsData(double ratingPoint, std::function<void(const std::vector<EventData>&)> onComplete, ErrorCallback errorCallback = {});
    static void GetFinishEvents(std::function<void(const std::vector<EventFinishedData>&)> onComplete, ErrorCallback errorCallback = {});
    static void UpdateScoreAndGetLeaderBoard(const std::string& eventId, int score, std::function<void(const std::vector<UserData>&)> onComplete,
                                             ErrorCallback errorCallback = {});
    static void ClaimReward(const std::string& eventId, std::function<void()> onSuccess, ErrorCallback errorCallback = {});
};

// Ranking requests shared by both kinds of event.
class TavriRanking {
public:
    using ErrorCallback = std::function<void(int64_t code, const std::string& text)>;
    static std::string Url(const TavriClient& client, const std::string& pathAndQuery);
    static void GetText(const std::string& pathAndQuery, std::function<void(const std::string&)> onText, ErrorCallback errorCallback);
    static void PostText(const std::string& pathAndQuery, std::string body, std::function<void(const std::string&)> onText, ErrorCallback errorCallback);
    static void Claim(const std::string& eventId, int rankingType, std::function<void()> onSuccess, ErrorCallback errorCallback);
    static void FinishEvents(int rankingType, std::function<void(const std::vector<EventFinishedData>&)> onComplete, ErrorCallback errorCallback);
};

}  // namespace backend
