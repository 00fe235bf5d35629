/*
 * Runs the client's life on its game object: configuration, login, the link to the event pipeline,
 * and requests. Init starts a login whose answer fills the token, clock offset and limits; one
 * relogin loop then waits for shouldRelogin_. Requests take one of two paths, RequestRoutine with
 * callbacks or SendRequestAsync with an awaited result, and both read the same token and timeout.
 * The pipeline reaches the client only through an EventLink holding weak references. Work that
 * needs a login waits in loginWaits_, which is looked at once per frame.
 */
#include "backend/TavriClient.h"

#include <algorithm>
#include <cmath>

#include "backend/ClientRegistry.h"
#include "backend/config/ConfigLimits.h"
#include "backend/net/ErrorMessage.h"
#include "backend/config/GeoInfo.h"
#include "backend/net/HttpResult.h"
#include "backend/user/SaveLoginService.h"
#include "backend/analytics/TavriAnalytics.h"
#include "backend/config/TavriApp.h"
#include "backend/timers/TavriDurations.h"
#include "backend/analytics/TavriEventPipeline.h"
#include "backend/config/TavriTester.h"
#include "backend/timers/TavriTotalTimePlay.h"
#include "backend/user/TavriUser.h"
#include "backend/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/device/Network.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"

namespace backend {

namespace {

bool networkReachable() { return engine::Network::get().reachable(); }

std::string httpErrorText(long status) { return "HTTP/1.1 " + std::to_string(status); }

// The texts of the error callbacks for what is no answer of the server.
const char* noAnswerText(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::NoNetwork: return "Network is not available";
        case HttpOutcome::NotLoggedIn: return "Tavri is not Init";
        default: return "Connection Error";
    }
}
}  // namespace

TavriClient::TavriClient() { InstallDefaultHooks(); }

// Hooks are where the client hands work to other classes. Every call in this code tests its hook
// first, so one may be replaced or left empty.
void TavriClient::InstallDefaultHooks() {
    hooks_.saveFailedLogin = [](const std::string& folder, const LoginInfo& info) {
        // Dated by the local wall clock, not by the server's time, since this runs when a login
        // has failed.
        SaveLoginService::WriteFileSync(folder + "/" + Constants::LoginFolder, info.ToJson(), engine::Time::wall().utcNow());
    };
    hooks_.setUserProperty = [](const std::string& name, const std::string& value) { TavriUser::SetUserProperties(AnyMap{{name, value}}); };
    hooks_.updateInstallChannel = [](const std::string& channel, const std::string& userClassify) {
        TavriUser::UpdateInstallChannel(channel, userClassify);
    };
    hooks_.updateUATracking = [](const std::string& channel, const std::string& campaign, const std::string& userClassify) {
        TavriUser::UpdateUATracking(channel, campaign, userClassify);
    };
    hooks_.afterLogin = [this] { AfterLoginReports(); };
    hooks_.reportTimePlay = [](double seconds) { TavriAnalytics::TimePlayRealTimeLog(static_cast<float>(seconds)); };
    hooks_.backgroundIntervalChanged = [this](int) { SyncPipelineIntervals(); };
}

TavriClient::~TavriClient() {
    // Clears the entry only if it is this client's own; another client may have been registered
    // meanwhile. The registry itself may be null here.
    if (auto* registry = ClientRegistry::TryCurrent(); registry && registry->client == this) registry->client = nullptr;
}

TavriClient* TavriClient::GetInstance() {
    auto* registry = ClientRegistry::TryCurrent();
    // May be null, before a client is registered or when there is no registry, so callers must
    // check.
    return registry ? registry->client : nullptr;
}
void TavriClient::SetInstance(TavriClient* client) { ClientRegistry::Current().client = client; }

void TavriClient::awake() { OnCreated(); }

void TavriClient::OnCreated() {
    startRoutine(CountSeconds());
    // The listener is added once, even if OnCreated runs again; a second one would count each
    // scene twice.
    if (!sceneListener_)
        sceneListener_ = engine::Engine::current().addSceneLoadedListener(
            [this](engine::Scene& scene) { OnSceneLoaded(scene.name()); });
    // A reference to the registry's own slot. The first client to be created takes it, and a later
    // one leaves it alone unless SetInstance is called.
    if (auto& registered = ClientRegistry::Current().client; !registered) registered = this;
    domains_.SetDomain(environment_);
    // Must be set before CreatePipeline, which passes the folder on.
    applicationFolder_ = engine::Paths::get().dataDir();
    CreatePipeline();
}

void TavriClient::onDestroy() {
    // The listener holds a plain this, so it has to be cut off before the client goes.
    sceneListener_.disconnect();
}

// Every scene load is counted; a failure here never reaches the game.
void TavriClient::OnSceneLoaded(const std::string& sceneName) {
    try {
        // The scene's name becomes the counter: loading a scene called Main queues a counter_log
        // event with Main = 1 and the type scene_active.
        TavriAnalytics::CounterLog({CounterItem{sceneName, 1}}, "scene_active");
    } catch (const std::exception& e) {
        LogWarning(std::string("scene counter event failed: ") + e.what());
    } catch (...) {
        LogWarning("scene counter event failed: unknown exception");
    }
}

// ---- Event sender --------------------------------------------------------------------------

TavriEventPipeline* TavriClient::pipeline() const { return pipeline_.get(); }

