#pragma once
#include <functional>
#include <string>

#include "backend/config/AppInfo.h"

namespace backend {

class TavriClient;

// The tester checks: the build's mediation and attribution settings, posted once logged in.
// Failures reach only the client's OnApiError.
class TavriTester {
public:
    using SuccessCallback = std::function<void(const std::string& answer)>;

    static std::string CheckAdjustInfoUrl(const TavriClient& client);
    static std::string CheckMaxInfoUrl(const TavriClient& client);
    static std::string CheckAdmobInfoUrl(const TavriClient& client);
    static std::string CheckFacebookInfoUrl(const TavriClient& client);
    static std::string CheckIronsourceInfoUrl(const TavriClient& client);

    static void SendMaxInfo(const MAXInfo& maxInfo, SuccessCallback successCallback = {});
    static void SendAdmobInfo(const AdmobInfo& admobInfo, SuccessCallback successCallback = {});
    static void SendAdjustInfo(const AdjustInfo& adjustInfo, SuccessCallback successCallback = {});
    static void SendFacebookInfo(const FacebookInfo& facebookInfo, SuccessCallback successCallback = {});
    static void SendIronsourceInfo(const IronSourceInfo& ironsourceInfo, SuccessCallback successCallback = {});

private:
    static void Send(const ISerializableObject& record, const std::string& path, const char* what, SuccessCallback successCallback);
};

}  // namespace backend
