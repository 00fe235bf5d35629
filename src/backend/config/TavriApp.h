#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/config/AppInfo.h"
#include "backend/config/SdkInfo.h"
#include "backend/config/UpdateInfo.h"

namespace backend {

class TavriClient;

// App services on the backend's main domain: SDK reports, the update check and the MAX unit ids.
// Without a client every call does nothing, callbacks included.
class TavriApp {
public:
    using ErrorCallback = std::function<void(int64_t code, const std::string& text)>;
    using MaxAdUnitIds = std::map<MAXInfo::MAXAdFormat, std::vector<std::string>>;

    static std::string SetSDKInfoUrl(const TavriClient& client);
    static std::string GetUpdateUrl(const TavriClient& client);
    static std::string GetMaxAdUnitIdsUrl(TavriClient& client);

    // One entry, no callbacks.
    static void SendSdkInfo(const std::string& name, const std::string& version, const std::optional<AnyMap>& otherData = std::nullopt);
    // onSuccess on the answer "1"; errorCallback(200, "") on any other answer.
    static void SetSdkInfo(const std::vector<SdkInfo>& sdkInfos, std::function<void()> onSuccess = {}, ErrorCallback errorCallback = {});
    static void GetUpdate(const std::string& lang, std::function<void(const UpdateInfo&)> onSuccess,
                          std::function<void()> nothingUpdateCallBack = {}, ErrorCallback errorCallback = {});
    // onResponse in every outcome (an empty map on failure); errorCallback after it on a request failure.
    static void GetMaxAdUnitIds(std::function<void(const MaxAdUnitIds&)> onResponse, ErrorCallback errorCallback = {});
    // A map from format names or numbers to unit-id lists; throws on anything else.
    static MaxAdUnitIds ParseMaxAdUnitIds(const std::string& text);

    static constexpr int kUpdateTimeout = 2;
};

}  // namespace backend
