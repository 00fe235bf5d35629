/*
 * Turns the unit entries of the settings asset into id lists and single ids by slot name. Each
 * public resolver first has slotMaps sort the entries into three maps, then reads one kind through
 * listOf or slotId. Both of these refuse a kind whose last slot has no id, so lists and single
 * lookups agree. Nothing is cached between calls: a change in the settings shows at the next call,
 * and every lookup pays for a full pass over the entries.
 */
#include "ads/admob/AdmobAdsRouterSettingsHelper.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "backend/config/AppInfo.h"
#include "backend/TavriInitialization.h"

namespace game {

namespace {

using Format = backend::AdmobInfo::AdmobAdFormat;
using SlotMap = std::map<std::string, std::string>;

struct SlotMaps {
    SlotMap rewarded, interstitial, interOpen;
};

// The kind tests below search these names, so their spelling decides how a unit is classed. A
// number outside the enum gives an empty name, which matches no kind.
const char* formatName(int format) {
    switch (static_cast<Format>(format)) {
        case Format::AppOpen: return "AppOpen";
        case Format::Banner: return "Banner";
        case Format::Interstitial: return "Interstitial";
        case Format::NativeAd: return "NativeAd";
        case Format::Rewarded: return "Rewarded";
        case Format::RewardedIntersitial: return "RewardedIntersitial";
        case Format::CollapsibleBanner: return "CollapsibleBanner";
        case Format::Banner300x250: return "Banner300x250";
    }
    return "";
}

std::string lower(std::string s) {
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Text made only of whitespace gives an empty result, and whitespace inside the name is kept: "
// RewardHigh\n" becomes "RewardHigh".
std::string trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// Matches Rewarded and also RewardedIntersitial, so units of both formats can fill the reward
// slots.
bool isRewardedFormat(int format) { return lower(formatName(format)).find("reward") != std::string::npos; }

// RewardedIntersitial does not match, as its name lacks the "t" after the "s"; such a unit counts
// as rewarded only.
bool isInterstitialFormat(int format) {
    auto name = lower(formatName(format));
    return name.find("interstitial") != std::string::npos || name == "inter";
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// No value means that there are no settings at all; settings without a usable entry give three
// empty maps instead.
std::optional<SlotMaps> slotMaps() {
    auto settings = backend::TavriInitialization::Settings();
    if (!settings) return std::nullopt;
    SlotMaps maps;
    for (const auto& unit : settings->androidAdmobUnitIds) {
        if (unit.adUnitId.empty()) continue;
        auto name = trim(unit.adName);
        if (name.empty()) continue;
        // Format and name must both fit: a Banner unit named "RewardHigh" is ignored. The name
        // comparison is case-sensitive, and when two entries fill the same slot the later one
        // wins.
        if (isRewardedFormat(unit.adFormat) && contains(AdmobAdsRouterSettingsHelper::RewardSlots(), name))
            maps.rewarded[name] = unit.adUnitId;
        else if (isInterstitialFormat(unit.adFormat) && contains(AdmobAdsRouterSettingsHelper::InterSlots(), name))
            maps.interstitial[name] = unit.adUnitId;
        if (isInterstitialFormat(unit.adFormat) && contains(AdmobAdsRouterSettingsHelper::InterOpenSlots(), name))
            maps.interOpen[name] = unit.adUnitId;
    }
    return maps;
}

// An empty text stands for a missing slot, which is unambiguous because empty ids never enter the
// maps.
std::string idOf(const SlotMap& map, const std::string& slot) {
    auto it = map.find(slot);
    return it == map.end() ? "" : it->second;
}

std::vector<std::string> listOf(const SlotMap& map, const std::vector<std::string>& slots) {
    std::vector<std::string> ids;
    // The last slot acts as the switch for the whole kind, so slots must not be empty and must end
    // with the "All" name.
    if (idOf(map, slots.back()).empty()) return ids;
    for (const auto& slot : slots) {
        auto id = idOf(map, slot);
        // Slots may share an id: High "a", Medium "a" and All "b" give {"a", "b"}. With the same
        // id in all three the list has one entry.
        if (!id.empty() && !contains(ids, id)) ids.push_back(id);
    }
    return ids;
}

// Applies the same "All" rule as listOf: with an id for "RewardHigh" but none for "RewardAll",
// asking for "RewardHigh" gives nothing.
std::optional<std::string> slotId(const SlotMap& map, const std::vector<std::string>& slots, const std::string& slot) {
    if (!contains(slots, slot) || idOf(map, slots.back()).empty()) return std::nullopt;
    auto id = idOf(map, slot);
    if (id.empty()) return std::nullopt;
    return id;
}

}  // namespace

// The order is part of the contract here and in the two lists below: it sets the order of the
// resolved ids, and the last name is the one the kind depends on.
const std::vector<std::string>& AdmobAdsRouterSettingsHelper::RewardSlots() {
    static const std::vector<std::string> slots{"RewardHigh", "RewardMedium", "RewardAll"};
    return slots;
}

const std::vector<std::string>& AdmobAdsRouterSettingsHelper::InterSlots() {
    static const std::vector<std::string> slots{"InterHigh", "InterMedium", "InterAll"};
    return slots;
}

const std::vector<std::string>& AdmobAdsRouterSettingsHelper::InterOpenSlots() {
    static const std::vector<std::string> slots{"InterOpenHigh", "InterOpenMedium", "InterOpenAll"};
    return slots;
}

// Without settings both lists are empty, which a caller cannot tell from settings that hold no
// usable ids.
AdmobAdsRouterSettingsHelper::Lists AdmobAdsRouterSettingsHelper::ResolveFromTavriSettings() {
    auto maps = slotMaps();
    if (!maps) return {};
    return Lists{listOf(maps->rewarded, RewardSlots()), listOf(maps->interstitial, InterSlots())};
}

// App-open interstitials have slots of their own, so their ids never mix with those of the
// ordinary interstitial list.
std::vector<std::string> AdmobAdsRouterSettingsHelper::ResolveInterOpenFromTavriSettings() {
    auto maps = slotMaps();
    return maps ? listOf(maps->interOpen, InterOpenSlots()) : std::vector<std::string>{};
}

std::optional<std::string> AdmobAdsRouterSettingsHelper::TryGetRewardSlotAdUnitId(const std::string& slot) {
    auto maps = slotMaps();
    return maps ? slotId(maps->rewarded, RewardSlots(), slot) : std::nullopt;
}

std::optional<std::string> AdmobAdsRouterSettingsHelper::TryGetInterSlotAdUnitId(const std::string& slot) {
    auto maps = slotMaps();
    return maps ? slotId(maps->interstitial, InterSlots(), slot) : std::nullopt;
}

std::optional<std::string> AdmobAdsRouterSettingsHelper::TryGetInterOpenSlotAdUnitId(const std::string& slot) {
    auto maps = slotMaps();
    return maps ? slotId(maps->interOpen, InterOpenSlots(), slot) : std::nullopt;
}

}  // namespace game
