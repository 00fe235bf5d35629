#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"

namespace testing_support {

// The fields of a login answer, packed by the mock as a MessagePack array of 10.
struct MockLoginAnswer {
    std::string accessToken = "token-1";
    int64_t utcTime = 0;
    std::string userId = "user-1";
    int32_t logBatchSize = 0;
    int32_t delayTimeSendScore = 0;
    int32_t delaySendTimePlay = 0;
    bool isTest = false;
    bool isNew = false;
    bool allowTracking = false;
    int64_t createdAt = 0;
};

// A scriptable backend on 127.0.0.1. Each method and path answers from its script in order;
// the last answer repeats. Every request is recorded.
class MockBackend {
public:
    static constexpr const char* kLoginPath = "/api/auth/sdk/login";
    static constexpr const char* kConfigPath = "/api/config";
    static constexpr const char* kGeoPath = "/geo/json";
    static constexpr const char* kAdsConfigPath = "/api/ads/config";
    static constexpr const char* kAdsLoadPath = "/api/ads/load";
    static constexpr const char* kAdsInteractPath = "/api/ads/interact";
    static constexpr const char* kAdsSourcePath = "/api/ads/getAdSource";
    static constexpr const char* kAdsMediaPath = "/media/";  // + slot number

    MockBackend();
    ~MockBackend();
    MockBackend(const MockBackend&) = delete;
    MockBackend& operator=(const MockBackend&) = delete;

    std::string base() const;  // http://127.0.0.1:port
    std::string url(const std::string& path) const { return base() + path; }
    LoopbackServer& server() { return *server_; }

    void script(const std::string& method, const std::string& path, std::vector<ScriptedAnswer> answers);
    void answer(const std::string& method, const std::string& path, ScriptedAnswer answer) {
        script(method, path, {std::move(answer)});
    }

    static ScriptedAnswer json(int status, std::string body);
    static ScriptedAnswer text(int status, std::string body);
    static ScriptedAnswer msgpack(int status, std::string bytes);
    static ScriptedAnswer login(const MockLoginAnswer& answer, int status = 200);
    static ScriptedAnswer delayed(ScriptedAnswer answer, double seconds);
    static std::string packLogin(const MockLoginAnswer& answer);

    // The in-house ads service: settings {limit, firstRequest}, one campaign "camp-<slot>" per slot
    // asked with one item of that slot whose media is served here (a PNG image, or an MP4 video of
    // videoSeconds), the source `source` and accepted interactions.
    void serveInhouseAds(const std::string& source = "0", int fileLimitCount = 60, bool enableFirstRequestAds = true, double videoSeconds = 20);
    static std::string campaignJson(const std::string& id, int type, const std::string& url, const std::string& name,
                                    const std::string& installLink = "market://details?id=com.example.promoted");

    // Settings JSON that aims every role, the configuration and the geolocation service here.
    std::string settingsJson(const std::string& appId = "app1", int requestTimeOut = 2) const;

    std::vector<RecordedRequest> requests() const { return server_->requests(); }
    std::vector<RecordedRequest> requests(const std::string& path) const;
    size_t count(const std::string& path) const { return requests(path).size(); }
    size_t count() const { return server_->requestCount(); }

    // A base address on which nothing listens.
    static std::string closedBase();

private:
    struct Script {
        std::mutex mutex;
        std::deque<ScriptedAnswer> answers;
    };
    std::unique_ptr<LoopbackServer> server_;
    std::map<std::string, std::shared_ptr<Script>> scripts_;
};

}  // namespace testing_support
