/*
 * Sends a request as one coroutine: it checks the network and the login first, then builds the web
 * request, awaits it and sorts the outcome into accepted, refused by the server or no answer.
 */
#include "backend/analytics/HttpEventTransport.h"

#include <memory>

#include "backend/net/HttpResult.h"
#include "engine/device/Network.h"
#include "engine/WebRequest.h"

namespace backend {

namespace {
// Both parameters are taken by value, so the coroutine's frame holds them across the co_await,
// after the caller's own objects may be gone.
engine::Task<TransportResult> sendOver(std::shared_ptr<HttpEventTransportConfig> config, TransportRequest request) {
    if (!engine::Network::get().reachable())
        co_return TransportResult{false, HttpResult::AsyncStatus(HttpOutcome::NoNetwork), true};
    // Fetched anew for each request, so a changed token takes effect with the next one.
    std::string token = config->accessToken ? config->accessToken() : std::string();
    if (auto refusal = HttpResult::Refusal(true, request.requireLogin, !token.empty()))
        co_return TransportResult{false, HttpResult::AsyncStatus(*refusal), true};
    engine::WebRequest web;
    web.method = request.method;
    web.url = config->baseUrl(request.role) + HttpEventTransport::PathOf(request.role, config->jsonMode) + request.query;
    // The body moves here, so the Content-Type test below has to look at web.body.
    web.body = std::move(request.body);
    web.timeoutSeconds = config->timeoutSeconds > 0 ? config->timeoutSeconds : 5;
    web.reuseConnection = true;  // the sender posts its pages one after another
    if (!web.body.empty()) web.headers.emplace_back("Content-Type", request.contentType);
    if (!token.empty()) web.headers.emplace_back("Authorization", "Bearer " + token);
    web.headers.emplace_back("PackageName", config->packageName);
    auto sending = engine::Http::get().send(std::move(web));
    engine::WebResponse response = co_await sending;
    const HttpOutcome outcome = HttpResult::Classify(response);
    if (!HttpResult::IsServerAnswer(outcome)) co_return TransportResult{false, HttpCode::kTransportNoAnswer, true};
    // Here the server did answer, so even a refusal carries its real status and is not marked as a
    // transport failure.
    co_return TransportResult{outcome == HttpOutcome::Answered, response.status, false};
}
}  // namespace

// The session-time path is the same in both modes, and a value outside the enum gives an empty
// path.
std::string HttpEventTransport::PathOf(EndpointRole role, bool jsonMode) {
    switch (role) {
        case EndpointRole::EventBatch: return jsonMode ? "/api/analytic/log/eventbatch" : "/api/analytic/log/event/batch";
        case EndpointRole::Login: return jsonMode ? "/api/auth/login" : "/api/auth/sdk/login";
        case EndpointRole::SessionTime: return "/api/analytic/log/sessiontime";
    }
    return {};
}

Transport HttpEventTransport::Make(HttpEventTransportConfig config) {
    // Shared ownership lets a request in flight keep the configuration even if the Transport that
    // started it is destroyed.
    auto shared = std::make_shared<HttpEventTransportConfig>(std::move(config));
    return [shared](TransportRequest request) { return sendOver(shared, std::move(request)); };
}

}  // namespace backend
