#pragma once
#include <cstdint>
#include <optional>

namespace engine {
struct WebResponse;
}

namespace backend {

// What a request to the backend came to. Only Answered, Refused, Unauthorized and Maintenance
// carry a server's word; the others never reached an answer.
enum class HttpOutcome {
    Answered,          // the server answered below 400
    Refused,           // the server answered 400 or more, other than those below
    Unauthorized,      // 401: the access token is no longer good
    Maintenance,       // 600: the server is under maintenance
    NoNetwork,         // refused on the device: no network
    NotLoggedIn,       // refused on the device: the call needs a login the client has not
    TimedOut,          // no answer within the time-out
    TransportFailure,  // no answer: the transfer failed
};

// The codes the client reports for what is not the server's answer, and the server's codes it acts on.
struct HttpCode {
    // Error callbacks and OnApiError.
    static constexpr int64_t kNoNetwork = 504;
    static constexpr int64_t kNotLoggedIn = 403;
    static constexpr int64_t kNoAnswer = 502;       // transport failure or time-out
    static constexpr int64_t kRequestFailed = 512;  // the request could not be made at all
    // AsyncRequestResult and the event transport.
    static constexpr long kAsyncNoNetwork = 502;
    static constexpr long kAsyncNotLoggedIn = 401;
    static constexpr long kAsyncNoAnswer = 0;
    static constexpr long kTransportNoAnswer = 500;
    // The server's.
    static constexpr long kFirstFailure = 400;
    static constexpr long kUnauthorized = 401;
    static constexpr long kForbidden = 403;
    static constexpr long kRequestTimeout = 408;
    static constexpr long kTooManyRequests = 429;
    static constexpr long kServerError = 500;
    static constexpr long kMaintenance = 600;
};

// The one place that sorts requests and responses into outcomes.
class HttpResult {
public:
    // Before sending: NoNetwork or NotLoggedIn when the request must not go; nullopt when it may.
    static std::optional<HttpOutcome> Refusal(bool networkReachable, bool needsLogin, bool loggedIn);
    // After sending: what the response is.
    static HttpOutcome Classify(const engine::WebResponse& response);
    // True for the outcomes that carry a server's answer.
    static bool IsServerAnswer(HttpOutcome outcome);
    // The code an error callback reports for an outcome that is no answer of the server.
    static int64_t CallbackCode(HttpOutcome outcome);
    // The status AsyncRequestResult reports for an outcome that is no answer of the server.
    static long AsyncStatus(HttpOutcome outcome);
    // A server's refusal (4xx) that a resend cannot change: not 401, 403, 408 or 429.
    static bool IsFinalRefusal(long status, bool transportFailure);
};

}  // namespace backend
