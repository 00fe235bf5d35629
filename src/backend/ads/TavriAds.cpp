/*
 * Talks to the ads service: it fetches settings, campaigns and the ad source, and reports shows
 * and clicks. Each request takes its address from Url and goes through send, which hands it to the
 * TavriClient instance and turns a missing answer text into an empty one. Answers are decoded
 * inside the success callbacks by the FromJsonText functions, which throw on a wrong shape, or by
 * ParseAdSource, which falls back to OutHouse. The slot helpers and AdsItem's cache naming are
 * also used by TavriAdsStore.
 */
#include "backend/ads/TavriAds.h"

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "backend/TavriClient.h"
#include "engine/util/Crypto.h"
#include "engine/util/JsonNumber.h"
#include "engine/Log.h"

namespace backend {

namespace {
using Json = nlohmann::ordered_json;
// This length is part of the names of files already on disk: with another value, media stored
// earlier is no longer found.
constexpr size_t kCacheNameHexLength = 32;

Json parseObject(const std::string& text, const char* what) {
    Json j = Json::parse(text);
    if (!j.is_object()) throw std::runtime_error(std::string(what) + " is not an object");
    return j;
}

// An absent key and a null both give empty text, but a value of another type throws, which rejects
// the whole document being read.
std::string textField(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string(key) + " is not a text");
    return it->get<std::string>();
}

// The pattern must contain "{0}"; without it find gives npos and replace throws std::out_of_range.
// LoadAdsUrl with Banner becomes "/api/ads/load?type=2".
std::string replaceSlot(std::string pattern, int value) {
    const std::string slot = "{0}";
    pattern.replace(pattern.find(slot), slot.size(), std::to_string(value));
    return pattern;
}

void send(RequestInfo request, std::function<void(const std::string&)> onText, TavriAds::ErrorCallback onError,
          std::optional<int> timeout = std::nullopt) {
    TavriClient* client = TavriClient::GetInstance();
    // Neither callback runs in this case, so a caller must not wait for one.
    if (!client) return;
    TavriClient::SuccessCallback<std::string> success;
    if (onText) success = [onText](std::optional<std::string> text) { onText(text.value_or("")); };
    client->SendRequest<std::string>(std::move(request), std::move(success), std::move(onError), true, timeout);
}
}  // namespace

std::string TavriAdsTypeName(TavriAdsType type) {
    switch (type) {
        case TavriAdsType::Icon: return "Icon";
        case TavriAdsType::Banner: return "Banner";
        case TavriAdsType::Square: return "Square";
        case TavriAdsType::AdFullPortrait: return "AdFullPortrait";
        case TavriAdsType::AdFullLandscape: return "AdFullLandscape";
        case TavriAdsType::VideoAdPortrait: return "VideoAdPortrait";
        case TavriAdsType::VideoAdLandscape: return "VideoAdLandscape";
    }
    return std::to_string(static_cast<int>(type));
}

// Checks only the two ends, so the enumerators must stay consecutive from Icon to
// VideoAdLandscape.
bool IsTavriAdsSlot(int type) {
    return type >= static_cast<int>(TavriAdsType::Icon) && type <= static_cast<int>(TavriAdsType::VideoAdLandscape);
}

bool IsVideoSlot(TavriAdsType type) { return type == TavriAdsType::VideoAdPortrait || type == TavriAdsType::VideoAdLandscape; }

std::string AdsItem::CacheFileName() const {
    // Type, address and name all enter the hash, so a change in one of them leads to a new file.
    // The line breaks keep neighbouring fields from running together: type 1 with "2x" and type 12
    // with "x" give different keys.
    const std::string key = std::to_string(type) + "\n" + url + "\n" + name;
    return "ad-" + engine::sha256Hex(key).substr(0, kCacheNameHexLength);
}

bool AdsItem::IsAdsAvaiable(const std::string& folder) const {
    // With the error code overload a missing folder or a denied access reads as "not there"
    // instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(folder) / CacheFileName(), ec);
}

// A missing or null "ads" gives a campaign with no items, but one malformed item throws and
// rejects the campaign as a whole.
Campaign Campaign::FromJsonText(const std::string& text) {
    Json j = parseObject(text, "campaign");
    Campaign c;
    c.id = textField(j, "id");
    auto ads = j.find("ads");
    if (ads == j.end() || ads->is_null()) return c;
    if (!ads->is_array()) throw std::runtime_error("ads is not a list");
    for (const Json& a : *ads) {
        if (!a.is_object()) throw std::runtime_error("an ad item is not an object");
        AdsItem item;
        auto t = a.find("type");
        // A missing type becomes 0, which is no slot, so TavriAdsStore::UpdateAdsData ignores such
        // an item.
        item.type = t == a.end() ? 0 : engine::JsonNumber::get<int32_t>(*t, "type");
        item.url = textField(a, "url");
        item.name = textField(a, "name");
        item.installLink = textField(a, "installLink");
        c.ads.push_back(std::move(item));
    }
    return c;
}

