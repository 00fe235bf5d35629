#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace backend {

// The login answer: a MessagePack array of 10 fields in this order.
struct LoginResponse {
    std::string accessToken;
    int64_t utcTime = 0;  // server's UTC ticks
    std::string userId;
    int32_t logBatchSize = 0;
    int32_t delayTimeSendScore = 0;
    int32_t delaySendTimePlay = 0;
    bool isTest = false;
    bool isNew = false;
    bool allowTracking = false;
    int64_t createdAt = 0;  // UTC ticks

    static constexpr int kFieldCount = 10;

    std::string ToMsgPack() const;
    // A nil answer gives no record; throws on anything but a MessagePack array of the right kinds.
    static std::optional<LoginResponse> FromMsgPack(const std::string& bytes);
};

}  // namespace backend