void TavriClient::CreatePipeline() {
    // A second call changes nothing, so a client has one pipeline.
    if (pipeline_.get()) return;
    auto& pipeline = gameObject().addComponent<TavriEventPipeline>();
    pipeline.SetClientDriven(true);
    pipeline.SetApplicationFolder(applicationFolder_);
    pipeline.SetFileLimitDay(fileLimitDay_);
    // Stored before the call to SyncPipelineIntervals below, which does nothing while this is
    // empty.
    pipeline_.reset(&pipeline);
    // The link is stored by the pipeline and may be called after the client is gone. A plain this
    // would dangle; with the weak reference each question gets a neutral answer instead, such as
    // not logged in, an empty channel or the default batch size.
    engine::Weak<TavriClient> self(this);
    EventLink link;
    link.send = [self](TransportRequest request) -> engine::Task<TransportResult> {
        if (auto* client = self.get()) return client->SendForPipeline(std::move(request));
        // With the client gone the answer is a failure with status 0, marked as not coming from a
        // server. The inner lambda captures nothing, because it is destroyed before the task it
        // returns has been awaited.
        return []() -> engine::Task<TransportResult> { co_return TransportResult{false, 0, true}; }();
    };
    link.hasAccessToken = [self] { return self.get() && self.get()->IsLoggedIn(); };
    link.installChannel = [self] { return self.get() ? self.get()->GetInstallChannel() : std::string(); };
    link.uaCampaign = [self] { return self.get() ? self.get()->GetUACampaign() : std::string(); };
    link.logBatchSize = [self] { return self.get() ? self.get()->constants().LogBatchSize() : Constants::kDefaultLogBatchSize; };
    link.serverUtcNow = [self]() -> std::optional<engine::SystemTime> {
        if (auto* client = self.get()) return client->GetServerUtcTime();
        // No value here lets TavriAnalytics::UtcNow move on to its next source.
        return std::nullopt;
    };
    link.isNewUser = [self] { return self.get() && self.get()->IsNewUser; };
    link.loginBody = [](const std::string& json) { return LoginInfo::FromJsonText(json).ToMsgPack(); };
    pipeline.Configure(std::move(link));
    SyncPipelineIntervals();
}

void TavriClient::SyncPipelineIntervals() {
    auto* pipeline = pipeline_.get();
    // The intervals may be set before there is a pipeline. They stay in the members, and
    // CreatePipeline calls this again.
    if (!pipeline) return;
    pipeline->SetBackgroundInterval(backgroundInterval_);
    pipeline->SetBackgroundIntervalMax(backgroundIntervalMax_);
}

void TavriClient::SetBackgroundInterval(int ms) {
    backgroundInterval_ = ms;
    SyncPipelineIntervals();
}

void TavriClient::SetBackgroundIntervalMax(int ms) {
    backgroundIntervalMax_ = ms;
    SyncPipelineIntervals();
}

engine::Task<TransportResult> TavriClient::SendForPipeline(TransportRequest request) {
    const bool messagePack = requestContentType_ == RequestContentType::MessagePack;
    std::string url;
    // Event and login addresses depend on whether the client speaks MessagePack; the session time
    // has one address for both.
    switch (request.role) {
        case EndpointRole::EventBatch: url = domains_.GetLogEventUrl(messagePack); break;
        case EndpointRole::Login: url = domains_.GetLoginUrl(messagePack); break;
        case EndpointRole::SessionTime: url = DomainHelper::FormatUrl(domains_.domainSessionTime(), "/api/analytic/log/sessiontime"); break;
    }
    // Refusals made here (no network, no token) are no answer of the server.
    const bool local = !engine::namesServer(url) || HttpResult::Refusal(networkReachable(), request.requireLogin, IsLoggedIn()).has_value();
    RequestInfo info(url + request.query, request.method);
    info.SetBodyRaw(std::move(request.body));
    info.SetContentType(request.contentType);
    // A login body identifies the device, so it is marked as sensitive whichever path it takes.
    info.SetSensitive(request.role == EndpointRole::Login);
    auto sending = SendRequestAsync(std::move(info), {}, request.requireLogin);
    AsyncRequestResult r = co_await sending;
    // The last field tells the pipeline that no server answered. It cannot be read from the status
    // alone, because SendRequestAsync reports 502 for a missing server address, just as a real
    // server might.
    co_return TransportResult{r.success, r.status, local || r.transportFailure()};
}

void TavriClient::onApplicationQuit() {
    if (auto* pipeline = pipeline_.get()) pipeline->HandleQuit();
}

void TavriClient::MarkApplicationPause() { TavriDurations::MarkApplicationPause(); }
void TavriClient::OnApplicationResume() { TavriDurations::OnApplicationResume(); }
int TavriClient::GetTotalTimePlay() const { return TavriTotalTimePlay::GetTotalTimePlay(); }

// ---- SDK reports ---------------------------------------------------------------------------

void TavriClient::WhenLoggedIn(std::function<void()> report) {
    // Runs the report at once when logged in. Otherwise it waits up to kReportLoginWait and, as no
    // timeout callback is given, is dropped silently if no login comes.
    if (IsLoggedIn()) {
        report();
        return;
    }
    WaitForLogin(std::move(report), kReportLoginWait);
}

void TavriClient::SendSdkInfo(const std::string& name, const std::string& version, const std::optional<AnyMap>& otherData) {
    // Everything is captured by value, because the report may run many frames after the caller's
    // arguments are gone.
    WhenLoggedIn([name, version, otherData] { TavriApp::SendSdkInfo(name, version, otherData); });
}

void TavriClient::SetAdjustInfo(const AdjustInfo& info, const std::optional<AnyMap>& otherData) {
    // Both reports share one wait, so they go out together, the details before the SDK version.
    // The other Set...Info methods with details follow the same pattern.
    WhenLoggedIn([info, otherData] {
        TavriTester::SendAdjustInfo(info);
        TavriApp::SendSdkInfo("adjustSdk", info.sdkVersion, otherData);
    });
}

void TavriClient::SetIronSourceInfo(const IronSourceInfo& info, const std::optional<AnyMap>& otherData) {
    WhenLoggedIn([info, otherData] {
        TavriTester::SendIronsourceInfo(info);
        TavriApp::SendSdkInfo("ironSourceSdk", info.sdkVersion, otherData);
    });
}

