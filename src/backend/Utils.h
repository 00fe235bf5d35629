#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Clock.h"

namespace backend {

// Small helpers of the backend client.
class Utils {
public:
    // The app identifier; empty when the platform gives none.
    static std::string GetPackageName();
    // The local time zone's offset at the current UTC instant.
    static std::chrono::seconds GetUtcOffsetNow();
    // Hours of the local offset as decimal text ("7", "-5", "0"); minutes are dropped.
    static std::string GetUtcOffsetString();
    static std::string UtcOffsetHours(std::chrono::seconds offset);
    static std::string GetBytesFromString(std::string_view text) { return std::string(text); }
    // UTC ticks: 100 ns units since 0001-01-01 00:00.
    static int64_t ToTicks(engine::SystemTime time);
    static engine::SystemTime FromTicks(int64_t ticks);
    static int64_t UtcNowTicks();
    // Percent-encodes everything but the unreserved characters of RFC 3986.
    static std::string UrlEncode(std::string_view value);
    static std::string Trim(std::string_view text);
};

}  // namespace backend
