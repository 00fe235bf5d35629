#include "support/MockBackend.h"

#include <cstdlib>

#include "support/InhouseMedia.h"

#ifndef MSGPACK_NO_BOOST
#define MSGPACK_NO_BOOST
#endif
#include <msgpack.hpp>
#include <nlohmann/json.hpp>

namespace testing_support {

MockBackend::MockBackend() : server_(std::make_unique<LoopbackServer>()) {
    server_->setDefault(json(404, R"({"Message":"not found"})"));
}

MockBackend::~MockBackend() { server_->stop(); }

std::string MockBackend::base() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }

void MockBackend::script(const std::string& method, const std::string& path, std::vector<ScriptedAnswer> answers) {
    auto s = std::make_shared<Script>();
    s->answers.assign(answers.begin(), answers.end());
    if (s->answers.empty()) s->answers.push_back(json(200, "{}"));
    scripts_[method + " " + path] = s;
    server_->on(method, path, [s](const RecordedRequest&) {
        std::lock_guard lock(s->mutex);
        ScriptedAnswer a = s->answers.front();
        if (s->answers.size() > 1) s->answers.pop_front();
        return a;
    });
}

ScriptedAnswer MockBackend::json(int status, std::string body) {
    ScriptedAnswer a;
    a.status = status;
    a.body = std::move(body);
    a.contentType = "application/json";
    return a;
}

ScriptedAnswer MockBackend::text(int status, std::string body) {
    ScriptedAnswer a;
    a.status = status;
    a.body = std::move(body);
    a.contentType = "text/html";
    return a;
}

ScriptedAnswer MockBackend::msgpack(int status, std::string bytes) {
    ScriptedAnswer a;
    a.status = status;
    a.body = std::move(bytes);
    a.contentType = "application/x-msgpack";
    return a;
}

std::string MockBackend::packLogin(const MockLoginAnswer& x) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    pk.pack_array(10);
    pk.pack(x.accessToken);
    pk.pack(x.utcTime);
    pk.pack(x.userId);
    pk.pack(x.logBatchSize);
    pk.pack(x.delayTimeSendScore);
    pk.pack(x.delaySendTimePlay);
    pk.pack(x.isTest);
    pk.pack(x.isNew);
    pk.pack(x.allowTracking);
    pk.pack(x.createdAt);
    return std::string(buffer.data(), buffer.size());
}

ScriptedAnswer MockBackend::login(const MockLoginAnswer& answer, int status) { return msgpack(status, packLogin(answer)); }

ScriptedAnswer MockBackend::delayed(ScriptedAnswer answer, double seconds) {
    answer.delaySeconds = seconds;
    return answer;
}

std::string MockBackend::campaignJson(const std::string& id, int type, const std::string& url, const std::string& name,
                                      const std::string& installLink) {
    nlohmann::ordered_json item{{"type", type}, {"url", url}, {"name", name}, {"installLink", installLink}};
    return nlohmann::ordered_json{{"id", id}, {"ads", nlohmann::ordered_json::array({item})}}.dump();
}

void MockBackend::serveInhouseAds(const std::string& source, int fileLimitCount, bool enableFirstRequestAds, double videoSeconds) {
    answer("GET", kAdsConfigPath,
           json(200, nlohmann::ordered_json{{"fileLimitCount", fileLimitCount}, {"enableFirstRequestAds", enableFirstRequestAds}}.dump()));
    answer("GET", kAdsSourcePath, text(200, source));
    answer("POST", kAdsInteractPath, text(200, "1"));
    const std::string mediaBase = base() + kAdsMediaPath;
    server_->on("GET", kAdsLoadPath, [mediaBase](const RecordedRequest& r) {
        auto it = r.params.find("type");
        const std::string type = it == r.params.end() ? "0" : it->second;
        const int slot = std::atoi(type.c_str());
        const bool video = slot == 6 || slot == 7;
        return json(200, campaignJson("camp-" + type, slot, mediaBase + type, video ? "promo-" + type + ".mp4" : "promo-" + type + ".png"));
    });
    for (int slot = 1; slot <= 7; ++slot) {
        const bool video = slot == 6 || slot == 7;
        ScriptedAnswer media;
        media.body = video ? InhouseMedia::mp4(videoSeconds) : InhouseMedia::png(64, 64);
        media.contentType = video ? "video/mp4" : "image/png";
        server_->on("GET", kAdsMediaPath + std::to_string(slot), media);
    }
}

std::string MockBackend::settingsJson(const std::string& appId, int requestTimeOut) const {
    nlohmann::ordered_json j;
    j["appId"] = appId;
    j["requestTimeOut"] = requestTimeOut;
    nlohmann::ordered_json d;
    for (const char* role : {"sso", "tavriProd", "tavriDev", "game", "ads", "tavriAnalytic", "tavriSessionTime", "storage"})
        d[role] = base();
    j["domains"] = d;
    j["configDomain"] = base();
    j["geoLocationUrl"] = url(kGeoPath);
    j["keyhash"] = "kh1";
    return j.dump();
}

std::vector<RecordedRequest> MockBackend::requests(const std::string& path) const {
    std::vector<RecordedRequest> out;
    for (auto& r : server_->requests())
        if (r.path == path) out.push_back(r);
    return out;
}

std::string MockBackend::closedBase() { return "http://127.0.0.1:" + std::to_string(closedPort()); }

}  // namespace testing_support
