/*
 * Sends user properties, the messaging token and install details to the main domain, and reads
 * properties back. Property writes are filtered into one JSON body, then sent directly or queued
 * in the client's service state. A single routine drains that queue in order once the client is
 * logged in and the network is reachable. The token is also kept in Prefs, so it can be sent again
 * from there. Read requests and the two update calls share Get and are not queued.
 */
#include "backend/user/TavriUser.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "backend/TavriClient.h"
#include "backend/Utils.h"
#include "engine/device/Network.h"
#include "engine/storage/Prefs.h"

namespace backend {

namespace {
std::string mainUrl(const TavriClient& client, const std::string& path) { return DomainHelper::FormatUrl(client.domains().domainTavri(), path); }

bool canSend(const TavriClient& client) { return client.IsLoggedIn() && engine::Network::get().reachable(); }

// A pair the backend refuses: "|" separates fields of the name and avatar rows.
bool refused(const std::string& name, const AnyValue& value, const TavriClient& client) {
    if (name.empty()) {
        client.LogError("Property name is null or empty!!");
        return true;
    }
    if (name == "name" || name == "avatar") {
        // The check runs on the text form, so a value of any type is covered. "a|b" is refused for
        // these two names but accepted under another.
        std::string text = AnyValues::ToText(value);
        if (text.find('|') != std::string::npos) {
            client.LogError("Invalid character in " + text);
            return true;
        }
    }
    return false;
}

// Sends without callbacks of the caller; `done` is set whatever the outcome.
void sendTracked(TavriClient& client, RequestInfo request, std::shared_ptr<bool> done) {
    client.SendRequest<std::string>(
        std::move(request), [done](std::optional<std::string>) { *done = true; }, [done](int64_t, const std::string&) { *done = true; }, true);
}
}  // namespace

std::string TavriUser::PropertyUrl(const TavriClient& client) { return mainUrl(client, "/api/user/set"); }
std::string TavriUser::SetFcmTokenUrl(const TavriClient& client) { return mainUrl(client, "/api/user/set/fcmtoken"); }

std::string TavriUser::GetPropertyUrl(const TavriClient& client, const std::vector<PropertyPreset>& fields) {
    std::string list;
    // An empty field list leaves nothing after "fields=", which is how a call without fields is
    // sent.
    for (size_t i = 0; i < fields.size(); ++i) list += (i ? "," : "") + Utils::UrlEncode(PropertyPresetName(fields[i]));
    return mainUrl(client, "/api/user/properties?fields=" + list);
}

std::string TavriUser::UpdateInstallChannelUrl(const TavriClient& client, const std::string& installChannel, const std::string& userClassify) {
    return mainUrl(client, "/api/user/update/install-channel?installChannel=" + Utils::UrlEncode(installChannel) +
                               "&userClassify=" + Utils::UrlEncode(userClassify));
}

std::string TavriUser::UpdateUATrackingUrl(const TavriClient& client, const std::string& installChannel, const std::string& campaign,
                                           const std::string& userClassify) {
    return mainUrl(client, "/api/user/update/ua-tracking?installChannel=" + Utils::UrlEncode(installChannel) +
                               "&campaign=" + Utils::UrlEncode(campaign) + "&userClassify=" + Utils::UrlEncode(userClassify));
}

RequestInfo TavriUser::ToRequestInfo(const TavriClient& client, const AnyMap& properties) {
    AnyMap kept;
    // A refused pair is logged and dropped while the others still go. If none is left, the body is
    // "{}".
    for (const auto& [name, value] : properties)
        if (!refused(name, value, client)) kept[name] = value;
    RequestInfo request(PropertyUrl(client), "POST");
    request.SetBodyRaw(AnyValues::MapToJsonText(kept));
    request.SetSensitive(true);  // e-mail, ids and tokens
    return request;
}

// Sends now or queues for later; the caller gets no callback either way.
void TavriUser::QueueOrSend(TavriClient& client, RequestInfo request) {
    if (canSend(client)) {
        client.SendRequest<std::string>(std::move(request), {}, {}, true);
        return;
    }
    // Queued before the routine is started, so the routine has a request to find.
    client.services().PushUserRequest(std::move(request));
    // One sender at a time keeps the queued requests in order; a running one picks up the new
    // entry itself.
    if (!client.services().userSender.running()) client.services().userSender = client.startRoutine(IEDelaySetProperty(&client));
}

void TavriUser::SetUserProperties(const AnyMap& properties) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    QueueOrSend(*client, ToRequestInfo(*client, properties));
}

void TavriUser::SetUserProperties(const std::vector<Property>& properties) {
    AnyMap map;
    bool tokenSaved = false;
    for (const auto& p : properties) {
        map[PropertyPresetName(p.name)] = p.value;
        // The map keeps the last value given for a repeated name, while the flag limits saving to
        // the first token in the list.
        if (p.name == PropertyPreset::fcmToken && !tokenSaved) {
            SaveFcmToken(AnyValues::ToText(p.value));
            tokenSaved = true;
        }
    }
    SetUserProperties(map);
}

std::string TavriUser::GetFcmToken() { return engine::Prefs::get().getString(kFcmTokenKey, ""); }

