#include "backend/game/TavriLeaderboard.h"

#include "backend/game/TavriEventProgress.h"

namespace backend {

void TavriLeaderboard::GetLeaderBoardGlobal(std::function<void(const LeaderboardInfo&)> onComplete, ErrorCallback errorCallback) {
    // An unreadable answer throws inside the request routine, which reports it as 512.
    TavriRanking::GetText("/api/leaderboard/global",
                          [onComplete](const std::string& text) {
                              LeaderboardInfo info = LeaderboardInfo::FromJsonText(text);
                              if (onComplete) onComplete(info);
                          },
                          std::move(errorCallback));
}

void TavriLeaderboard::UpdateScore(int64_t score, std::function<void()> onComplete, ErrorCallback errorCallback) {
    TavriRanking::PostText("/api/leaderboard/update", LeaderboardUpdateScoreRequest(score).ToJson(),
                           [onComplete, errorCallback](const std::string& text) {
                               if (text == "1") {
                                   if (onComplete) onComplete();
                               } else if (errorCallback) {
                                   errorCallback(200, "");
                               }
                           },
                           errorCallback);
}

}  // namespace backend
