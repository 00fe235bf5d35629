#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/net/ISerializableObject.h"

namespace backend {

// The in-house ad slots.
enum class TavriAdsType { Icon = 1, Banner = 2, Square = 3, AdFullPortrait = 4, AdFullLandscape = 5, VideoAdPortrait = 6, VideoAdLandscape = 7 };
enum class AdSourceType { InHouse = 0, OutHouse = 1 };

// "Icon", "VideoAdPortrait", ...; the number itself for values outside the slots.
std::string TavriAdsTypeName(TavriAdsType type);
bool IsTavriAdsSlot(int type);
bool IsVideoSlot(TavriAdsType type);

// One media item of a campaign: the slot it fills, where it comes from, its name and install link.
struct AdsItem {
    int type = 0;
    std::string url, name, installLink;
    // The file the game keeps the item's media in: made from the item, never from its name or
    // address, so a hostile name cannot choose the place (lower-case hexadecimal, no separators).
    std::string CacheFileName() const;
    // A file of the item is already in the folder.
    bool IsAdsAvaiable(const std::string& folder) const;
};

struct Campaign {
    std::string id;
    std::vector<AdsItem> ads;
    static Campaign FromJsonText(const std::string& text);  // throws on text that is not a campaign
};

// The SDK's ad manager's action report body.
struct ActionAdsData : ISerializableObject {
    enum class AdsActionType { Show = 1, Click = 2 };
    std::string campId;
    int act = 0;
    int type = 0;
    ActionAdsData(std::string campId, AdsActionType act, TavriAdsType type)
        : campId(std::move(campId)), act(static_cast<int>(act)), type(static_cast<int>(type)) {}
    std::string ToJson() const override;
};

// The static gateway to the ads service on the client's ads domain. Each call does nothing at all
// without a client instance.
class TavriAds {
public:
    using ErrorCallback = std::function<void(int64_t code, const std::string& text)>;

    struct AdsConfig {
        static constexpr int32_t kDefaultFileLimitCount = 60;
        int32_t fileLimitCount = kDefaultFileLimitCount;
        bool enableFirstRequestAds = true;
        static AdsConfig FromJsonText(const std::string& text);  // throws on text that is not an object
    };

    static constexpr const char* GetConfigUrl = "/api/ads/config";
    static constexpr const char* LoadAdsUrl = "/api/ads/load?type={0}";
    static constexpr const char* ActionAdUrl = "/api/ads/interact";
    static constexpr const char* GetAdSourceUrl = "/api/ads/getAdSource";
    static constexpr int kAdSourceTimeoutSeconds = 1;

    // The settings; the defaults after any error, or when callBack throws on the decoded ones.
    static void GetConfig(std::function<void(const AdsConfig&)> callBack);
    static void LoadAds(TavriAdsType type, std::function<void(const Campaign&)> onComplete, ErrorCallback errorCallback = {});
    static void ActionAds(ActionAdsData::AdsActionType act, TavriAdsType type, const std::string& campId, std::function<void()> onComplete = {},
                          ErrorCallback errorCallback = {});
    // Only an answer "0" means in-house; anything else, an error or the time-out mean out-house.
    static void GetAdSource(TavriAdsType type, std::function<void(AdSourceType)> onComplete);
    static AdSourceType ParseAdSource(const std::string& text);

    static std::string Url(const std::string& path);
};

}  // namespace backend
