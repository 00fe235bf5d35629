#pragma once
#include <optional>
#include <string>

#include "services/accounts/CloudRecord.h"
#include "services/GameProgressView.h"

namespace fakes {

// Hotel 2, level 7, 12 games played, 3 lost, player class 4.
struct FixedProgress : game::GameProgressView {
    int CurrentHotel() const override { return 2; }
    int CurrentLevel() const override { return 7; }
    int GamesPlayed() const override { return 12; }
    int LostCount() const override { return 3; }
    int PlayerClass() const override { return 4; }
};

// A local record of `json` with `total` levels done; every cloud record counts `cloudTotal`.
struct FixedRecord : game::CloudRecord {
    std::string json = "{}";
    std::optional<int> total = 0;
    std::optional<int> cloudTotal = 0;
    std::string RecordJson() const override { return json; }
    std::optional<int> LocalTotalLevel() const override { return total; }
    std::optional<int> TotalLevelOf(const std::string&) const override { return cloudTotal; }
    bool Adopt(const std::string&) override { return false; }
};

}  // namespace fakes
