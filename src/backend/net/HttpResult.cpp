#include "backend/net/HttpResult.h"

#include "engine/WebRequest.h"

namespace backend {

std::optional<HttpOutcome> HttpResult::Refusal(bool networkReachable, bool needsLogin, bool loggedIn) {
    if (!networkReachable) return HttpOutcome::NoNetwork;
    if (needsLogin && !loggedIn) return HttpOutcome::NotLoggedIn;
    return std::nullopt;
}

HttpOutcome HttpResult::Classify(const engine::WebResponse& response) {
    if (response.transportError() || response.status <= 0)
        return response.timedOut ? HttpOutcome::TimedOut : HttpOutcome::TransportFailure;
    if (response.status < HttpCode::kFirstFailure) return HttpOutcome::Answered;
    if (response.status == HttpCode::kUnauthorized) return HttpOutcome::Unauthorized;
    if (response.status == HttpCode::kMaintenance) return HttpOutcome::Maintenance;
    return HttpOutcome::Refused;
}

bool HttpResult::IsServerAnswer(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Answered:
        case HttpOutcome::Refused:
        case HttpOutcome::Unauthorized:
        case HttpOutcome::Maintenance: return true;
        case HttpOutcome::NoNetwork:
        case HttpOutcome::NotLoggedIn:
        case HttpOutcome::TimedOut:
        case HttpOutcome::TransportFailure: return false;
    }
    return false;
}

int64_t HttpResult::CallbackCode(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::NoNetwork: return HttpCode::kNoNetwork;
        case HttpOutcome::NotLoggedIn: return HttpCode::kNotLoggedIn;
        case HttpOutcome::TimedOut:
        case HttpOutcome::TransportFailure: return HttpCode::kNoAnswer;
        case HttpOutcome::Answered:
        case HttpOutcome::Refused:
        case HttpOutcome::Unauthorized:
        case HttpOutcome::Maintenance: break;
    }
    return HttpCode::kRequestFailed;
}

long HttpResult::AsyncStatus(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::NoNetwork: return HttpCode::kAsyncNoNetwork;
        case HttpOutcome::NotLoggedIn: return HttpCode::kAsyncNotLoggedIn;
        case HttpOutcome::TimedOut:
        case HttpOutcome::TransportFailure: return HttpCode::kAsyncNoAnswer;
        case HttpOutcome::Answered:
        case HttpOutcome::Refused:
        case HttpOutcome::Unauthorized:
        case HttpOutcome::Maintenance: break;
    }
    return HttpCode::kAsyncNoAnswer;
}

bool HttpResult::IsFinalRefusal(long status, bool transportFailure) {
    if (transportFailure || status < HttpCode::kFirstFailure || status >= HttpCode::kServerError) return false;
    return status != HttpCode::kUnauthorized && status != HttpCode::kForbidden && status != HttpCode::kRequestTimeout &&
           status != HttpCode::kTooManyRequests;
}

}  // namespace backend
