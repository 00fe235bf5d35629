/*
 * Keeps one downloaded ad record per slot and converts the set to and from JSON. UpdateAdsData
 * fills a slot from a campaign item, and the getters return a record only while its media file
 * exists, which they check on each call. Full-screen and video ads are picked by the screen's
 * present orientation. FromJsonText treats the stored text as doubtful: it takes the slot from the
 * key and drops records whose file lies outside the given folder.
 */
#include "backend/ads/TavriAdsStore.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/device/Device.h"
#include "engine/util/JsonNumber.h"

namespace backend {

namespace {
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The order must follow TavriAdsType, since position i holds the type with value i + 1. The texts
// are also the stored format: after a rename the old records are no longer found.
constexpr std::array<const char*, TavriAdsStore::kSlotCount> kSlotKeys = {"icon", "banner", "square", "adFullPortrait", "adFullLandscape",
                                                                         "videoPortrait", "videoLandscape"};

Json dataJson(const TavriAdsData& d) {
    return Json{{"id", d.id}, {"type", static_cast<int>(d.type)}, {"fileName", d.fileName}, {"urlRedirect", d.urlRedirect}, {"filePath", d.filePath}};
}

// More lenient than the reader for server answers: a value of the wrong type gives empty text
// instead of throwing.
std::string text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Compares paths as text without touching the disk. For the folder "ads", "ads/a" passes, while
// "ads/../a" fails because its parent normalizes to ".".
bool directlyIn(const std::string& path, const std::string& folder) {
    fs::path p(path);
    return !p.filename().empty() && p.parent_path().lexically_normal() == fs::path(folder).lexically_normal() && p.filename() != ".." &&
           p.filename() != ".";
}
}  // namespace

bool TavriAdsData::IsAdsAvaiable() const {
    std::error_code ec;
    return !filePath.empty() && fs::is_regular_file(filePath, ec);
}

std::string TavriAdsData::ToJson() const { return dataJson(*this).dump(); }

bool TavriAdsStore::IsLandScape() {
    const auto& info = engine::Device::get().info();
    return info.screenWidth >= info.screenHeight;
}

// A record whose file is missing stays in its slot; it is only withheld, and is returned again
// once the file exists.
std::optional<TavriAdsData> TavriAdsStore::available(TavriAdsType type) const {
    const auto& s = slots_[index(type)];
    if (s && s->IsAdsAvaiable()) return s;
    return std::nullopt;
}

std::optional<TavriAdsData> TavriAdsStore::GetInterstitialAd() const {
    return available(IsLandScape() ? TavriAdsType::AdFullLandscape : TavriAdsType::AdFullPortrait);
}

std::optional<TavriAdsData> TavriAdsStore::GetVideoAd() const {
    return available(IsLandScape() ? TavriAdsType::VideoAdLandscape : TavriAdsType::VideoAdPortrait);
}

std::optional<TavriAdsData> TavriAdsStore::GetAdsData(int type) const {
    switch (type) {
        case static_cast<int>(TavriAdsType::Icon):
        case static_cast<int>(TavriAdsType::Banner):
        case static_cast<int>(TavriAdsType::Square): return available(static_cast<TavriAdsType>(type));
        // The orientation asked for is not honoured: a request for AdFullPortrait on a landscape
        // screen gives the AdFullLandscape record. Video slots work the same way.
        case static_cast<int>(TavriAdsType::AdFullPortrait):
        case static_cast<int>(TavriAdsType::AdFullLandscape): return GetInterstitialAd();
        case static_cast<int>(TavriAdsType::VideoAdPortrait):
        case static_cast<int>(TavriAdsType::VideoAdLandscape): return GetVideoAd();
        default: return std::nullopt;
    }
}

// Forgets the record only; the media file stays on disk. Numbers outside the slots must be stopped
// here, as index would lead outside the array.
void TavriAdsStore::ResetAds(int type) {
    if (IsTavriAdsSlot(type)) slots_[index(static_cast<TavriAdsType>(type))].reset();
}

// Replaces the slot's record without checking that the media has arrived; until the file exists
// the getters return nothing for it.
void TavriAdsStore::UpdateAdsData(const Campaign& campaign, const AdsItem& item, const std::string& folder) {
    if (!IsTavriAdsSlot(item.type)) return;
    TavriAdsData d;
    d.id = campaign.id;
    d.type = static_cast<TavriAdsType>(item.type);
    d.fileName = item.name;
    d.urlRedirect = item.installLink;
    // The path comes from the hash-based cache name; item.name is kept only as data.
    d.filePath = (fs::path(folder) / item.CacheFileName()).string();
    slots_[index(d.type)] = std::move(d);
}

std::string TavriAdsStore::ToJson() const {
    Json j = Json::object();
    for (size_t i = 0; i < kSlotCount; ++i) j[kSlotKeys[i]] = slots_[i] ? dataJson(*slots_[i]) : Json(nullptr);
    return j.dump();
}

TavriAdsStore TavriAdsStore::FromJsonText(const std::string& textIn, const std::string& folder) {
    Json j = Json::parse(textIn);
    if (!j.is_object()) throw std::runtime_error("the in-house store is not an object");
    TavriAdsStore store;
    for (size_t i = 0; i < kSlotCount; ++i) {
        auto it = j.find(kSlotKeys[i]);
        if (it == j.end() || !it->is_object()) continue;
        TavriAdsData d;
        d.id = text(*it, "id");
        // Taken from the position, not from the stored "type", so a record cannot claim another
        // slot.
        d.type = static_cast<TavriAdsType>(i + 1);
        d.fileName = text(*it, "fileName");
        d.urlRedirect = text(*it, "urlRedirect");
        d.filePath = text(*it, "filePath");
        // A dropped record leaves its slot empty, and the other slots are still read.
        if (d.filePath.empty() || !directlyIn(d.filePath, folder)) continue;
        store.slots_[i] = std::move(d);
    }
    return store;
}

}  // namespace backend
