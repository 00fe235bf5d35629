#pragma once
#include <string>

#include "engine/Task.h"

namespace game {

struct OperationResult {
    bool IsSuccess = false;
    std::string Message;
    std::string Result;
};

// The app-set identifier: the platform's provider with tries and a time-out each, then the
// device's unique identifier.
class ApplicationIdentity {
public:
    static constexpr const char* Version = "3.1.0";

    struct Options {
        double Timeout;
        double RetryInterval;
        int RetryAttempts;
    };
    static constexpr Options kDefaultOptions{0.5, 0.1, 3};

    static engine::Task<OperationResult> RetrieveAsync(Options options = kDefaultOptions);
    // One request to the platform's provider, bounded by the time-out.
    static engine::Task<OperationResult> RequestPlatform(double timeout);
    static bool IsValidIdentity(const std::string& id);
};

}  // namespace game
