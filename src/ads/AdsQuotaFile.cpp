/*
 * Turns quota counters into file bytes and back, and fits what was read to the current settings.
 * Decode chooses the form by the first byte, and both forms go through
 * AdsDataCollection::FromJson, so one parser judges the entries. Merge starts from fresh entries
 * and overwrites those that have a stored namesake.
 */
#include "ads/AdsQuotaFile.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/SaveFile.h"

namespace game {

namespace {

AdsDataCollection decodeLegacy(std::string_view bytes) {
    auto j = nlohmann::json::parse(bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("quotas") || !j["quotas"].is_object())
        throw std::runtime_error("the quota file is neither a quota record nor an earlier quota file");
    AdsDataCollection c;
    for (const auto& [name, q] : j["quotas"].items()) {
        // Old entries are rewritten to the present field names: "spin":{"count":2} becomes
        // {"adsName":"spin","adsCount":2}. A missing field is left out, so its handling is up to
        // FromJson.
        nlohmann::json entry = {{"adsName", name}};
        if (q.is_object()) {
            if (q.contains("count")) entry["adsCount"] = q["count"];
            if (q.contains("timeStamp")) entry["adsTimeStamp"] = q["timeStamp"];
        }
        auto one = AdsDataCollection::FromJson(nlohmann::json{{"adsCollection", {entry}}}.dump());
        c.adsCollection.push_back(one.adsCollection.front());
    }
    return c;
}

}  // namespace

std::string AdsQuotaFile::Encode(const AdsDataCollection& collection) { return SaveFile::encode(collection.ToJson()); }

AdsQuotaFile::Read AdsQuotaFile::Decode(std::string_view bytes) {
    // The empty check comes first because front() on an empty view is undefined; empty input goes
    // on to SaveFile::decode.
    if (!bytes.empty() && bytes.front() == '{') return Read{decodeLegacy(bytes), true};
    try {
        return Read{AdsDataCollection::FromJson(SaveFile::decode(bytes)), false};
    } catch (const SaveFileError& e) {
        // Callers are promised std::runtime_error, so the decoder's own error type is translated
        // here and its text kept.
        throw std::runtime_error(e.what());
    }
}

AdsDataCollection AdsQuotaFile::Merge(const AdsDataCollection& stored, const std::vector<AdsSetting>& settings) {
    auto merged = AdsDataCollection::FromSettings(settings);
    for (auto& entry : merged.adsCollection)
        if (const auto* old = stored.Find(entry.adsName)) entry = *old;
    return merged;
}

}  // namespace game