void TavriUser::SaveFcmToken(const std::string& token) {
    auto& prefs = engine::Prefs::get();
    prefs.setString(kFcmTokenKey, token);
    prefs.save();
}

void TavriUser::SetFcmToken(const std::string& token, TextCallback onCompleted, ErrorCallback errorCallBack) {
    // Also the end of the path for SendFcmTokenFromCache when no token has been saved, since
    // GetFcmToken then gives empty text. With no error callback the call does nothing.
    if (token.empty()) {
        if (errorCallBack) errorCallBack(200, "FcmToken is null or empty");
        return;
    }
    // Saved before the client and connection are checked, so the token is kept for
    // SendFcmTokenFromCache even when it cannot be sent now.
    SaveFcmToken(token);
    TavriClient* client = TavriClient::GetInstance();
    if (!client) {
        if (errorCallBack) errorCallBack(200, "Tavri is null");
        return;
    }
    RequestInfo request(SetFcmTokenUrl(*client), "POST");
    request.SetBodyRaw(nlohmann::ordered_json{{"fcmToken", token}}.dump());
    request.SetSensitive(true);
    if (!canSend(*client)) {
        // The token still goes out later from the queue, although the error callback is told at
        // once that the client is unauthorized. onCompleted is not called for that later send.
        QueueOrSend(*client, std::move(request));
        if (errorCallBack) errorCallBack(200, "Tavri is unauthorized");
        return;
    }
    TavriClient::SuccessCallback<std::string> onSuccess;
    if (onCompleted) onSuccess = [onCompleted](std::optional<std::string> text) { onCompleted(text.value_or("")); };
    client->SendRequest<std::string>(std::move(request), std::move(onSuccess), std::move(errorCallBack), true);
}

void TavriUser::SendFcmTokenFromCache() { SetFcmToken(GetFcmToken()); }

void TavriUser::Get(TavriClient& client, std::string url, TextCallback onSuccess, ErrorCallback errorCallBack) {
    TavriClient::SuccessCallback<std::string> success;
    // Turns an absent body into empty text, and leaves success empty when the caller gave no
    // callback.
    if (onSuccess) success = [onSuccess](std::optional<std::string> text) { onSuccess(text.value_or("")); };
    client.SendRequest<std::string>(RequestInfo(std::move(url), "GET"), std::move(success), std::move(errorCallBack), true);
}

void TavriUser::GetProperties(const std::optional<std::vector<PropertyPreset>>& fields, TextCallback onSuccess, ErrorCallback errorCallBack) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    // No field list is treated like an empty one.
    Get(*client, GetPropertyUrl(*client, fields.value_or(std::vector<PropertyPreset>{})), std::move(onSuccess), std::move(errorCallBack));
}

void TavriUser::GetProperties(std::function<void(const UserProperties&)> onSuccess, ErrorCallback errorCallBack) {
    GetProperties(
        std::nullopt,
        [onSuccess, errorCallBack](const std::string& text) {
            // An empty body is reported through the error callback before parsing is tried.
            if (text.empty()) {
                if (errorCallBack) errorCallBack(200, "Not Found Data");
                return;
            }
            try {
                // Parsing and the caller's onSuccess share one try block, so an exception from
                // either ends up in the error callback with code 200.
                UserProperties properties = UserProperties::FromJsonText(text);
                if (onSuccess) onSuccess(properties);
            } catch (const std::exception& e) {
                if (errorCallBack) errorCallBack(200, e.what());
            }
        },
        errorCallBack);
}

void TavriUser::UpdateInstallChannel(const std::string& installChannel, const std::string& userClassify, ErrorCallback errorCallBack) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    // Sent as a GET with its data in the query; the empty argument means that a success is not
    // reported.
    Get(*client, UpdateInstallChannelUrl(*client, installChannel, userClassify), {}, std::move(errorCallBack));
}

void TavriUser::UpdateUATracking(const std::string& installChannel, const std::string& campaign, const std::string& userClassify,
                                 ErrorCallback errorCallBack) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    // Works like UpdateInstallChannel, with the campaign added to the query.
    Get(*client, UpdateUATrackingUrl(*client, installChannel, campaign, userClassify), {}, std::move(errorCallBack));
}

engine::Routine TavriUser::IEDelaySetProperty(TavriClient* client) {
    // Plain pointer captures: GCC 12 destroys non-trivial captures in a co_await expression twice.
    auto offline = engine::waitWhile([client] { return !canSend(*client); });
    co_await offline;
    // Takes one request at a time and waits for its outcome before the next, which keeps the queue
    // order. Requests pushed during a send are taken by this same loop.
    while (auto request = client->services().TryPopUserRequest()) {
        // A fresh flag for each request, so an earlier outcome cannot end the wait for this one.
        auto done = std::make_shared<bool>(false);
        // The request has already left the queue, and its failure sets the flag as well, so a
        // failed request is not retried here and does not block those behind it.
        sendTracked(*client, std::move(*request), done);
        // The raw pointer stays valid through the wait because done, held in the routine's frame,
        // owns the flag.
        const bool* finished = done.get();
        auto sent = engine::waitUntil([finished] { return *finished; });
        co_await sent;
    }
}

}  // namespace backend
