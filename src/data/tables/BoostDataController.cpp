/*
 * Holds the booster table and answers which boosters the player has opened. Load fetches the text
 * and has Parse turn it into boosts_, which lookups scan by id. An entry's unlock text is split on
 * demand into chapter and level to compare with the player's latest level, and the unlock message
 * is built from the same text.
 */
#include "data/tables/BoostDataController.h"

#include <charconv>

#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/tables/TableJson.h"
#include "data/tables/TableSource.h"
#include "data/Utils.h"
#include "engine/storage/Localization.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {
namespace {

// from_chars stops at the first character that is not part of a number, so the end check is what
// rejects "12a"; empty text and values too large for an int fail as well.
bool toInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// "2_5" gives chapter 2, level 5. The split is at the first "_", so "2_5_1" leaves "5_1" for the
// level and yields nullopt.
std::optional<std::pair<int, int>> BoostData::UnlockLevel() const {
    auto sep = unlock.find('_');
    if (sep == std::string::npos) return std::nullopt;
    int chapter = 0, level = 0;
    if (!toInt(std::string_view(unlock).substr(0, sep), chapter) || !toInt(std::string_view(unlock).substr(sep + 1), level))
        return std::nullopt;
    return std::make_pair(chapter, level);
}

void BoostDataController::Parse(const std::string& text) {
    auto j = tablejson::ParseObject(text, "booster table");
    std::vector<BoostData> parsed;
    for (const auto& element : tablejson::Array(j, "boosts")) {
        const auto& e = tablejson::Object(element, "boosts");
        BoostData boost;
        tablejson::Read(e, "id", boost.id);
        tablejson::Read(e, "unlock", boost.unlock);
        tablejson::Read(e, "name", boost.name);
        parsed.push_back(std::move(boost));
    }
    // Replaces the table once the whole list is read, so a text that throws part-way leaves the
    // old one in place.
    boosts_ = std::move(parsed);
}

void BoostDataController::Load() {
    auto text = TableSource::Fetch([] { return FirebaseServiceController::Instance().GetBoostsData(kKey); }, kKey);
    TableSource::ParseWithFallback("BoostDataController", text, kKey, [this](const std::string& t) { Parse(t); });
}

// With a repeated id the first entry wins. The pointer leads into boosts_ and goes stale when
// Parse replaces the table.
const BoostData* BoostDataController::GetBoostData(int boostType) const {
    for (const auto& boost : boosts_)
        if (boost.id == boostType) return &boost;
    return nullptr;
}

bool BoostDataController::IsBoostUnlocked(int boostType) const {
    auto* levels = LevelDataController::Required("BoostDataController");
    auto latest = levels ? levels->GetLatestLevel() : nullptr;
    return IsBoostUnlocked(boostType, latest.get());
}

// Chapters decide first and levels break a tie, the unlock level itself included: for "2_5",
// chapter 2 level 4 is locked, while chapter 2 level 5 and chapter 3 level 1 are open. A missing
// booster, missing latest level or unreadable unlock text counts as locked.
bool BoostDataController::IsBoostUnlocked(int boostType, const LevelData* latest) const {
    const BoostData* boost = GetBoostData(boostType);
    if (!boost || !latest) return false;
    auto at = boost->UnlockLevel();
    if (!at) return false;
    return latest->chapter > at->first || (latest->chapter == at->first && latest->id >= at->second);
}

std::vector<BoostData> BoostDataController::UnlockedBoosts() const {
    auto* levels = LevelDataController::Required("BoostDataController");
    auto latest = levels ? levels->GetLatestLevel() : nullptr;
    return UnlockedBoosts(latest.get());
}

std::vector<BoostData> BoostDataController::UnlockedBoosts(const LevelData* latest) const {
    std::vector<BoostData> out;
    for (const auto& boost : boosts_)
        if (IsBoostUnlocked(boost.id, latest)) out.push_back(boost);
    return out;
}

// The level goes in as raw text, but the chapter must parse to find the hotel; when it does not,
// or no hotel matches, the name stays empty and the message is still built.
std::string BoostDataController::GetBoostUnlockMessage(int boostType) const {
    const BoostData* boost = GetBoostData(boostType);
    if (!boost) return "";
    std::string levelPart, hotelName;
    auto sep = boost->unlock.find('_');
    levelPart = sep == std::string::npos ? "" : boost->unlock.substr(sep + 1);
    int chapter = 0;
    if (sep != std::string::npos && toInt(std::string_view(boost->unlock).substr(0, sep), chapter))
        if (auto* hotels = HotelDataController::TryInstance())
            if (auto* hotel = hotels->GetHotelDataById(chapter)) hotelName = hotel->hotelName;
    std::string pattern = engine::Localization::get().text(kMessageKey, kMessageFallback);
    return FormatUnlockMessage(pattern, levelPart, hotelName);
}

std::string BoostDataController::FormatUnlockMessage(const std::string& pattern, const std::string& level,
                                                     const std::string& hotel) {
    std::string text = pattern;
    Utils::ReplaceAll(text, "{0}", level);
    Utils::ReplaceAll(text, "{1}", hotel);
    return text;
}

}  // namespace game
