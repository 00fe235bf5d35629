/*
 * Sorts the player into a class from 0 to 6 and picks that class's ad records. LoadData fetches
 * the text and hands it to LoadText, which replaces data_ only after a complete parse. The class
 * is not cached: each getter works it out again from the stored spending and the passed levels. It
 * then serves as the index into both ad lists, so the order of the table's entries matters.
 */
#include "data/tables/PlayerClassifyController.h"

#include "data/tables/LevelDataController.h"
#include "data/tables/TableJson.h"
#include "data/tables/TableSource.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {
namespace {

using nlohmann::json;
using tablejson::Read;

int at(const std::vector<int>& values, size_t index, int fallback) { return index < values.size() ? values[index] : fallback; }

}  // namespace

// Threshold lists that are missing or null keep the struct's defaults, while a wrong type throws
// and discards the whole result.
PlayerClassifyData PlayerClassifyData::Parse(const std::string& text) {
    json j = tablejson::ParseObject(text, "classification table");
    PlayerClassifyData data;
    Read(j, "levelThresholds", data.levelThresholds);
    Read(j, "moneyThresholds", data.moneyThresholds);
    for (const auto& element : tablejson::Array(j, "adsSettingsCollection")) {
        AdsSettings settings;
        // An element without "adsSettings" still adds a record to the collection, so the entries
        // after it keep their class index.
        for (const auto& s : tablejson::Array(tablejson::Object(element, "adsSettingsCollection"), "adsSettings")) {
            const json& e = tablejson::Object(s, "adsSettings");
            AdsSetting one;
            Read(e, "adsName", one.adsName);
            Read(e, "adsQuota", one.adsQuota);
            Read(e, "adsCooldown", one.adsCooldown);
            settings.adsSettings.push_back(std::move(one));
        }
        data.adsSettingsCollection.push_back(std::move(settings));
    }
    for (const auto& element : tablejson::Array(j, "adsFullConditions")) {
        const json& e = tablejson::Object(element, "adsFullConditions");
        AdsFullCondition c;
        Read(e, "chapter", c.chapter);
        Read(e, "level", c.level);
        Read(e, "pauseThreshold", c.pauseThreshold);
        Read(e, "failThreshold", c.failThreshold);
        Read(e, "winThreshold", c.winThreshold);
        Read(e, "giveUpThreshold", c.giveUpThreshold);
        Read(e, "adsCooldown", c.adsCooldown);
        data.adsFullConditions.push_back(c);
    }
    return data;
}

// Tested from the highest class down, with money before levels, so any spending above 0 gives at
// least class 3 under the default thresholds. The comparisons are strict: with 10, 20, 50,
// spending 20 is class 4 and 20.5 is class 5. A player who spent nothing is class 1 at 40 passed
// levels and class 2 at 41.
int PlayerClassifyData::Classify(float spent, int passed) const {
    // Supplies the entries a short list lacks: moneyThresholds of {5} works as 5, 20, 50.
    const PlayerClassifyData defaults;
    if (spent > at(moneyThresholds, 2, defaults.moneyThresholds[2])) return 6;
    if (spent > at(moneyThresholds, 1, defaults.moneyThresholds[1])) return 5;
    if (spent > at(moneyThresholds, 0, defaults.moneyThresholds[0])) return 4;
    if (spent > 0) return 3;
    if (passed > at(levelThresholds, 1, defaults.levelThresholds[1])) return 2;
    if (passed > at(levelThresholds, 0, defaults.levelThresholds[0])) return 1;
    return 0;
}

void PlayerClassifyController::LoadData() {
    auto text = TableSource::Fetch([] { return FirebaseServiceController::Instance().GetPlayerClassifyData(); }, kKey);
    // When no text parses, loaded_ turns false but data_ keeps its earlier content.
    loaded_ = TableSource::ParseWithFallback("PlayerClassifyController", text, kKey,
                                             [this](const std::string& t) { LoadText(t); });
}

void PlayerClassifyController::LoadText(const std::string& text) {
    PlayerClassifyData parsed = PlayerClassifyData::Parse(text);
    if (parsed.adsSettingsCollection.size() < kClasses || parsed.adsFullConditions.size() < kClasses)
        engine::logWarning("PlayerClassifyController: the table has fewer than 7 ad entries; missing classes use defaults");
    data_ = std::move(parsed);
    loaded_ = true;
}

int PlayerClassifyController::GetPlayerClassifyLevel() const {
    float spent = engine::Prefs::get().getFloat(kSpentKey, 0.0f);
    auto* levels = LevelDataController::TryInstance();
    return data_.Classify(spent, levels ? levels->GetCurrentTotalPassedLevel() : 0);
}

// Checked against the table's real size, not kClasses: with five entries, classes 0 to 4 are
// served and 5 and 6 get the default record.
AdsSettings PlayerClassifyController::GetAdsSettings() const {
    auto cls = static_cast<size_t>(GetPlayerClassifyLevel());
    return cls < data_.adsSettingsCollection.size() ? data_.adsSettingsCollection[cls] : AdsSettings{};
}

AdsFullCondition PlayerClassifyController::GetAdsFullCondition() const {
    auto cls = static_cast<size_t>(GetPlayerClassifyLevel());
    return cls < data_.adsFullConditions.size() ? data_.adsFullConditions[cls] : AdsFullCondition{};
}

}  // namespace game