void TavriClient::SetMAXInfo(const MAXInfo& info, const std::optional<AnyMap>& otherData) {
    WhenLoggedIn([info, otherData] {
        TavriTester::SendMaxInfo(info);
        TavriApp::SendSdkInfo("maxSdk", info.sdkVersion, otherData);
    });
}

void TavriClient::SetAdmobInfo(const AdmobInfo& info, const std::string& versionSdk, const std::optional<AnyMap>& otherData) {
    WhenLoggedIn([info, versionSdk, otherData] {
        TavriTester::SendAdmobInfo(info);
        TavriApp::SendSdkInfo("admobSdk", versionSdk, otherData);
    });
}

void TavriClient::SetFacebookInfo(const FacebookInfo& info, const std::string& versionSdk, const std::optional<AnyMap>& otherData) {
    WhenLoggedIn([info, versionSdk, otherData] {
        TavriTester::SendFacebookInfo(info);
        TavriApp::SendSdkInfo("facebookSdk", versionSdk, otherData);
    });
}

void TavriClient::SetFirebaseInfo(const std::string& versionSdk, const std::optional<AnyMap>& otherData) {
    WhenLoggedIn([versionSdk, otherData] { TavriApp::SendSdkInfo("firebaseSdk", versionSdk, otherData); });
}

void TavriClient::SendMaxInfo(const MAXInfo& info, TesterCallback cb) { TavriTester::SendMaxInfo(info, std::move(cb)); }
void TavriClient::SendAdmobInfo(const AdmobInfo& info, TesterCallback cb) { TavriTester::SendAdmobInfo(info, std::move(cb)); }
void TavriClient::SendAdjustInfo(const AdjustInfo& info, TesterCallback cb) { TavriTester::SendAdjustInfo(info, std::move(cb)); }
void TavriClient::SendIronsourceInfo(const IronSourceInfo& info, TesterCallback cb) { TavriTester::SendIronsourceInfo(info, std::move(cb)); }
void TavriClient::SendFacebookInfo(const FacebookInfo& info, TesterCallback cb) { TavriTester::SendFacebookInfo(info, std::move(cb)); }

void TavriClient::AfterLoginReports() {
    // The token is already stored when the login calls this, so the reports need no wait. The try
    // covers the SDK reports alone: if one throws, the cached FCM token is still sent.
    try {
        SendSdkInfo("tavriSdk", Constants::SdkVersion);
        SendSdkInfo(kEngineSdkName, HOTEL_VERSION);
    } catch (const std::exception& e) {
        LogError(std::string("SendSdkInfo: ") + e.what());
    }
    TavriUser::SendFcmTokenFromCache();
}

void TavriClient::ApplySettings(const TavriSettings& settings) {
    settings_ = settings;
    appId_ = settings.appId;
    logRuntime_ = settings.logRuntime;
    requestTimeOut_ = ConfigLimits::TimeOut(settings.requestTimeOut, "requestTimeOut");
    backgroundInterval_ = ConfigLimits::Interval(settings.backgroundInterval, "backgroundInterval");
    // Checked against the interval set one line above, so the two must stay in this order.
    backgroundIntervalMax_ = ConfigLimits::IntervalMax(settings.backgroundIntervalMax, backgroundInterval_, "backgroundIntervalMax");
    domains_ = DomainHelper(settings.domains, settings.configDomain);
    // The helper has just been replaced and must be told the environment again.
    domains_.SetDomain(environment_);
    SyncPipelineIntervals();
}

engine::Routine TavriClient::CountSeconds() {
    for (;;) {
        // The wait comes first, so TimeCount reaches 1 a full second after the start.
        co_await engine::waitRealtime(1.0);
        ++TimeCount;
    }
}

void TavriClient::fixedUpdate() {
    double step = engine::Engine::current().clocks().fixedDeltaTime;
    timeSendScore_ += static_cast<float>(step);
    // A delay below 1 turns play time reports off; the score time above goes on counting.
    if (constants_.DelaySendTimePlay() < 1) return;
    timePlay_ += static_cast<float>(step);
    // With a delay of 60 and a step of 0.02 this holds about every 3000 steps. The time starts
    // again from 0, so a report covers only the play since the last one.
    if (timePlay_ >= static_cast<float>(constants_.DelaySendTimePlay())) {
        if (hooks_.reportTimePlay) hooks_.reportTimePlay(timePlay_);
        timePlay_ = 0;
    }
}

void TavriClient::onApplicationPause(bool paused) {
    paused_ = paused;
    // Pause, like quit above, reaches the pipeline through the client.
    if (auto* pipeline = pipeline_.get()) pipeline->HandlePause(paused);
}

void TavriClient::SetEnvironment(Environment environment) {
    // Kept as well as applied, because ApplySettings, OnCreated and Init set the domains from it
    // again.
    environment_ = environment;
    domains_.SetDomain(environment);
}

void TavriClient::SetUserClassify(const std::string& userClassify) {
    // The first non-empty value stays. Setting an empty one does not use up the single chance.
    if (!userClassify_.empty()) {
        LogError("UserClassify is set only once");
        return;
    }
    userClassify_ = userClassify;
}

LoginInfo& TavriClient::GetLoginInfo() {
    if (!loginInfo_) loginInfo_ = GetLoginInfo(appId_);
    // If the app id yields no login info, an empty one stands in, so the reference returned always
    // has an object behind it.
    if (!loginInfo_) loginInfo_ = LoginInfo();
    // Refreshed on every call, as the classification may be set after the info was first made.
    loginInfo_->userClassify = userClassify_;
    return *loginInfo_;
}

