#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace backend {

class TavriClient;

// A claimed server notification; the record carries no members.
struct NotificationDataItem {
    // Throws on text that is not a JSON object.
    static NotificationDataItem FromJsonText(const std::string& text);
    // Throws on text that is not a JSON array of objects.
    static std::vector<NotificationDataItem> ListFromJsonText(const std::string& text);
};

// Claims of server notifications on the main domain.
class TavriNotificationData {
public:
    using ErrorCallback = std::function<void(int64_t code, const std::string& text)>;

    static std::string ClaimNotificationDataUrl(const TavriClient& client, const std::string& notificationId);
    static std::string ClaimManyNotificationDataUrl(const TavriClient& client);

    // An empty answer gives none.
    static void ClaimNotificationData(const std::string& notificationId, std::function<void(std::optional<NotificationDataItem>)> onSuccess,
                                      ErrorCallback errorCallBack = {});
    static void ClaimNotificationDatas(const std::vector<std::string>& ids, std::function<void(const std::vector<NotificationDataItem>&)> onSuccess,
                                       ErrorCallback errorCallBack = {});
};

}  // namespace backend
