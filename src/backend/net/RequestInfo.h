#pragma once
#include <functional>
#include <string>

#include "engine/WebRequest.h"

namespace backend {

// One backend request: address, method, body and content type, time-out.
class RequestInfo {
public:
    static constexpr const char* kJsonContentType = "application/json";
    static constexpr const char* kMessagePackContentType = "application/x-msgpack";
    static constexpr int kDefaultTimeout = 5;

    RequestInfo(std::string apiUrl, std::string method, std::function<void(const std::string&)> callback = {});

    const std::string& GetApiUrl() const { return uri_; }
    const std::string& method() const { return method_; }
    const std::function<void(const std::string&)>& callback() const { return callback_; }
    const std::string& bodyRaw() const { return bodyRaw_; }
    const std::string& contentType() const { return contentType_; }
    int timeout() const { return timeout_; }
    // Bodies that carry keys or tokens are never shown in the request log line.
    bool sensitive() const { return sensitive_; }

    void SetBodyRaw(std::string bytes) { bodyRaw_ = std::move(bytes); }
    void SetContentType(std::string type) { contentType_ = std::move(type); }
    void SetMessagePackContentType() { contentType_ = kMessagePackContentType; }
    void SetTimeout(int seconds) { timeout_ = seconds; }
    void SetSensitive(bool sensitive) { sensitive_ = sensitive; }
    // The body as text when it is a non-empty JSON body, else empty.
    std::string GetDataString() const;

    // The engine request of the frame-driven path: headers Authorization (with a token),
    // Content-Type and PackageName.
    engine::WebRequest ToWebRequest(const std::string& accessToken) const;
    // The request of the asynchronous path: Content-Type only with a body.
    engine::WebRequest ToAsyncRequest(const std::string& accessToken, int timeoutSeconds) const;

private:
    std::string uri_;
    std::string method_;
    std::function<void(const std::string&)> callback_;
    std::string bodyRaw_;
    std::string contentType_ = kJsonContentType;
    int timeout_ = kDefaultTimeout;
    bool sensitive_ = false;
};

}  // namespace backend
