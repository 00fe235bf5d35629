#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/user/AnyValue.h"
#include "backend/config/AppInfo.h"
#include "backend/config/ConfigResponse.h"
#include "backend/config/Constants.h"
#include "backend/net/DomainHelper.h"
#include "backend/analytics/EventTransport.h"
#include "backend/net/HttpResult.h"
#include "backend/user/LoginInfo.h"
#include "backend/user/LoginResponse.h"
#include "backend/net/RequestInfo.h"
#include "backend/TavriEvent.h"
#include "backend/net/TavriRequestResolver.h"
#include "backend/net/TavriSerializer.h"
#include "backend/user/TavriServiceState.h"
#include "backend/config/TavriSettings.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/ErrorRepeats.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Task.h"
#include "engine/WebRequest.h"

namespace backend {

class TavriEventPipeline;

enum class RequestContentType { Json = 0, MessagePack = 1 };

// Answer of the asynchronous request path. status is the HTTP status, or for what is no answer of
// the server HttpCode's kAsyncNoNetwork, kAsyncNotLoggedIn or kAsyncNoAnswer (sorted by HttpResult).
struct AsyncRequestResult {
    bool success = false;
    long status = 0;
    bool transportFailure() const { return !success && status == HttpCode::kAsyncNoAnswer; }
};

// Calls into the services built on the client (user properties, failed-login files, reports).
// Each may be left empty.
struct TavriServiceHooks {
    std::function<void(const std::string& folder, const LoginInfo& info)> saveFailedLogin;
    std::function<void(const std::string& name, const std::string& value)> setUserProperty;
    std::function<void(const std::string& channel, const std::string& userClassify)> updateInstallChannel;
    std::function<void(const std::string& channel, const std::string& campaign, const std::string& userClassify)> updateUATracking;
    std::function<void()> afterLogin;                   // SDK reports, cached notification token
    std::function<void(double seconds)> reportTimePlay;  // play-time report
    std::function<void(int milliseconds)> backgroundIntervalChanged;
    // Every transfer that reached the network, with its answer (a request log of tools).
    std::function<void(const RequestInfo& request, const engine::WebResponse& response)> requestFinished;
};

// The backend client: one persistent component that owns the access token (memory only), the
// login record, the configuration, the request layer and the client's events.
class TavriClient : public engine::Component {
public:
    using ErrorCallback = std::function<void(int64_t code, const std::string& text)>;
    template <class T>
    using SuccessCallback = std::function<void(std::optional<T>)>;

    static constexpr const char* kCountryCodeKey = "CountryCode";
    static constexpr const char* kInstallChannelKey = "tavri_install_channel";
    static constexpr const char* kUACampaignKey = "tavri_ua_campaign";
    static constexpr double kLoginRetryDelay = 10;
    static constexpr double kReloginPoll = 0.1;
    static constexpr double kReloginBackoffMax = 60;

    TavriClient();
    ~TavriClient() override;

    static TavriClient* GetInstance();
    static void SetInstance(TavriClient* client);

    // Events of the client.
    TavriEvent<> OnLoginSuccess{"OnLoginSuccess"};
    TavriEvent<const std::string&> OnMaintain{"OnMaintain"};
    TavriEvent<const std::string&, int64_t, const std::string&> OnApiError{"OnApiError"};
    TavriEvent<const ConfigResponse&> OnGetConfig{"OnGetConfig"};

    // Values from the settings (built-in addresses included).
    void ApplySettings(const TavriSettings& settings);
    const TavriSettings& settings() const { return settings_; }
    TavriServiceHooks& hooks() { return hooks_; }

    virtual std::optional<LoginInfo> GetLoginInfo(const std::string& appId) = 0;
    virtual const ITavriRequestResolver& GetRequestResolver() const = 0;

    // Configuration and login.
    virtual void GetConfig(std::function<void(const ConfigResponse&)> onSuccess, const std::string& deviceId = "");
    virtual void Init();
    virtual void Init(const std::string& deviceId);
    void Init(LoginInfo loginInfo);
    void Login();
    void ProcessLoginInfo(const std::optional<LoginResponse>& loginResponse);
    engine::Routine GetCountryCode(std::function<void(const std::string&)> callback);
    engine::Routine IETryRelogin();

    // Attribution id, install channel and campaign.
    void SetFunctionGetAdjustId(std::function<std::string()> getter);
    void SetFunctionGetAdjustId(std::function<void(std::function<void(const std::string&)>)> getter);
    void InvokeGetAdjustId();
    std::string GetAdjustId() const;
    std::string GetTavriId() const;
    void SetInstallChannel(const std::string& channel);
    void SetUATracking(const std::string& installChannel, const std::string& campaign);
    std::string GetInstallChannel();
    std::string GetUACampaign();

