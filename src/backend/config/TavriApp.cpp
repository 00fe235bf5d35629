#include "backend/config/TavriApp.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "backend/config/Constants.h"
#include "backend/TavriClient.h"
#include "backend/Utils.h"

namespace backend {

namespace {
void reportFailure(TavriClient& client, const std::exception& e, const TavriApp::ErrorCallback& errorCallback) {
    if (client.AllowLogRuntime()) client.LogError(std::string("Exception: ") + e.what());
    if (errorCallback) errorCallback(200, e.what());
}
}  // namespace

std::string TavriApp::SetSDKInfoUrl(const TavriClient& client) { return DomainHelper::FormatUrl(client.domains().domainTavri(), "/api/app/setSDKInfo"); }

std::string TavriApp::GetUpdateUrl(const TavriClient& client) { return DomainHelper::FormatUrl(client.domains().domainTavri(), "/api/app/getUpdate"); }

std::string TavriApp::GetMaxAdUnitIdsUrl(TavriClient& client) {
    const LoginInfo& info = client.GetLoginInfo();
    return DomainHelper::FormatUrl(client.domains().domainTavri(), "/api/app/get-max-adunit-ids") + "?&appId=" + Utils::UrlEncode(info.appId) +
           "&deviceId=" + Utils::UrlEncode(info.deviceId) + "&os=" + std::to_string(info.os) + "&version=" + Utils::UrlEncode(info.version);
}

void TavriApp::SendSdkInfo(const std::string& name, const std::string& version, const std::optional<AnyMap>& otherData) {
    SetSdkInfo({SdkInfo(name, version, otherData.value_or(AnyMap{}))});
}

void TavriApp::SetSdkInfo(const std::vector<SdkInfo>& sdkInfos, std::function<void()> onSuccess, ErrorCallback errorCallback) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    client->GetLoginInfo();
    std::string body = SdkInfo::ListToJson(sdkInfos);
    if (body.empty()) return;
    RequestInfo request(SetSDKInfoUrl(*client), "POST");
    request.SetBodyRaw(std::move(body));
    engine::Weak<TavriClient> weak(client);
    client->SendRequest<std::string>(
        std::move(request),
        [weak, onSuccess, errorCallback](std::optional<std::string> text) {
            if (text.value_or("") != "1") {
                if (errorCallback) errorCallback(200, "");
                return;
            }
            try {
                if (onSuccess) onSuccess();
            } catch (const std::exception& e) {
                if (auto* c = weak.get()) reportFailure(*c, e, errorCallback);
            }
        },
        errorCallback);
}

void TavriApp::GetUpdate(const std::string& lang, std::function<void(const UpdateInfo&)> onSuccess, std::function<void()> nothingUpdateCallBack,
                         ErrorCallback errorCallback) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    const LoginInfo& info = client->GetLoginInfo();
    GetUpdateAppRequest body{info.appId, info.os, info.version, lang, Constants::SdkVersion};
    RequestInfo request(GetUpdateUrl(*client), "POST");
    request.SetBodyRaw(body.ToJson());
    engine::Weak<TavriClient> weak(client);
    client->SendRequest<std::string>(
        std::move(request),
        [weak, onSuccess, nothingUpdateCallBack, errorCallback](std::optional<std::string> text) {
            if (!text || text->empty()) {
                if (nothingUpdateCallBack) nothingUpdateCallBack();
                return;
            }
            try {
                UpdateInfo update = UpdateInfo::FromJsonText(*text);
                if (onSuccess) onSuccess(update);
            } catch (const std::exception& e) {
                if (auto* c = weak.get()) reportFailure(*c, e, errorCallback);
            }
        },
        errorCallback, false, kUpdateTimeout);
}

TavriApp::MaxAdUnitIds TavriApp::ParseMaxAdUnitIds(const std::string& text) {
    auto j = nlohmann::ordered_json::parse(text);
    if (!j.is_object()) throw std::invalid_argument("the ad-unit answer is not a JSON object");
    MaxAdUnitIds map;
    for (auto it = j.begin(); it != j.end(); ++it) {
        MAXInfo::MAXAdFormat format{};
        if (!MAXInfo::ParseFormat(it.key(), format)) throw std::invalid_argument("unknown ad format: " + it.key());
        map[format] = it.value().is_null() ? std::vector<std::string>{} : it.value().get<std::vector<std::string>>();
    }
    return map;
}

void TavriApp::GetMaxAdUnitIds(std::function<void(const MaxAdUnitIds&)> onResponse, ErrorCallback errorCallback) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    RequestInfo request(GetMaxAdUnitIdsUrl(*client), "GET");
    engine::Weak<TavriClient> weak(client);
    client->SendRequest<std::string>(
        std::move(request),
        [weak, onResponse](std::optional<std::string> text) {
            MaxAdUnitIds map;
            if (text && !text->empty()) {
                try {
                    map = ParseMaxAdUnitIds(*text);
                } catch (const std::exception& e) {
                    if (auto* c = weak.get(); c && c->AllowLogRuntime()) c->LogError(std::string("Exception: ") + e.what());
                    map.clear();
                }
            }
            if (onResponse) onResponse(map);
        },
        [onResponse, errorCallback](int64_t code, const std::string& message) {
            if (onResponse) onResponse(MaxAdUnitIds{});
            if (errorCallback) errorCallback(code, message);
        });
}

}  // namespace backend
