#pragma once
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "backend/net/RequestInfo.h"
#include "engine/Routine.h"

namespace backend {

// What the user and storage services keep while the client has no token or no network: the
// prepared property requests in order and the one latest storage write. Memory only.
class TavriServiceState {
public:
    void PushUserRequest(RequestInfo request) {
        std::lock_guard lock(mutex_);
        userRequests_.push_back(std::move(request));
    }
    std::optional<RequestInfo> TryPopUserRequest() {
        std::lock_guard lock(mutex_);
        if (userRequests_.empty()) return std::nullopt;
        RequestInfo r = std::move(userRequests_.front());
        userRequests_.pop_front();
        return r;
    }
    size_t UserRequestCount() const {
        std::lock_guard lock(mutex_);
        return userRequests_.size();
    }

    std::string pendingStorage = "{}";  // the latest storage write not yet sent
    engine::RoutineHandle userSender;     // the running delayed property sender
    engine::RoutineHandle storageSender;  // the running delayed storage sender

private:
    mutable std::mutex mutex_;
    std::deque<RequestInfo> userRequests_;
};

}  // namespace backend
