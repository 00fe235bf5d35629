#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BackendFixture.h"
#include "backend/analytics/EventQueue.h"
#include "backend/timers/TavriDurations.h"

namespace backend_test {

// A client logged in to the mock, with the reports that follow a login already sent and the
// recorded requests cleared.
class ServiceFixture : public BackendFixture {
protected:
    static constexpr const char* kSdkInfoPath = "/api/app/setSDKInfo";

    void SetUp() override {
        mock.answer("POST", kSdkInfoPath, testing_support::MockBackend::text(200, "1"));
        createClient();
        login();
        // tavriSdk, the engine version and the Firebase report.
        ASSERT_TRUE(waitFor([&] { return mock.count(kSdkInfoPath) >= 3; }));
        h.step();
        mock.server().clearRequests();
        h.log().clear();
    }

    // The first request to a path, once it came.
    std::optional<testing_support::RecordedRequest> first(const std::string& path, double seconds = 10) {
        if (!waitFor([&] { return mock.count(path) >= 1; }, seconds)) return std::nullopt;
        return mock.requests(path).front();
    }
    // Runs frames of zero length until every request sent has been answered and its answer handled.
    void settle() { ASSERT_TRUE(h.settle()); }
};

// What an error callback received.
struct Failure {
    int64_t code = 0;
    std::string text;
    bool called = false;
};

}  // namespace backend_test
