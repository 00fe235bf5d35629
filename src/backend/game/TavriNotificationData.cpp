#include "backend/game/TavriNotificationData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "backend/TavriClient.h"
#include "backend/Utils.h"

namespace backend {

NotificationDataItem NotificationDataItem::FromJsonText(const std::string& text) {
    if (!nlohmann::ordered_json::parse(text).is_object()) throw std::invalid_argument("NotificationDataItem: not a JSON object");
    return {};
}

std::vector<NotificationDataItem> NotificationDataItem::ListFromJsonText(const std::string& text) {
    auto j = nlohmann::ordered_json::parse(text);
    if (!j.is_array()) throw std::invalid_argument("NotificationDataItem list: not a JSON array");
    std::vector<NotificationDataItem> items;
    for (const auto& e : j) {
        if (!e.is_object() && !e.is_null()) throw std::invalid_argument("NotificationDataItem: not a JSON object");
        items.emplace_back();
    }
    return items;
}

std::string TavriNotificationData::ClaimNotificationDataUrl(const TavriClient& client, const std::string& notificationId) {
    return DomainHelper::FormatUrl(client.domains().domainTavri(), "/api/user/notification/claim/" + Utils::UrlEncode(notificationId));
}

std::string TavriNotificationData::ClaimManyNotificationDataUrl(const TavriClient& client) {
    return DomainHelper::FormatUrl(client.domains().domainTavri(), "/api/user/notification/claims");
}

void TavriNotificationData::ClaimNotificationData(const std::string& notificationId,
                                                  std::function<void(std::optional<NotificationDataItem>)> onSuccess, ErrorCallback errorCallBack) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) {
        if (errorCallBack) errorCallBack(200, "Tavri is not Init");
        return;
    }
    client->SendRequest<std::string>(
        RequestInfo(ClaimNotificationDataUrl(*client, notificationId), "GET"),
        [onSuccess, errorCallBack](std::optional<std::string> text) {
            try {
                if (!text || text->empty()) {
                    if (onSuccess) onSuccess(std::nullopt);
                    return;
                }
                auto item = NotificationDataItem::FromJsonText(*text);
                if (onSuccess) onSuccess(item);
            } catch (const std::exception& e) {
                if (errorCallBack) errorCallBack(200, e.what());
            }
        },
        errorCallBack, true);
}

void TavriNotificationData::ClaimNotificationDatas(const std::vector<std::string>& ids,
                                                   std::function<void(const std::vector<NotificationDataItem>&)> onSuccess, ErrorCallback errorCallBack) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) {
        if (errorCallBack) errorCallBack(200, "Tavri is not Init");
        return;
    }
    RequestInfo request(ClaimManyNotificationDataUrl(*client), "POST");
    request.SetBodyRaw(nlohmann::ordered_json(ids).dump());
    client->SendRequest<std::string>(
        std::move(request),
        [onSuccess, errorCallBack](std::optional<std::string> text) {
            try {
                auto items = NotificationDataItem::ListFromJsonText(text.value_or(""));
                if (onSuccess) onSuccess(items);
            } catch (const std::exception& e) {
                if (errorCallBack) errorCallBack(200, e.what());
            }
        },
        errorCallBack, true);
}

}  // namespace backend