engine::SystemTime TavriClient::GetServerUtcTime() const {
    // The offset is the server's time minus the local time in seconds, so 30 gives a moment half a
    // minute ahead of the local clock.
    auto diff = std::chrono::duration_cast<engine::SystemTime::duration>(std::chrono::duration<double>(diffSecondWithServer_));
    return engine::Time::wall().utcNow() + diff;
}

void TavriClient::Log(const std::string& message) const { engine::log(message); }
void TavriClient::LogError(const std::string& message) const { engine::logError(message); }
void TavriClient::LogWarning(const std::string& message) const { engine::logWarning(message); }

// ---- Configuration -------------------------------------------------------------------------

std::string TavriClient::ConfigUrl() const {
    // Dereferenced without a test: GetConfig has made sure of the login info before it asks for
    // this address.
    const LoginInfo& info = *loginInfo_;
    // The texts are encoded so that a character such as & in an id cannot start a new query field.
    return domains_.GetConfigUrl() + "?appId=" + Utils::UrlEncode(info.appId) + "&deviceId=" + Utils::UrlEncode(info.deviceId) +
           "&platform=" + std::to_string(info.os) + "&keyhash=" + Utils::UrlEncode(settings_.keyhash);
}

void TavriClient::GetConfig(std::function<void(const ConfigResponse&)> onSuccess, const std::string& deviceId) {
    // Read afresh, which replaces info held from before, including a device id set earlier.
    loginInfo_ = GetLoginInfo(appId_);
    if (!loginInfo_) {
        LogError("GetConfig: _loginInfo is null");
        // The caller still gets an answer, an empty configuration. Nothing is published to
        // OnGetConfig and the environment stays as it was.
        if (onSuccess) onSuccess(ConfigResponse{});
        return;
    }
    if (!deviceId.empty()) loginInfo_->deviceId = deviceId;
    // Without a network or a server address the default is applied at once, so onSuccess may run
    // before GetConfig returns.
    if (!networkReachable() || !engine::namesServer(domains_.GetConfigUrl())) {
        ApplyDefaultConfig(onSuccess);
        return;
    }
    RequestInfo request(ConfigUrl(), "GET");
    // Asks for no login, since the configuration comes before it, and waits at most 5 seconds. A
    // failed request ends in the default configuration as well, so the caller is not left without
    // one.
    SendRequest<std::string>(
        std::move(request), [this, onSuccess](std::optional<std::string> text) { HandleConfigText(text, onSuccess); },
        [this, onSuccess](int64_t, const std::string&) { ApplyDefaultConfig(onSuccess); }, false, 5);
}

void TavriClient::HandleConfigText(const std::optional<std::string>& text, const std::function<void(const ConfigResponse&)>& onSuccess) {
    if (!text || text->empty()) {
        LogError("GetConfig Error2: Response result is null or empty");
        ApplyDefaultConfig(onSuccess);
        return;
    }
    std::optional<ConfigResponse> config = TavriSerializer::Deserialize<ConfigResponse>(*text);
    if (!config) {
        LogError("GetConfig Error2: Failed to deserialize ConfigResponse");
        ApplyDefaultConfig(onSuccess);
        return;
    }
    try {
        SetEnvironment(config->environment);
        // Set after the environment, so the domains named in the answer have the last word.
        domains_.SetDomain(config->domains);
        backgroundInterval_ = ConfigLimits::Interval(config->backgroundInterval, "backgroundInterval");
        // Uses the interval just taken from the answer, not the one from the settings.
        backgroundIntervalMax_ = ConfigLimits::IntervalMax(config->backgroundIntervalMax, backgroundInterval_, "backgroundIntervalMax");
        SyncPipelineIntervals();
        if (hooks_.backgroundIntervalChanged) hooks_.backgroundIntervalChanged(backgroundInterval_);
    } catch (const std::exception& e) {
        LogError(std::string("GetConfig Error2: ") + e.what());
        ApplyDefaultConfig(onSuccess);
        return;
    }
    PublishConfig(*config, onSuccess);
}

void TavriClient::ApplyDefaultConfig(const std::function<void(const ConfigResponse&)>& onSuccess) {
    ConfigResponse config;
    // The default always means Production, whatever environment was set before. The intervals are
    // left as they are.
    SetEnvironment(Environment::Production);
    PublishConfig(config, onSuccess);
}

void TavriClient::PublishConfig(const ConfigResponse& config, const std::function<void(const ConfigResponse&)>& onSuccess) {
    // Listeners are guarded one by one, so a failing listener never replaces a good configuration.
    OnGetConfig.invoke(config.Clone());
    if (onSuccess) {
        try {
            onSuccess(config);
        } catch (const std::exception& e) {
            LogError(std::string("GetConfig Error2: ") + e.what());
        }
    }
    // Stored last: a listener or onSuccess that reads the current configuration still sees the
    // previous one.
    currentConfig_ = config;
}

// ---- Login ---------------------------------------------------------------------------------

void TavriClient::Init() { Init(GetLoginInfo()); }

void TavriClient::Init(const std::string& deviceId) {
    loginInfo_ = GetLoginInfo(appId_);
    if (loginInfo_) loginInfo_->deviceId = deviceId;
    Init();
}

void TavriClient::Init(LoginInfo loginInfo) {
    Log(std::string("Tavri Environment: ") + EnvironmentName(environment_));
    loginInfo.installChannel = GetInstallChannel();
    loginInfo_ = std::move(loginInfo);
    domains_.SetDomain(environment_);
    // From here until the answer arrives the client counts as logged out, so requests that need a
    // login are refused.
    token_.clear();
    if (!engine::namesServer(domains_.GetLoginUrl(false)))
        Log("Tavri: the settings name no server (" + domains_.domainSSO() + "); the client stays offline.");
    // A loginRetry_ of 0 or less means no practical limit on attempts.
    retryCount_ = loginRetry_ > 0 ? loginRetry_ : std::numeric_limits<int>::max();
    Login();
    // One relogin loop serves every Init.
    if (!relogin_.running()) relogin_ = startRoutine(IETryRelogin());
}