    // Setters and getters.
    void SetAppId(std::string appId) { appId_ = std::move(appId); }
    void SetLogRuntime(bool on) { logRuntime_ = on; }
    void SetRequestTimeOut(int seconds) { requestTimeOut_ = seconds; }
    // Also the event sender's pauses.
    void SetBackgroundInterval(int ms);
    void SetBackgroundIntervalMax(int ms);
    void SetRequestContentType(RequestContentType type) { requestContentType_ = type; }
    void SetEnvironment(Environment environment);
    void SetUserClassify(const std::string& userClassify);
    const std::string& GetAppId() const { return appId_; }
    Environment GetEnvironment() const { return environment_; }
    RequestContentType GetRequestContentType() const { return requestContentType_; }
    const std::string& GetAccessToken() const { return token_; }  // for the request layer only
    bool AllowLogRuntime() const { return logRuntime_; }
    int GetRequestTimeOut() const { return requestTimeOut_; }
    int GetBackgroundInterval() const { return backgroundInterval_; }
    int GetBackgroundIntervalMax() const { return backgroundIntervalMax_; }
    const std::optional<ConfigResponse>& GetCurrentConfig() const { return currentConfig_; }
    LoginInfo& GetLoginInfo();
    bool IsLoggedIn() const { return !token_.empty(); }
    bool IsAllowTracking = false;
    bool IsNewUser = false;
    std::string UserId;
    int TimeCount = 0;
    engine::SystemTime GetServerUtcTime() const;
    double GetDiffSecondWithServer() const { return diffSecondWithServer_; }
    std::optional<engine::SystemTime> GetInstallDate() const { return installDate_; }
    static std::string GetTavriSDKVersion() { return Constants::SdkVersion; }
    int RetryCount() const { return retryCount_; }
    bool ShouldRelogin() const { return shouldRelogin_; }
    Constants& constants() { return constants_; }
    DomainHelper& domains() { return domains_; }
    const DomainHelper& domains() const { return domains_; }
    TavriServiceState& services() { return services_; }
    // The event sender this client owns; none for a decoy.
    TavriEventPipeline* pipeline() const;
    float TimeSendScore() const { return timeSendScore_; }
    bool IsAllowSendScore() const { return timeSendScore_ >= static_cast<float>(constants_.DelayTimeSendScore()); }
    void ResetTimeSendScore() { timeSendScore_ = 0; }
    bool IsPaused() const { return paused_; }

    // Runs onSuccess once logged in, or onTimeout after `timeout` seconds of game time.
    void WaitForLogin(std::function<void()> onSuccess, double timeout, std::function<void()> onTimeout = {});

    // SDK reports: each waits for login (up to kReportLoginWait seconds), then runs its tester
    // check and the SDK-information report; nothing is sent after a time-out.
    static constexpr double kReportLoginWait = 180;
    void SendSdkInfo(const std::string& name, const std::string& version, const std::optional<AnyMap>& otherData = std::nullopt);
    void SetAdjustInfo(const AdjustInfo& adjustInfo, const std::optional<AnyMap>& otherData = std::nullopt);
    void SetIronSourceInfo(const IronSourceInfo& ironsourceInfo, const std::optional<AnyMap>& otherData = std::nullopt);
    void SetMAXInfo(const MAXInfo& maxInfo, const std::optional<AnyMap>& otherData = std::nullopt);
    void SetAdmobInfo(const AdmobInfo& admobInfo, const std::string& versionSdk, const std::optional<AnyMap>& otherData = std::nullopt);
    void SetFacebookInfo(const FacebookInfo& facebookInfo, const std::string& versionSdk, const std::optional<AnyMap>& otherData = std::nullopt);
    void SetFirebaseInfo(const std::string& versionSdk, const std::optional<AnyMap>& otherData = std::nullopt);
    using TesterCallback = std::function<void(const std::string& answer)>;
    void SendMaxInfo(const MAXInfo& info, TesterCallback successCallback = {});
    void SendAdmobInfo(const AdmobInfo& info, TesterCallback successCallback = {});
    void SendAdjustInfo(const AdjustInfo& info, TesterCallback successCallback = {});
    void SendIronsourceInfo(const IronSourceInfo& info, TesterCallback successCallback = {});
    void SendFacebookInfo(const FacebookInfo& info, TesterCallback successCallback = {});
    static constexpr const char* kEngineSdkName = "engineSdk";

    // Manual marks around a full-screen ad, and the play time without pauses.
    void MarkApplicationPause();
    void OnApplicationResume();
    int GetTotalTimePlay() const;

