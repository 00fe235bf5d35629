#pragma once
#include <functional>
#include <string>

#include "backend/game/RankingData.h"

namespace backend {

// The one global leaderboard on the game domain.
class TavriLeaderboard {
public:
    using ErrorCallback = std::function<void(int64_t code, const std::string& text)>;

    static void GetLeaderBoardGlobal(std::function<void(const LeaderboardInfo&)> onComplete, ErrorCallback errorCallback = {});
    // onComplete on the answer "1"; errorCallback(200, "") otherwise.
    static void UpdateScore(int64_t score, std::function<void()> onComplete, ErrorCallback errorCallback = {});
};

}  // namespace backend
