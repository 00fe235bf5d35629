#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/Task.h"

namespace backend {

// Backend endpoints the event pipeline talks to.
enum class EndpointRole { EventBatch, Login, SessionTime };

struct TransportRequest {
    EndpointRole role = EndpointRole::EventBatch;
    std::string method = "POST";
    std::string query;        // appended to the role's path ("?a=1"), already encoded
    std::string body;         // binary-safe
    std::string contentType = "application/json";
    bool requireLogin = true;
};

// success: the server accepted; transportFailure: no server answer at all (no network, refused,
// timed out, not logged in), so status is not a server's word.
struct TransportResult {
    bool success = false;
    long status = 0;
    bool transportFailure = false;
};

using Transport = std::function<engine::Task<TransportResult>(TransportRequest)>;

// What the pipeline needs from the client that owns it.
struct EventLink {
    Transport send;
    std::function<bool()> hasAccessToken;
    std::function<std::string()> installChannel;
    std::function<std::string()> uaCampaign;
    std::function<int()> logBatchSize;                             // events per page; below 1 means 10
    std::function<std::optional<engine::SystemTime>()> serverUtcNow;  // backend-corrected UTC
    std::function<std::string(const std::string&)> loginBody;     // login record JSON -> request body
    std::function<bool()> isNewUser;
};

}  // namespace backend
