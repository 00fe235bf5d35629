#include "backend/net/RequestInfo.h"

#include "backend/Utils.h"

namespace backend {

RequestInfo::RequestInfo(std::string apiUrl, std::string method, std::function<void(const std::string&)> callback)
    : uri_(std::move(apiUrl)), method_(std::move(method)), callback_(std::move(callback)) {}

std::string RequestInfo::GetDataString() const {
    if (bodyRaw_.empty() || contentType_ != kJsonContentType) return {};
    return bodyRaw_;
}

engine::WebRequest RequestInfo::ToWebRequest(const std::string& accessToken) const {
    engine::WebRequest request;
    request.method = method_;
    request.url = uri_;
    request.timeoutSeconds = timeout_;
    request.body = bodyRaw_;
    if (!accessToken.empty()) request.headers.emplace_back("Authorization", "Bearer " + accessToken);
    request.headers.emplace_back("Content-Type", contentType_);
    request.headers.emplace_back("PackageName", Utils::GetPackageName());
    return request;
}

engine::WebRequest RequestInfo::ToAsyncRequest(const std::string& accessToken, int timeoutSeconds) const {
    engine::WebRequest request;
    request.method = method_;
    request.url = uri_;
    request.timeoutSeconds = timeoutSeconds;
    request.body = bodyRaw_;
    if (!bodyRaw_.empty()) request.headers.emplace_back("Content-Type", contentType_);
    if (!accessToken.empty()) request.headers.emplace_back("Authorization", "Bearer " + accessToken);
    request.headers.emplace_back("PackageName", Utils::GetPackageName());
    return request;
}

}  // namespace backend
