/*
 * Turns the per-name view counters into JSON and back, and builds a zeroed set from the settings.
 * Reading is strict: one value of the wrong type throws and refuses the whole record, while absent
 * fields keep their defaults.
 */
#include "ads/AdsData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/util/JsonNumber.h"

namespace game {

namespace {

// Whole numbers up to 2^53 are written without a fraction, as the plain-record writer does.
constexpr double kLargestExactWhole = 9007199254740992.0;

nlohmann::ordered_json number(double value) {
    // 5.0 is written as 5, while 5.5 stays a double. The size limit also keeps the cast inside
    // int64_t.
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) <= kLargestExactWhole)
        return static_cast<int64_t>(value);
    return value;
}

int32_t readCount(const nlohmann::json& value) {
    // The JSON library holds 3.0 as a floating number, so it is refused here although its value is
    // whole.
    if (!value.is_number_integer()) throw std::runtime_error("adsCount is not an integer");
    return engine::JsonNumber::get<int32_t>(value, "adsCount");
}

double readStamp(const nlohmann::json& value) {
    if (!value.is_number()) throw std::runtime_error("adsTimeStamp is not a number");
    double v = value.get<double>();
    if (!std::isfinite(v)) throw std::runtime_error("adsTimeStamp is not finite");
    return v;
}

AdsData readEntry(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("an adsCollection entry is not an object");
    AdsData d;
    // A null name counts as absent, but a null count or stamp throws in its reader.
    if (auto it = j.find("adsName"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) throw std::runtime_error("adsName is not a text");
        d.adsName = it->get<std::string>();
    }
    if (auto it = j.find("adsCount"); it != j.end()) d.adsCount = readCount(*it);
    if (auto it = j.find("adsTimeStamp"); it != j.end()) d.adsTimeStamp = readStamp(*it);
    return d;
}

}  // namespace

AdsDataCollection AdsDataCollection::FromSettings(const std::vector<AdsSetting>& settings) {
    AdsDataCollection c;
    c.adsCollection.reserve(settings.size());
    for (const auto& s : settings) c.adsCollection.push_back(AdsData{s.adsName, 0, 0});
    return c;
}

AdsData* AdsDataCollection::Find(const std::string& name) {
    // The last entry of a repeated name wins. The pointer goes into the vector, so adding entries
    // may invalidate it.
    for (auto it = adsCollection.rbegin(); it != adsCollection.rend(); ++it)
        if (it->adsName == name) return &*it;
    return nullptr;
}

const AdsData* AdsDataCollection::Find(const std::string& name) const {
    // Casting const away is sound because the other Find changes nothing.
    return const_cast<AdsDataCollection*>(this)->Find(name);
}

std::string AdsDataCollection::ToJson() const {
    // The ordered type keeps the fields in the order they are set below, not sorted by name.
    auto list = nlohmann::ordered_json::array();
    for (const auto& d : adsCollection) {
        nlohmann::ordered_json entry;
        entry["adsName"] = d.adsName;
        entry["adsCount"] = d.adsCount;
        entry["adsTimeStamp"] = number(d.adsTimeStamp);
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["adsCollection"] = std::move(list);
    return root.dump();
}

AdsDataCollection AdsDataCollection::FromJson(std::string_view text) {
    // The false turns exceptions off, so bad text comes back as a discarded value, tested next.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("the quota record is not JSON");
    if (!j.is_object()) throw std::runtime_error("the quota record is not a JSON object");
    AdsDataCollection c;
    auto it = j.find("adsCollection");
    // A missing or null list gives an empty collection, not an error.
    if (it == j.end() || it->is_null()) return c;
    if (!it->is_array()) throw std::runtime_error("adsCollection is not a list");
    for (const auto& e : *it) c.adsCollection.push_back(readEntry(e));
    return c;
}

}  // namespace game