void TavriClient::Login() {
    if (!loginInfo_) return;
    loginInfo_->appId = Utils::Trim(loginInfo_->appId);
    if (!loginInfo_->IsValid()) return;
    // These tests come before the count goes down, so invalid login info or a missing server
    // address does not use up an attempt.
    if (retryCount_ <= 0) return;
    RequestInfo request(domains_.GetLoginUrl(requestContentType_ == RequestContentType::MessagePack), "POST");
    if (!engine::namesServer(request.GetApiUrl())) return;
    --retryCount_;
    loginInfo_->countryCode = engine::Prefs::get().getString(kCountryCodeKey, "");
    // A country code from an earlier run saves the lookup, and the login goes out at once.
    if (!loginInfo_->countryCode.empty()) {
        SendLogin(std::move(request), false);
        return;
    }
    // Owns a copy of the request, as Login has returned by the time the lookup ends; mutable, so
    // that the copy can be moved on.
    auto lookup = [this, request](const std::string& code) mutable {
        if (!loginInfo_) return;
        loginInfo_->countryCode = code;
        auto& prefs = engine::Prefs::get();
        // A failed lookup gives an empty code. The login is still sent, and the next Login finds
        // the stored code empty and looks again.
        prefs.setString(kCountryCodeKey, code);
        prefs.save();
        SendLogin(std::move(request), true);
    };
    startRoutine(GetCountryCode(std::move(lookup)));
}

void TavriClient::SendLogin(RequestInfo request, bool afterLookup) {
    // The resolver takes the login info as it is now, so the country code must be filled in before
    // this call.
    GetRequestResolver().Resolve(request, *loginInfo_);
    request.SetSensitive(true);
    SendRequest<LoginResponse>(
        std::move(request), [this](std::optional<LoginResponse> answer) { ProcessLoginInfo(answer); },
        [this, afterLookup](int64_t code, const std::string& text) { OnLoginFailed(code, text, afterLookup); });
}

void TavriClient::OnLoginFailed(int64_t code, const std::string& text, bool afterLookup) {
    // The record is stored first, with the login info of this attempt, so that it can be sent
    // later.
    if (hooks_.saveFailedLogin && loginInfo_) hooks_.saveFailedLogin(applicationFolder_, *loginInfo_);
    if (afterLookup) {
        if (logRuntime_) LogError("Fail to login: " + std::to_string(code) + " " + text);
    } else if (code == HttpCode::kServerError) {
        // A server error ends the attempts: the Login scheduled below finds the count at 0 and
        // returns. Init sets the count again.
        retryCount_ = 0;
    }
    ScheduleLogin();
}

void TavriClient::ScheduleLogin() {
    // Whether another attempt is allowed is decided in Login when the delay has passed, not here.
    invoke("Login", kLoginRetryDelay, [this] { Login(); });
}

engine::Routine TavriClient::GetCountryCode(std::function<void(const std::string&)> callback) {
    engine::WebRequest request;
    request.method = "GET";
    request.url = settings_.geoLocationUrl;
    request.timeoutSeconds = requestTimeOut_;
    std::string code;
    // The callback runs on every path out of this routine, with an empty code when nothing was
    // found. Login relies on that, because the request is sent from the callback.
    if (!engine::namesServer(request.url)) {
        if (callback) callback(code);
        co_return;
    }
    engine::WebResponse response = co_await engine::Http::get().send(std::move(request));
    if (HttpResult::Classify(response) != HttpOutcome::Answered) {
        // Uses the transport's own text when no answer came, and otherwise a status line such as
        // HTTP/1.1 404.
        lookupErrors_.error("geo", "GetCountryCode Error: " +
                                       (response.transportError() ? response.error : httpErrorText(response.status)));
    } else {
        lookupErrors_.ok("geo");
        if (auto info = TavriSerializer::Deserialize<GeoInfo>(response.body)) code = info->country;
    }
    if (callback) callback(code);
}

void TavriClient::ProcessLoginInfo(const std::optional<LoginResponse>& answer) {
    if (!answer || answer->accessToken.empty()) {
        // An answer without a token is treated as a failed attempt and tried again after the
        // delay.
        ScheduleLogin();
        return;
    }
    try {
        std::string token = answer->accessToken;
        // Takes out every space, inside the token as well as around it: "ab c" becomes "abc".
        token.erase(std::remove(token.begin(), token.end(), ' '), token.end());
        token_ = token;
        // A server time of 0 or less is no time, nor one a century or more from the local clock (a
        // hostile answer; the clock could not hold it): keep the local clock.
        if (answer->utcTime > 0) {
            constexpr double kTicksPerSecond = 1e7, kMostOffsetSeconds = 100 * 365.25 * 86400;
            // Subtracted as integers first: tick counts are near 6e17, beyond what a double holds
            // exactly, while their difference is small. A server 50000000 ticks ahead gives 5
            // seconds.
            const double diff = static_cast<double>(answer->utcTime - Utils::UtcNowTicks()) / kTicksPerSecond;
            // The limit is 100 * 365.25 * 86400 = 3155760000 seconds. An offset at or past it
            // leaves the previous one in force.
            if (std::fabs(diff) < kMostOffsetSeconds) {
                diffSecondWithServer_ = diff;
            } else {
                LogError("Tavri: the server's time lies " + std::to_string(diff) +
                         " s from the local clock; the local clock is kept");
            }
        }
        IsAllowTracking = answer->allowTracking;
        UserId = answer->userId;
        IsNewUser = answer->isNew;
        // Sends the relogin loop back to its idle polling, and tells it that the attempt worked.
        shouldRelogin_ = false;
        if (answer->createdAt > 0) installDate_ = Utils::FromTicks(answer->createdAt);
        // In these fields 0 means not given, so the value in use stays.
        if (answer->logBatchSize > 0) constants_.SetLogBatchSize(answer->logBatchSize);
        if (answer->delayTimeSendScore > 0) constants_.SetDelayTimeSendScore(answer->delayTimeSendScore);
        if (answer->delaySendTimePlay > 0) constants_.SetDelaySendTimePlay(answer->delaySendTimePlay);
        // Called once the token, the user and the limits are in place, so listeners can send
        // requests straight away.
        OnLoginSuccess.invoke();
        if (hooks_.afterLogin) {
            // Has its own try, because the outer catch would schedule another login although this
            // one succeeded.
            try {
                hooks_.afterLogin();
            } catch (const std::exception& e) {
                LogError(std::string("After login: ") + e.what());
            }
        }
    } catch (const std::exception& e) {
        ScheduleLogin();
        if (logRuntime_) LogError(std::string("ProcessLoginInfo: ") + e.what());
    }
}

