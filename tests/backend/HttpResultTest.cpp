/*
 * Checks the rules that turn an HTTP response, or a request that was never sent, into an
 * HttpOutcome, and what follows from that outcome. Classify sorts a finished response and Refusal
 * names a reason not to send at all; the outcome then decides the code reported to callback and
 * async callers. IsFinalRefusal works on the status itself and tells whether sending again could
 * help.
 */
#include "backend/net/HttpResult.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/WebRequest.h"

namespace backend {
namespace {

struct ResponseCase {
    const char* name;
    long status;
    const char* error;
    bool timedOut;
    HttpOutcome outcome;
};
// GoogleTest finds this by its name and argument types and prints the case name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const ResponseCase& c, std::ostream* os) { *os << c.name; }

class Classify : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(Classify, SortsTheResponse) {
    const auto& c = GetParam();
    engine::WebResponse r;
    r.status = c.status;
    r.error = c.error;
    r.timedOut = c.timedOut;
    EXPECT_EQ(HttpResult::Classify(r), c.outcome);
}

// The statuses sit on the edges: 399 is the last that counts as answered and 400 the first
// refused, while 401 and 600 have outcomes of their own. TimedOut also carries an error text, so
// the flag has to win over the error. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    HttpResult, Classify,
    ::testing::Values(ResponseCase{"Ok", 200, "", false, HttpOutcome::Answered},
                      ResponseCase{"Redirect", 399, "", false, HttpOutcome::Answered},
                      ResponseCase{"BadRequest", 400, "", false, HttpOutcome::Refused},
                      ResponseCase{"Unauthorized", 401, "", false, HttpOutcome::Unauthorized},
                      ResponseCase{"ServerError", 500, "", false, HttpOutcome::Refused},
                      ResponseCase{"Maintenance", 600, "", false, HttpOutcome::Maintenance},
                      ResponseCase{"NoStatus", 0, "", false, HttpOutcome::TransportFailure},
                      ResponseCase{"TransportError", 0, "connection refused", false, HttpOutcome::TransportFailure},
                      // A transport error wins over a status a broken transfer left behind.
                      ResponseCase{"ErrorWithStatus", 200, "reset by peer", false, HttpOutcome::TransportFailure},
                      ResponseCase{"TimedOut", 0, "timed out", true, HttpOutcome::TimedOut}),
    [](const ::testing::TestParamInfo<ResponseCase>& info) { return std::string(info.param.name); });

TEST(HttpResult, RefusalsComeBeforeSendingNetworkFirst) {
    // Both reasons apply here, no network and no login, and the network is the one reported.
    EXPECT_EQ(HttpResult::Refusal(false, true, false), HttpOutcome::NoNetwork);
    EXPECT_EQ(HttpResult::Refusal(false, false, true), HttpOutcome::NoNetwork);
    EXPECT_EQ(HttpResult::Refusal(true, true, false), HttpOutcome::NotLoggedIn);
    // An empty result means the request may go out: either it needs no login, or, as in the next
    // line, the login is there.
    EXPECT_EQ(HttpResult::Refusal(true, false, false), std::nullopt);
    EXPECT_EQ(HttpResult::Refusal(true, true, true), std::nullopt);
}

TEST(HttpResult, WhatIsNoServerAnswerHasItsOwnCodesOnBothPaths) {
    struct Row { HttpOutcome outcome; int64_t callback; long async; };
    const Row rows[] = {
        {HttpOutcome::NoNetwork, HttpCode::kNoNetwork, HttpCode::kAsyncNoNetwork},
        {HttpOutcome::NotLoggedIn, HttpCode::kNotLoggedIn, HttpCode::kAsyncNotLoggedIn},
        {HttpOutcome::TimedOut, HttpCode::kNoAnswer, HttpCode::kAsyncNoAnswer},
        {HttpOutcome::TransportFailure, HttpCode::kNoAnswer, HttpCode::kAsyncNoAnswer},
    };
    for (const auto& r : rows) {
        // Adds the outcome's number to failure messages, as the loop's assertions look the same
        // for each row.
        SCOPED_TRACE(static_cast<int>(r.outcome));
        EXPECT_FALSE(HttpResult::IsServerAnswer(r.outcome));
        // A timeout and a transport failure share one code on each path, so a caller who sees only
        // the code cannot tell them apart.
        EXPECT_EQ(HttpResult::CallbackCode(r.outcome), r.callback);
        EXPECT_EQ(HttpResult::AsyncStatus(r.outcome), r.async);
    }
    // A refusal is still an answer: the server was reached and decided, unlike in the four rows
    // above.
    for (auto answered : {HttpOutcome::Answered, HttpOutcome::Refused, HttpOutcome::Unauthorized, HttpOutcome::Maintenance})
        EXPECT_TRUE(HttpResult::IsServerAnswer(answered));
}

TEST(HttpResult, OnlyClientErrorsThatAResendCannotChangeAreFinal) {
    for (long status : {400L, 404L, 413L, 422L, 499L}) EXPECT_TRUE(HttpResult::IsFinalRefusal(status, false)) << status;
    // 401, 403, 408 and 429 are client errors too, but a new token or a later try can change the
    // result, so they are not final. Success and server errors are not either.
    for (long status : {200L, 401L, 403L, 408L, 429L, 500L, 503L, 600L})
        EXPECT_FALSE(HttpResult::IsFinalRefusal(status, false)) << status;
    // With no answer received the status proves nothing, so even a 400 must not make the caller
    // give up.
    EXPECT_FALSE(HttpResult::IsFinalRefusal(400, true));  // no answer at all
}

}  // namespace
}  // namespace backend
