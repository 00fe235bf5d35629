#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/net/RequestInfo.h"
#include "backend/user/UserProperties.h"
#include "engine/Routine.h"

namespace backend {

class TavriClient;

// The player's record on the backend: properties, the push token, install channel and campaign.
// Property writes made without a token or network wait in the client's queue and go out later.
class TavriUser {
public:
    using ErrorCallback = std::function<void(int64_t code, const std::string& text)>;
    using TextCallback = std::function<void(const std::string& text)>;
    static constexpr const char* kFcmTokenKey = "tavri_fcm_token";

    static std::string PropertyUrl(const TavriClient& client);
    static std::string SetFcmTokenUrl(const TavriClient& client);
    static std::string GetPropertyUrl(const TavriClient& client, const std::vector<PropertyPreset>& fields);
    static std::string UpdateInstallChannelUrl(const TavriClient& client, const std::string& installChannel, const std::string& userClassify);
    static std::string UpdateUATrackingUrl(const TavriClient& client, const std::string& installChannel, const std::string& campaign,
                                           const std::string& userClassify);

    static void SetUserProperties(const AnyMap& properties);
    static void SetUserProperties(const std::vector<Property>& properties);
    // The POST of the pairs that pass the checks (an empty name; "|" in name or avatar).
    static RequestInfo ToRequestInfo(const TavriClient& client, const AnyMap& properties);

    static std::string GetFcmToken();
    static void SaveFcmToken(const std::string& token);
    static void SetFcmToken(const std::string& token, TextCallback onCompleted = {}, ErrorCallback errorCallBack = {});
    static void SendFcmTokenFromCache();

    static void GetProperties(const std::optional<std::vector<PropertyPreset>>& fields, TextCallback onSuccess, ErrorCallback errorCallBack = {});
    static void GetProperties(std::function<void(const UserProperties&)> onSuccess, ErrorCallback errorCallBack = {});

    static void UpdateInstallChannel(const std::string& installChannel, const std::string& userClassify, ErrorCallback errorCallBack = {});
    static void UpdateUATracking(const std::string& installChannel, const std::string& campaign, const std::string& userClassify,
                                 ErrorCallback errorCallBack = {});

    // Waits for a token and network, then sends the queued requests one after another.
    static engine::Routine IEDelaySetProperty(TavriClient* client);

private:
    static void QueueOrSend(TavriClient& client, RequestInfo request);
    static void Get(TavriClient& client, std::string url, TextCallback onSuccess, ErrorCallback errorCallBack);
};

}  // namespace backend
