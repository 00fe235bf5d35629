/*
 * Converts the engine's clock values to and from 100 ns tick counts, formats the local UTC offset
 * and does small text work for the backend client. The functions are static and keep no state, so
 * they need no order of calls. UtcNowTicks and GetUtcOffsetString just read the clock and pass the
 * value on to ToTicks and UtcOffsetHours, which depend on their argument alone.
 */
#include "backend/Utils.h"

#include "engine/device/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace backend {

namespace {
// Ticks between 0001-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr int64_t kTicksPerMicrosecond = 10;
}  // namespace

std::string Utils::GetPackageName() {
    try {
        return engine::Device::get().info().applicationId;
    } catch (const std::exception& e) {
        engine::logWarning(std::string("Tavri: no package name: ") + e.what());
        return {};
    } catch (...) {
        engine::logWarning("Tavri: no package name: an unknown error");
        return {};
    }
}

std::chrono::seconds Utils::GetUtcOffsetNow() { return engine::Time::wall().localOffset(); }

std::string Utils::GetUtcOffsetString() { return UtcOffsetHours(GetUtcOffsetNow()); }

// Gives whole hours only: 19800 s becomes "5" and -12600 s becomes "-3".
std::string Utils::UtcOffsetHours(std::chrono::seconds offset) {
    return std::to_string(offset.count() / 3600);  // truncates towards zero
}

// Counts whole microseconds first, so any finer part of the time is lost. One second after the
// Unix epoch gives 621355968010000000.
int64_t Utils::ToTicks(engine::SystemTime time) {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
    return kUnixEpochTicks + us * kTicksPerMicrosecond;
}

engine::SystemTime Utils::FromTicks(int64_t ticks) {
    using std::chrono::microseconds;
    // Ticks beyond the clock's range (a stored or received number) are held at its ends.
    constexpr auto kLatest = std::chrono::duration_cast<microseconds>(engine::SystemTime::duration::max()).count();
    constexpr auto kEarliest = std::chrono::duration_cast<microseconds>(engine::SystemTime::duration::min()).count();
    // Each operand is divided before the subtraction, because ticks - kUnixEpochTicks would
    // overflow int64_t for the lowest inputs. Rounding can put this one microsecond off, so it
    // only picks the case; the last branch works from the undivided ticks.
    const int64_t whole = ticks / kTicksPerMicrosecond - kUnixEpochTicks / kTicksPerMicrosecond;
    auto us = whole >= kLatest ? microseconds(kLatest)
              : whole <= kEarliest ? microseconds(kEarliest)
                                   : microseconds((ticks - kUnixEpochTicks) / kTicksPerMicrosecond);
    return engine::SystemTime(std::chrono::duration_cast<engine::SystemTime::duration>(us));
}

int64_t Utils::UtcNowTicks() { return ToTicks(engine::Time::wall().utcNow()); }

std::string Utils::UrlEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Bytes are read as unsigned so that c >> 4 stays within 0 to 15. A UTF-8 "é" (bytes C3 A9)
    // becomes "%C3%A9".
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string Utils::Trim(std::string_view text) {
    const char* ws = " \t\r\n\f\v";
    auto begin = text.find_first_not_of(ws);
    // Empty or all-blank text ends here; past this point the search for the last character must
    // succeed, so end is never before begin.
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(ws);
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace backend
