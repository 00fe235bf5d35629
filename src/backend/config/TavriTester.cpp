#include "backend/config/TavriTester.h"

#include "backend/TavriClient.h"

namespace backend {

namespace {
std::string mainUrl(const TavriClient& client, const char* path) { return DomainHelper::FormatUrl(client.domains().domainTavri(), path); }
constexpr const char* kAdjustPath = "/api/tester/check/adjust";
constexpr const char* kMaxPath = "/api/tester/check/max";
constexpr const char* kAdmobPath = "/api/tester/check/admob";
constexpr const char* kFacebookPath = "/api/tester/check/facebook";
constexpr const char* kIronsourcePath = "/api/tester/check/ironsource";
}  // namespace

std::string TavriTester::CheckAdjustInfoUrl(const TavriClient& client) { return mainUrl(client, kAdjustPath); }
std::string TavriTester::CheckMaxInfoUrl(const TavriClient& client) { return mainUrl(client, kMaxPath); }
std::string TavriTester::CheckAdmobInfoUrl(const TavriClient& client) { return mainUrl(client, kAdmobPath); }
std::string TavriTester::CheckFacebookInfoUrl(const TavriClient& client) { return mainUrl(client, kFacebookPath); }
std::string TavriTester::CheckIronsourceInfoUrl(const TavriClient& client) { return mainUrl(client, kIronsourcePath); }

void TavriTester::Send(const ISerializableObject& record, const std::string& path, const char* what, SuccessCallback successCallback) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    try {
        client->GetLoginInfo();
        std::string body = record.ToJson();
        if (body.empty()) return;
        RequestInfo request(mainUrl(*client, path.c_str()), "POST");
        request.SetBodyRaw(std::move(body));
        request.SetSensitive(true);  // app keys and client tokens
        TavriClient::SuccessCallback<std::string> onSuccess;
        if (successCallback)
            onSuccess = [successCallback](std::optional<std::string> text) { successCallback(text.value_or("")); };
        client->SendRequest<std::string>(std::move(request), std::move(onSuccess), {}, true);
    } catch (const std::exception& e) {
        client->LogError(std::string("Lỗi ") + what + ": " + e.what());
    }
}

void TavriTester::SendMaxInfo(const MAXInfo& info, SuccessCallback cb) { Send(info, kMaxPath, "SendMaxInfo", std::move(cb)); }
void TavriTester::SendAdmobInfo(const AdmobInfo& info, SuccessCallback cb) { Send(info, kAdmobPath, "SendAdmobInfo", std::move(cb)); }
void TavriTester::SendAdjustInfo(const AdjustInfo& info, SuccessCallback cb) { Send(info, kAdjustPath, "SendAdjustInfo", std::move(cb)); }
void TavriTester::SendFacebookInfo(const FacebookInfo& info, SuccessCallback cb) { Send(info, kFacebookPath, "SendFacebookInfo", std::move(cb)); }
void TavriTester::SendIronsourceInfo(const IronSourceInfo& info, SuccessCallback cb) {
    Send(info, kIronsourcePath, "SendIronsourceInfo", std::move(cb));
}

}  // namespace backend
