#pragma once
#include <string>
#include <vector>

#include "data/tables/AdsSettings.h"
#include "engine/Singleton.h"

namespace game {

// The player-classification table.
struct PlayerClassifyData {
    std::vector<int> levelThresholds{15, 40};
    std::vector<int> moneyThresholds{10, 20, 50};
    std::vector<AdsSettings> adsSettingsCollection;
    std::vector<AdsFullCondition> adsFullConditions;

    // Throws std::runtime_error when the text is not a classification record.
    static PlayerClassifyData Parse(const std::string& text);
    // The class 0 to 6 of a player who spent `spent` and passed `passed` levels.
    int Classify(float spent, int passed) const;
};

// The player class: 0 to 6 from money spent and levels passed.
class PlayerClassifyController : public engine::Singleton<PlayerClassifyController> {
public:
    static constexpr const char* kKey = "player_classify_data";
    static constexpr const char* kSpentKey = "total_spended";
    static constexpr int kClasses = 7;

    // Reads the table (called by the data service after the save has loaded). A missing or
    // malformed text is logged and the default thresholds and ad records stay in force.
    void LoadData();
    void LoadText(const std::string& text);
    bool IsLoaded() const { return loaded_; }
    const PlayerClassifyData& Data() const { return data_; }

    int GetPlayerClassifyLevel() const;
    int GetPlayerClassifyLevel(float spent, int passed) const { return data_.Classify(spent, passed); }
    // The entries of the current class; a class without an entry gets a default record.
    AdsSettings GetAdsSettings() const;
    AdsFullCondition GetAdsFullCondition() const;

private:
    PlayerClassifyData data_;
    bool loaded_ = false;
};

}  // namespace game
