/*
 * Reads and writes the player's stored data through the client's requests. A write goes out at
 * once when the client is logged in and the network is reachable. Otherwise its text replaces the
 * pending one in the shared service state, and a single routine waits for both conditions before
 * sending it. Reads are not held back this way.
 */
#include "backend/user/TavriStorage.h"

#include <memory>

#include "backend/TavriClient.h"
#include "backend/Utils.h"
#include "engine/device/Network.h"

namespace backend {

namespace {
bool canSend(const TavriClient& client) { return client.IsLoggedIn() && engine::Network::get().reachable(); }

RequestInfo toDataRequestInfo(const TavriClient& client, const std::string& json) {
    RequestInfo request(TavriStorage::SetDataUrl(client), "POST");
    request.SetBodyRaw(json);
    request.SetSensitive(true);  // the player's stored data
    return request;
}
}  // namespace

std::string TavriStorage::SetDataUrl(const TavriClient& client) {
    return DomainHelper::FormatUrl(client.domains().domainStorage(), "/api/storage/set/data");
}

std::string TavriStorage::GetDataUrl(const TavriClient& client, const std::vector<std::string>& keys) {
    std::string list;
    // Each key is encoded on its own, so the separating commas stay literal: "a b" and "c" are two
    // list entries. No keys leave the list empty.
    for (size_t i = 0; i < keys.size(); ++i) list += (i ? "," : "") + Utils::UrlEncode(keys[i]);
    return DomainHelper::FormatUrl(client.domains().domainStorage(), "/api/storage/get/data?keys=" + list);
}

void TavriStorage::SetData(const std::string& json) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    if (canSend(*client)) {
        client->SendRequest<std::string>(toDataRequestInfo(*client, json), {}, {}, true);
        return;
    }
    auto& services = client->services();
    // Overwrites any earlier waiting write. A routine already waiting needs no restart, because it
    // reads this text only when it wakes.
    services.pendingStorage = json;
    if (!services.storageSender.running()) services.storageSender = client->startRoutine(IEDelaySetData(client));
}

void TavriStorage::GetData(const std::optional<std::vector<std::string>>& keys, TextCallback onSuccess, ErrorCallback errorCallBack) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    TavriClient::SuccessCallback<std::string> success;
    // A missing body reaches the caller as empty text. Without a callback, success stays empty
    // too.
    if (onSuccess) success = [onSuccess](std::optional<std::string> text) { onSuccess(text.value_or("")); };
    RequestInfo request(GetDataUrl(*client, keys.value_or(std::vector<std::string>{})), "GET");
    client->SendRequest<std::string>(std::move(request), std::move(success), std::move(errorCallBack), true);
}

void TavriStorage::GetDataAll(TextCallback onSuccess, ErrorCallback errorCallBack) {
    GetData(std::nullopt, std::move(onSuccess), std::move(errorCallBack));
}

engine::Routine TavriStorage::IEDelaySetData(TavriClient* client) {
    auto offline = engine::waitWhile([client] { return !canSend(*client); });
    co_await offline;
    // Shared with both callbacks, so the flag outlives whichever of them or the routine ends
    // first.
    auto done = std::make_shared<bool>(false);
    // The pending text is read after the wait, so the latest write made meanwhile is the one sent.
    // Success and failure both set the flag, as either ends the wait.
    client->SendRequest<std::string>(
        toDataRequestInfo(*client, client->services().pendingStorage), [done](std::optional<std::string>) { *done = true; },
        [done](int64_t, const std::string&) { *done = true; }, true);
    const bool* finished = done.get();
    auto sent = engine::waitUntil([finished] { return *finished; });
    co_await sent;
}

}  // namespace backend
