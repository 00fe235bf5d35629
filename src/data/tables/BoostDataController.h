#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/tables/BoostType.h"
#include "engine/Singleton.h"

namespace game {

struct LevelData;

// One booster of the booster table.
struct BoostData {
    int id = 0;
    std::string unlock;  // "chapter_level"
    std::string name;
    // The chapter and level of `unlock`; nullopt when it is not two integers joined by "_".
    std::optional<std::pair<int, int>> UnlockLevel() const;
};

// The booster table: which booster opens at which level.
class BoostDataController : public engine::Singleton<BoostDataController> {
public:
    static constexpr const char* kKey = "boost_data";
    static constexpr const char* kMessageKey = "boost_unlock_message";
    static constexpr const char* kMessageFallback = "Unlock at Level {0} of {1}.";

    const std::vector<BoostData>& Boosts() const { return boosts_; }
    // Replaces the table by a text ({"boosts": [...]}); throws std::runtime_error when malformed.
    void Parse(const std::string& text);
    void Load();

    const BoostData* GetBoostData(int boostType) const;
    // Unlocked when the player's latest level is past the entry's unlock level.
    bool IsBoostUnlocked(int boostType) const;
    bool IsBoostUnlocked(int boostType, const LevelData* latest) const;
    std::vector<BoostData> UnlockedBoosts() const;
    std::vector<BoostData> UnlockedBoosts(const LevelData* latest) const;
    std::string GetBoostUnlockMessage(int boostType) const;
    // The message template with {0} the level part of `unlock` and {1} the hotel's name.
    static std::string FormatUnlockMessage(const std::string& pattern, const std::string& level, const std::string& hotel);

protected:
    void onRegistered() override { Load(); }

private:
    std::vector<BoostData> boosts_;
};

}  // namespace game
