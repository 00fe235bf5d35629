#pragma once
#include <functional>
#include <string>

#include "backend/analytics/EventTransport.h"

namespace backend {

// The pipeline's transport over the engine's web requests: bearer token, MessagePack or JSON
// bodies, a time-out on every transfer, and transport failures kept apart from server answers.
struct HttpEventTransportConfig {
    std::function<std::string(EndpointRole)> baseUrl;  // scheme and host, no trailing slash
    std::function<std::string()> accessToken;
    std::string packageName;
    double timeoutSeconds = 5;
    bool jsonMode = false;  // the client's Json request mode changes the login and batch paths
};

class HttpEventTransport {
public:
    static Transport Make(HttpEventTransportConfig config);
    static std::string PathOf(EndpointRole role, bool jsonMode);
};

}  // namespace backend