    // The frame-driven request path: failures reach onError as (status code, text).
    // timeout: 1 or more replaces the client's time-out.
    template <class T>
    engine::RoutineHandle SendRequest(RequestInfo request, SuccessCallback<T> onSuccess, ErrorCallback onError = {},
                                      bool forceAuthen = false, std::optional<int> timeout = std::nullopt) {
        Deliver deliver;
        if (onSuccess)
            deliver = [onSuccess](const std::string* body) {
                onSuccess(body ? TavriSerializer::Deserialize<T>(*body) : std::nullopt);
            };
        return startRoutine(RequestRoutine(std::move(request), std::move(deliver), std::move(onError), forceAuthen, timeout));
    }
    // The asynchronous path of the background sender.
    engine::Task<AsyncRequestResult> SendRequestAsync(RequestInfo request, std::function<void()> onError = {}, bool forceLogin = false);
    void InvokeErrorCallback(const RequestInfo& request, int64_t statusCode, const std::string& error, const ErrorCallback& onError);
    void LogRequestInfo(const RequestInfo& request, long responseCode) const;

    void Log(const std::string& message) const;
    void LogError(const std::string& message) const;
    void LogWarning(const std::string& message) const;

    void awake() override;
    void onDestroy() override;
    void fixedUpdate() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

protected:
    // The creation hook of every client.
    void OnCreated();

private:
    using Deliver = std::function<void(const std::string* body)>;
    engine::Routine RequestRoutine(RequestInfo request, Deliver deliver, ErrorCallback onError, bool forceAuthen,
                                   std::optional<int> timeout);
    void HandleFailedAnswer(const RequestInfo& request, const engine::WebResponse& response, HttpOutcome outcome,
                            const ErrorCallback& onError);
    engine::Routine CountSeconds();
    void OnSceneLoaded(const std::string& sceneName);
    engine::Connection sceneListener_;
    // Waits for login share one routine that looks at them once a frame, in the order they began.
    struct LoginWait {
        std::function<void()> onSuccess;
        std::function<void()> onTimeout;
        double timeout = 0;
        double elapsed = 0;
        uint64_t since = 0;  // the frame it began in, which it does not count
    };
    std::vector<LoginWait> loginWaits_;
    engine::RoutineHandle loginWaitsRoutine_;
    engine::Routine LoginWaitsRoutine();
    void RunLoginWaits();
    void HandleConfigText(const std::optional<std::string>& text, const std::function<void(const ConfigResponse&)>& onSuccess);
    void ApplyDefaultConfig(const std::function<void(const ConfigResponse&)>& onSuccess);
    void PublishConfig(const ConfigResponse& config, const std::function<void(const ConfigResponse&)>& onSuccess);
    std::string ConfigUrl() const;
    void SendLogin(RequestInfo request, bool afterLookup);
    void OnLoginFailed(int64_t code, const std::string& text, bool afterLookup);
    void ScheduleLogin();
    void ScheduleAdjustTry();
    void OnAsyncAdjustId(const std::string& adid);
    void CountAdjustTry();
    void InstallDefaultHooks();
    void CreatePipeline();
    void SyncPipelineIntervals();
    engine::Task<TransportResult> SendForPipeline(TransportRequest request);
    void AfterLoginReports();
    void WhenLoggedIn(std::function<void()> report);

    TavriSettings settings_;
    TavriServiceHooks hooks_;
    Constants constants_;
    DomainHelper domains_;
    std::string appId_;
    int loginRetry_ = 10;
    bool logRuntime_ = false;
    int requestTimeOut_ = 5;
    int backgroundInterval_ = 5000;
    int backgroundIntervalMax_ = 10000;
    int fileLimitDay_ = 15;
    Environment environment_ = Environment::Production;
    std::optional<LoginInfo> loginInfo_;
    std::string token_;
    std::string userClassify_;
    int retryCount_ = 0;
    bool shouldRelogin_ = false;
    double loginTimestamp_ = -86400;  // real time of the last relogin request
    RequestContentType requestContentType_ = RequestContentType::Json;
    double diffSecondWithServer_ = 0;
    float timeSendScore_ = 0;
    float timePlay_ = 0;
    std::function<std::string()> getAdjustIdFunc_;
    std::function<void(std::function<void(const std::string&)>)> getAdjustIdFunc2_;
    int retryAdjustNum_ = 5;
    int retryAdjustCount_ = 0;
    double adjustInvokeTime_ = 30;
    std::string installChannel_;
    std::string uaCampaign_;
    std::string tavriId_;
    std::string applicationFolder_;
    std::optional<engine::SystemTime> installDate_;
    std::optional<ConfigResponse> currentConfig_;
    engine::RoutineHandle relogin_;
    engine::ErrorRepeats lookupErrors_;  // the country lookup failing the same way again is counted
    bool paused_ = false;
    TavriServiceState services_;
    engine::Weak<TavriEventPipeline> pipeline_;
};

}  // namespace backend