engine::Routine TavriClient::IETryRelogin() {
    double backoff = 0;
    for (;;) {
        // Ends the loop when there is nothing valid to log in with. The next Init sees that it is
        // not running and starts it again.
        if (!loginInfo_ || !loginInfo_->IsValid()) co_return;
        // SendRequestAsync raises the flag when a server refuses the token. Until then the loop
        // only looks at it every kReloginPoll.
        if (!shouldRelogin_) {
            co_await engine::waitRealtime(kReloginPoll);
            continue;
        }
        // Shared with the callbacks, which may still run after this coroutine's frame has gone.
        auto done = std::make_shared<bool>(false);
        RequestInfo request(domains_.GetLoginUrl(requestContentType_ == RequestContentType::MessagePack), "POST");
        GetRequestResolver().Resolve(request, *loginInfo_);
        request.SetSensitive(true);
        SendRequest<LoginResponse>(
            std::move(request),
            [this, done](std::optional<LoginResponse> answer) {
                // An answer without a token also ends the wait, but leaves shouldRelogin_ set, so
                // the loop tries again after the pause below.
                if (answer && !answer->accessToken.empty()) ProcessLoginInfo(answer);
                *done = true;
            },
            [done](int64_t, const std::string&) { *done = true; });
        // The wait's predicate holds a plain pointer: GCC 12 destroys non-trivial captures of
        // temporaries in a co_await expression twice.
        const bool* finished = done.get();
        co_await engine::waitUntil([finished] { return *finished; });
        // A refused relogin waits longer each time, up to a minute.
        backoff = IsLoggedIn() && !shouldRelogin_ ? 0 : std::min(backoff > 0 ? backoff * 2 : 1.0, kReloginBackoffMax);
        // After repeated refusals the extra pause runs 1, 2, 4, 8 and so on up to
        // kReloginBackoffMax, on top of the usual poll. A success sets it back to 0.
        co_await engine::waitRealtime(kReloginPoll + backoff);
    }
}

void TavriClient::WaitForLogin(std::function<void()> onSuccess, double timeout, std::function<void()> onTimeout) {
    // An inactive object cannot run the routine that watches the waits, so neither callback would
    // come; the warning is the only sign.
    if (isDestroyed() || !gameObject().activeInHierarchy()) {
        engine::logWarning("WaitForLogin: the client is inactive, the wait is dropped");
        return;
    }
    // As at each frame's look: logged in first, then the time left.
    if (IsLoggedIn()) {
        if (onSuccess) onSuccess();
        return;
    }
    // Zero, negative and NaN timeouts all end here at once.
    if (!(0 < timeout)) {
        if (onTimeout) onTimeout();
        return;
    }
    // The frame is noted so that time which passed before the wait began is not counted.
    loginWaits_.push_back({std::move(onSuccess), std::move(onTimeout), timeout, 0, engine::Time::frameCount()});
    // One routine watches every wait and ends when the list is empty, so it may have to be started
    // again.
    if (!loginWaitsRoutine_.running()) loginWaitsRoutine_ = startRoutine(LoginWaitsRoutine());
}

engine::Routine TavriClient::LoginWaitsRoutine() {
    do {
        // Waits a frame before looking, since WaitForLogin has just made the first check itself.
        co_await engine::nextFrame();
        RunLoginWaits();
    } while (!loginWaits_.empty());
}

void TavriClient::RunLoginWaits() {
    const uint64_t frame = engine::Time::frameCount();
    const double dt = engine::Time::deltaTime();
    // Walks by index, because a callback may add waits and move the vector's storage.
    for (size_t i = 0; i < loginWaits_.size();) {
        LoginWait& w = loginWaits_[i];
        // Begun in this frame, perhaps by a callback earlier in this very pass: its time starts
        // with the next frame.
        if (w.since >= frame) {
            ++i;
            continue;
        }
        w.elapsed += dt;
        // Asked anew for each wait, as the callback of an earlier one may have changed the login.
        const bool loggedIn = IsLoggedIn();
        // A login wins over a timeout reached in the same frame. With a timeout of 1.0 and frames
        // of 0.25 the wait ends on the fourth frame, when 1.0 < 1.0 is false.
        if (!loggedIn && w.elapsed < w.timeout) {
            ++i;
            continue;
        }
        // Taken off the list before it runs: a callback may begin another wait.
        LoginWait ended = std::move(w);
        // The next wait moves into this place, so i is not advanced. The reference w must not be
        // used from here on.
        loginWaits_.erase(loginWaits_.begin() + static_cast<std::ptrdiff_t>(i));
        auto& run = loggedIn ? ended.onSuccess : ended.onTimeout;
        // Guarded, so that one failing callback does not keep the remaining waits from being
        // looked at.
        if (run) engine::Engine::current().guard(this, "login wait", run);
    }
}