// The act and type go out as numbers: a click on an icon ad of campaign "c1" gives
// {"campId":"c1","act":2,"type":1}.
std::string ActionAdsData::ToJson() const { return Json{{"campId", campId}, {"act", act}, {"type", type}}.dump(); }

// Absent keys keep the defaults of AdsConfig. A null enableFirstRequestAds is not treated as
// absent: it throws.
TavriAds::AdsConfig TavriAds::AdsConfig::FromJsonText(const std::string& text) {
    Json j = parseObject(text, "ads settings");
    AdsConfig c;
    if (auto it = j.find("fileLimitCount"); it != j.end()) c.fileLimitCount = engine::JsonNumber::get<int32_t>(*it, "fileLimitCount");
    if (auto it = j.find("enableFirstRequestAds"); it != j.end()) {
        if (!it->is_boolean()) throw std::runtime_error("enableFirstRequestAds is not a bool");
        c.enableFirstRequestAds = it->get<bool>();
    }
    return c;
}

std::string TavriAds::Url(const std::string& path) {
    TavriClient* client = TavriClient::GetInstance();
    return client ? DomainHelper::FormatUrl(client->domains().domainAds(), path) : path;
}

// callBack can run twice for one request: if it throws a std::exception on the decoded settings,
// it is called again with the defaults. It should therefore tolerate a repeat, and an exception
// from a call with the defaults is not caught here.
void TavriAds::GetConfig(std::function<void(const AdsConfig&)> callBack) {
    auto deliverDefault = [callBack] {
        if (callBack) callBack(AdsConfig{});
    };
    send(RequestInfo(Url(GetConfigUrl), "GET"),
         [callBack, deliverDefault](const std::string& text) {
             AdsConfig config;
             // Decoding has its own try, so that unreadable settings lead to exactly one call, the
             // one with the defaults.
             try {
                 config = AdsConfig::FromJsonText(text);
             } catch (const std::exception& e) {
                 engine::logError(std::string("[TavriAds] GetConfig: ") + e.what());
                 deliverDefault();
                 return;
             }
             try {
                 if (callBack) callBack(config);
             } catch (const std::exception& e) {
                 engine::logError(std::string("[TavriAds] GetConfig: ") + e.what());
                 deliverDefault();
             }
         },
         [deliverDefault](int64_t, const std::string&) { deliverDefault(); });
}

void TavriAds::LoadAds(TavriAdsType type, std::function<void(const Campaign&)> onComplete, ErrorCallback errorCallback) {
    // An unreadable campaign throws inside the request routine, which reports it as 512.
    send(RequestInfo(Url(replaceSlot(LoadAdsUrl, static_cast<int>(type))), "GET"),
         [onComplete](const std::string& text) {
             // Decoded even when onComplete is empty, so an unreadable campaign still counts as an
             // error.
             Campaign campaign = Campaign::FromJsonText(text);
             if (onComplete) onComplete(campaign);
         },
         std::move(errorCallback));
}

void TavriAds::ActionAds(ActionAdsData::AdsActionType act, TavriAdsType type, const std::string& campId, std::function<void()> onComplete,
                         ErrorCallback errorCallback) {
    // Checked here as well as in send, because the body is built with the client's own resolver.
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    RequestInfo request(Url(ActionAdUrl), "POST");
    client->GetRequestResolver().Resolve(request, ActionAdsData(campId, act, type));
    request.SetContentType(RequestInfo::kJsonContentType);
    std::function<void(const std::string&)> done;
    if (onComplete) done = [onComplete](const std::string&) { onComplete(); };
    send(std::move(request), std::move(done), std::move(errorCallback));
}

// The number must fill the whole text: "0" gives InHouse, while "0 " stops before the end and
// gives OutHouse, as do "1", "abc" and empty text.
AdSourceType TavriAds::ParseAdSource(const std::string& text) {
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return AdSourceType::OutHouse;
    return value == static_cast<int32_t>(AdSourceType::InHouse) ? AdSourceType::InHouse : AdSourceType::OutHouse;
}

// With a client present, an error is answered with OutHouse, so the caller needs no error path of
// its own. The same constant sets the time limit on the request and in the send call; keep the two
// equal.
void TavriAds::GetAdSource(TavriAdsType type, std::function<void(AdSourceType)> onComplete) {
    RequestInfo request(Url(std::string(GetAdSourceUrl) + "?type=" + std::to_string(static_cast<int>(type))), "GET");
    request.SetTimeout(kAdSourceTimeoutSeconds);
    send(std::move(request),
         [onComplete](const std::string& text) {
             if (onComplete) onComplete(ParseAdSource(text));
         },
         [onComplete](int64_t, const std::string&) {
             if (onComplete) onComplete(AdSourceType::OutHouse);
         },
         kAdSourceTimeoutSeconds);
}

}  // namespace backend