// ---- Attribution id, install channel and campaign ------------------------------------------

void TavriClient::SetFunctionGetAdjustId(std::function<std::string()> getter) {
    // The getter may have no id yet, so a first try is scheduled instead of asking at once.
    getAdjustIdFunc_ = std::move(getter);
    ScheduleAdjustTry();
}

void TavriClient::SetFunctionGetAdjustId(std::function<void(std::function<void(const std::string&)>)> getter) {
    getAdjustIdFunc2_ = std::move(getter);
    ScheduleAdjustTry();
}

void TavriClient::ScheduleAdjustTry() {
    invoke("InvokeGetAdjustId", adjustInvokeTime_, [this] { InvokeGetAdjustId(); });
}

std::string TavriClient::GetAdjustId() const {
    // No getter and a failing getter both give an empty id, which the callers treat as not known
    // yet.
    if (!getAdjustIdFunc_) return {};
    try {
        return getAdjustIdFunc_();
    } catch (const std::exception& e) {
        LogWarning(std::string("the attribution id getter failed: ") + e.what());
    } catch (...) {
        LogWarning("the attribution id getter failed: unknown exception");
    }
    return {};
}

// An id delivered by the callback form of the getter goes before the one asked for directly.
std::string TavriClient::GetTavriId() const { return tavriId_.empty() ? GetAdjustId() : tavriId_; }

void TavriClient::InvokeGetAdjustId() {
    std::string id = GetTavriId();
    if (!id.empty()) {
        if (IsLoggedIn() && hooks_.setUserProperty) hooks_.setUserProperty("tavriid", id);
        // Once an id is known the tries stop, whether or not it could be sent as a user property.
        return;
    }
    if (getAdjustIdFunc2_) {
        // The answer may come long after the call, when the client no longer exists; it is then
        // ignored.
        engine::Weak<TavriClient> self(this);
        try {
            getAdjustIdFunc2_([self](const std::string& adid) {
                if (auto* client = self.get()) client->OnAsyncAdjustId(adid);
            });
        } catch (const std::exception& e) {
            LogError(std::string("GetAdjustId: ") + e.what());
        }
        return;
    }
    // Reached only without a callback getter. With one, the try is counted when its answer
    // arrives.
    CountAdjustTry();
}

void TavriClient::OnAsyncAdjustId(const std::string& adid) {
    // Stored before the login is checked, so an id that arrives too early is found by the next try
    // through GetTavriId.
    tavriId_ = adid;
    if (!adid.empty() && IsLoggedIn()) {
        if (hooks_.setUserProperty) hooks_.setUserProperty("tavriid", adid);
        return;
    }
    CountAdjustTry();
}

void TavriClient::CountAdjustTry() {
    ++retryAdjustCount_;
    // With retryAdjustNum_ at 3, the counts 1, 2 and 3 schedule another try and 4 does not, so
    // three tries follow the first.
    if (retryAdjustCount_ <= retryAdjustNum_) ScheduleAdjustTry();
}

void TavriClient::SetInstallChannel(const std::string& channel) {
    // An empty channel is ignored, so it cannot wipe out the one already known.
    if (channel.empty()) return;
    installChannel_ = channel;
    engine::Prefs::get().setString(kInstallChannelKey, channel);
    if (IsLoggedIn() && hooks_.updateInstallChannel) hooks_.updateInstallChannel(channel, userClassify_);
}

void TavriClient::SetUATracking(const std::string& installChannel, const std::string& campaign) {
    auto& prefs = engine::Prefs::get();
    if (!installChannel.empty()) {
        installChannel_ = installChannel;
        prefs.setString(kInstallChannelKey, installChannel);
    }
    if (!campaign.empty()) {
        uaCampaign_ = campaign;
        prefs.setString(kUACampaignKey, campaign);
    }
    // The hook gets the arguments as they were given, so an empty one arrives empty, even if an
    // older value is stored.
    if (IsLoggedIn() && hooks_.updateUATracking) hooks_.updateUATracking(installChannel, campaign, userClassify_);
}

std::string TavriClient::GetInstallChannel() {
    // Read from the preferences on first use and kept; while nothing is stored, each call looks
    // again.
    if (installChannel_.empty()) installChannel_ = engine::Prefs::get().getString(kInstallChannelKey, "");
    return installChannel_;
}

std::string TavriClient::GetUACampaign() {
    if (uaCampaign_.empty()) uaCampaign_ = engine::Prefs::get().getString(kUACampaignKey, "");
    return uaCampaign_;
}

// ---- Request layer -------------------------------------------------------------------------

void TavriClient::InvokeErrorCallback(const RequestInfo& request, int64_t statusCode, const std::string& error, const ErrorCallback& onError) {
    // General listeners hear of the error before the request's own callback does.
    if (!OnApiError.empty()) OnApiError.invoke(request.GetApiUrl(), statusCode, error);
    if (onError) onError(statusCode, error);
}

void TavriClient::LogRequestInfo(const RequestInfo& request, long responseCode) const {
    if (!logRuntime_) return;
    // Bodies may carry tokens, keys or personal data: only their size is logged.
    Log(request.GetApiUrl() + ": " + std::to_string(responseCode) + " send " + std::to_string(request.bodyRaw().size()) + " bytes \n");
}

engine::Routine TavriClient::RequestRoutine(RequestInfo request, Deliver deliver, ErrorCallback onError, bool forceAuthen,
                                            std::optional<int> timeout) {
    // Refused before anything is sent, when there is no network or a needed login is missing. The
    // caller still gets its error callback, with a code made up here.
    if (auto refusal = HttpResult::Refusal(networkReachable(), forceAuthen, IsLoggedIn())) {
        InvokeErrorCallback(request, HttpResult::CallbackCode(*refusal), noAnswerText(*refusal), onError);
        co_return;
    }
    if (!engine::namesServer(request.GetApiUrl())) {
        InvokeErrorCallback(request, 504, "No server is set", onError);
        co_return;
    }
    // A missing timeout, or one below 1, falls back to the client's own.
    request.SetTimeout(timeout && *timeout >= 1 ? *timeout : requestTimeOut_);
    try {
        // The token is read when the request is built, so a login that ends later does not change
        // a request already on its way.
        engine::WebResponse response = co_await engine::Http::get().send(request.ToWebRequest(token_));
        LogRequestInfo(request, response.status);
        if (hooks_.requestFinished) hooks_.requestFinished(request, response);
        const HttpOutcome outcome = HttpResult::Classify(response);
        if (!HttpResult::IsServerAnswer(outcome)) {
            InvokeErrorCallback(request, HttpResult::CallbackCode(outcome), noAnswerText(outcome), onError);
        } else if (outcome == HttpOutcome::Answered) {
            // An empty body is delivered as null. The pointer refers to the local response, so the
            // receiver must copy what it wants to keep.
            if (deliver) deliver(response.body.empty() ? nullptr : &response.body);
        } else {
            HandleFailedAnswer(request, response, outcome, onError);
        }
    } catch (const std::exception& e) {
        LogError(std::string("Request failed: ") + e.what());
        // Also reached when deliver throws, so a caller whose answer could not be processed hears
        // of it through onError.
        InvokeErrorCallback(request, HttpCode::kRequestFailed, e.what(), onError);
    }
}

void TavriClient::HandleFailedAnswer(const RequestInfo& request, const engine::WebResponse& response, HttpOutcome outcome,
                                     const ErrorCallback& onError) {
    std::optional<std::string> message;
    if (!response.body.empty()) {
        try {
            // A body that is not an error message, or one with an empty text, leaves message
            // unset; the status then provides the text.
            if (auto m = TavriSerializer::Deserialize<ErrorMessage>(response.body); m && !m->Message.empty()) message = m->Message;
        } catch (const std::exception& e) {
            LogWarning(e.what());
        }
    }
    const long code = response.status;
    if (outcome == HttpOutcome::Unauthorized) {
        InvokeErrorCallback(request, HttpCode::kUnauthorized, "Unauthorized", onError);
        // Cleared before Login, so requests made until the new answer count as not logged in.
        // Login still respects the remaining attempts.
        token_.clear();
        Login();
    } else if (outcome == HttpOutcome::Maintenance) {
        // The token goes here too, but no login is started, as the server would refuse it during
        // maintenance.
        token_.clear();
        std::string text = message.value_or("");
        OnMaintain.invoke(text);
        InvokeErrorCallback(request, HttpCode::kMaintenance, text, onError);
    } else if (message) {
        InvokeErrorCallback(request, code, *message, onError);
        LogError(*message);
    } else {
        // Falls back from the response's own error text to a status line such as HTTP/1.1 404.
        std::string text = response.error.empty() ? httpErrorText(code) : response.error;
        InvokeErrorCallback(request, code, text, onError);
        LogError(text);
    }
}

engine::Task<AsyncRequestResult> TavriClient::SendRequestAsync(RequestInfo request, std::function<void()> onError, bool forceLogin) {
    if (!engine::namesServer(request.GetApiUrl())) {
        if (onError) onError();
        // The status is set here and not by a server; SendForPipeline works out that difference
        // for itself before calling.
        co_return AsyncRequestResult{false, 502};
    }
    if (auto refusal = HttpResult::Refusal(networkReachable(), forceLogin, IsLoggedIn())) {
        if (onError) onError();
        co_return AsyncRequestResult{false, HttpResult::AsyncStatus(*refusal)};
    }
    request.SetTimeout(requestTimeOut_);
    // The client may be destroyed while the answer is awaited. After the co_await only the pointer
    // taken from this reference may be used, not the members of this.
    engine::Weak<TavriClient> self(this);
    engine::WebResponse response = co_await engine::Http::get().send(request.ToAsyncRequest(token_, requestTimeOut_));
    TavriClient* client = self.get();
    const HttpOutcome outcome = HttpResult::Classify(response);
    const bool answered = HttpResult::IsServerAnswer(outcome);
    // With the client gone the result is still returned, as a failure, but neither the hook nor a
    // callback runs.
    if (!client) co_return AsyncRequestResult{false, answered ? response.status : HttpResult::AsyncStatus(outcome)};
    if (client->hooks_.requestFinished) client->hooks_.requestFinished(request, response);
    if (!answered) {
        // No answer came: reported as status 0, never as a server's code.
        client->LogRequestInfo(request, HttpResult::AsyncStatus(outcome));
        if (onError) onError();
        if (client->logRuntime_) client->LogError("Request failed: " + response.error);
        co_return AsyncRequestResult{false, HttpResult::AsyncStatus(outcome)};
    }
    client->LogRequestInfo(request, response.status);
    if (outcome == HttpOutcome::Answered) {
        // Runs before the task completes, so the callback has seen the body by the time the
        // awaiting code goes on.
        if (request.callback()) request.callback()(response.body);
        co_return AsyncRequestResult{true, response.status};
    }
    if (outcome == HttpOutcome::Unauthorized) {
        double now = engine::Time::realTime();
        // A burst of refused requests asks for one relogin. After one at 100 s, a refusal at 103 s
        // is ignored and one at 106 s sets the flag again.
        if (now - client->loginTimestamp_ > 5) {
            client->loginTimestamp_ = now;
            // Only raises the flag: the token stays until IETryRelogin gets a new one, unlike in
            // HandleFailedAnswer.
            client->shouldRelogin_ = true;
        }
    } else {
        client->LogError(httpErrorText(response.status));
    }
    if (onError) onError();
    co_return AsyncRequestResult{false, response.status};
}

}  // namespace backend
