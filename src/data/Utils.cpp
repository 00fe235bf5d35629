/*
 * Turns wall-clock times into seconds since the start of 2000 and back, splits and prints
 * durations, maps reward ids to icons and names, and scrambles text by XOR. Stamps are doubles
 * with fractions, and the current time is read from the engine's local wall clock, so stamps
 * compare directly only with others made from local time. Name and separator lookups ask the
 * running engine and fall back to built-in values without one. The byte-string scrambler goes
 * through the two UTF converters here, which have to agree on surrogates for text to return
 * unchanged. Random strings, hashes and text replacement are handed to engine helpers.
 */
#include "data/Utils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <fmt/format.h>

#include "data/tables/BoostType.h"
#include "engine/util/Crypto.h"
#include "engine/device/Device.h"
#include "engine/Engine.h"
#include "engine/storage/Localization.h"
#include "engine/util/Strings.h"

namespace game {

namespace {

// 2000-01-01 00:00:00 UTC, the stamps' origin (what a default DateTime's toTime gives).
constexpr std::chrono::seconds kEpoch2000SinceUnix{946684800};

engine::SystemTime epoch2000() { return engine::SystemTime(kEpoch2000SinceUnix); }

// Cuts toward zero, so 1.9 gives 1 and -1.9 gives -1; flooring would give -2 for the latter.
int truncated(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

// A time of 2000-01-02 00:00:00 gives 86400; times before 2000 give negative stamps.
double Utils::ConvertToUnixTime(const engine::DateTime& time) {
    return std::chrono::duration<double>(time.toTime() - epoch2000()).count();
}

engine::DateTime Utils::ConvertFromUnixTime(double timeStamp) {
    // A stored stamp beyond what the clock holds (about 1678 to 2262) is held well inside it.
    constexpr double kMostSeconds = 8e9;
    // Clamping has to come before the cast: a double too large for the clock's integer tick count
    // has no defined conversion. NaN passes through std::clamp unchanged, so it is turned into 0
    // first, which reads as the start of 2000.
    const double held = std::isnan(timeStamp) ? 0.0 : std::clamp(timeStamp, -kMostSeconds, kMostSeconds);
    auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(held));
    return engine::DateTime::fromTime(epoch2000() + offset);
}

double Utils::Now() {
    return std::chrono::duration<double>(engine::Time::wall().localNow() - epoch2000()).count();
}

engine::DateTime Utils::LocalNow() { return engine::Time::wall().localDateTime(); }

// Counts to 23:59:59.000 of the current day, not to midnight: 22:00:00 gives 7199. The clock is
// read once and copied, so both ends carry the same date even when the call falls on a day change.
double Utils::timeCountDownNextDay() {
    engine::DateTime now = LocalNow();
    engine::DateTime end = now;
    end.hour = 23;
    end.minute = 59;
    end.second = 59;
    end.millisecond = 0;
    return ConvertToUnixTime(end) - ConvertToUnixTime(now);
}

// Whole days and whole hours are totals, while the hour-in-day, minute and second getters give the
// remainder within the next larger unit. For 90061 seconds the five results are 1 day, 25 hours,
// hour 1 of the day, 1 minute and 1 second.
int Utils::GetDays(float totalSeconds) { return truncated(totalSeconds / 86400.0); }
int Utils::GetHours(float totalSeconds) { return truncated(totalSeconds / 3600.0); }
int Utils::GetHoursInDay(float totalSeconds) { return truncated(totalSeconds / 3600.0) % 24; }
int Utils::GetMinutes(float totalSeconds) { return truncated(totalSeconds / 60.0) % 60; }
int Utils::GetSeconds(float totalSeconds) { return truncated(std::fmod(totalSeconds, 60.0)); }

namespace {

// "{0:00}": at least two digits, the sign before them.
std::string pad2(int v) { return v < 0 ? fmt::format("-{:02}", -static_cast<long long>(v)) : fmt::format("{:02}", v); }

}  // namespace

// The hour field appears only from one hour on and isn't padded: 3725 gives "1:02:05", while 125
// gives "02:05".
std::string Utils::FormatTimeSecond(int t) {
    if (t >= 3600 || t <= -3600) {
        int hours = t / 3600;
        // Total minutes less those already counted as hours: for 3725 this is 62 - 60 = 2.
        int minutes = t / 60 - hours * 60;
        return fmt::format("{}:{}:{}", hours, pad2(minutes), pad2(t % 60));
    }
    return pad2(t / 60) + ":" + pad2(t % 60);
}

// Takes minutes, so the seconds are a fixed "00": 125 gives "2:05:00" and 45 gives "45:00".
std::string Utils::FormatTime(int m) {
    if (m >= 60 || m <= -60) return fmt::format("{}:{}:00", m / 60, pad2(m % 60));
    return pad2(m % 60) + ":00";
}

std::string Utils::FormatTimeEndGame(float total) {
    char separator = '.';
    // Callable without a running engine; the separator then stays a dot.
    if (auto* e = engine::Engine::tryCurrent()) separator = e->service<engine::Device>().info().decimalSeparator;
    return FormatTimeEndGame(total, separator);
}

std::string Utils::FormatTimeEndGame(float total, char decimalSeparator) {
    float v = std::max(total, 0.0f);
    std::string text = fmt::format("{}", v);  // shortest text that reads back as the same float
    // Whole numbers are shown without a fraction whether or not the formatter adds ".0". This must
    // run before the separator is swapped, since it looks for a dot: 12.5 with a comma separator
    // ends as "12,5".
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

std::string Utils::GetSpriteItem(int id) {
    switch (id) {
        case kRewardCoin: return "SpriteItems/coin";
        case kRewardGem: return "SpriteItems/gem";
        case kRewardNoAds: return "SpriteItems/ads";
        // Any other id lands here unchecked, the unlimited heart reward included, which gives
        // "SpriteItems/boost_6000000".
        default: return "SpriteItems/boost_" + std::to_string(id);
    }
}

std::string Utils::GetNameBoost(int id, const Localize& localize) {
    struct Entry { int id; const char* key; const char* fallback; };
    static constexpr Entry names[] = {
        {kRewardCoin, "coin", "Coin"},
        {kRewardGem, "gem", "Gem"},
        {kRewardNoAds, "no_ads", "No ADS Full"},
        {static_cast<int>(BoostType::MoveSpeed), "b1", "Super Speed"},
        {static_cast<int>(BoostType::WorkSpeed), "b2", "Time Machine"},
        {static_cast<int>(BoostType::GoldEarn), "b3", "Coin x2"},
        {static_cast<int>(BoostType::Magic), "b4", "Magic Hat"},
        {static_cast<int>(BoostType::Candy), "b5", "Yummy Candy"},
        {kRewardUnlimitedHeart, "b6", "Unlimited Heart Time"},
    };
    for (const auto& e : names) {
        if (e.id != id) continue;
        // A given `localize` has the last word: when it returns nothing or an empty text, the
        // built-in name is used and the engine's localisation isn't asked.
        if (localize) {
            auto text = localize(e.key);
            if (text && !text->empty()) return *text;
            return e.fallback;
        }
        if (auto* engine = engine::Engine::tryCurrent()) {
            auto text = engine->service<engine::Localization>().text(e.key, e.fallback);
            if (!text.empty()) return text;
        }
        return e.fallback;
    }
    return "";
}

std::u16string Utils::XOROperator(const std::u16string& input, const std::u16string& key) {
    // Besides leaving the text as it is, this return keeps the modulo below from dividing by zero.
    if (key.empty()) return input;
    std::u16string out(input.size(), u'\0');
    // The key repeats over the text. With one unit 0x41 and key unit 0x42 the result is 0x03, and
    // 0x03 with 0x42 gives 0x41 again.
    for (size_t i = 0; i < input.size(); ++i) out[i] = static_cast<char16_t>(input[i] ^ key[i % key.size()]);
    return out;
}

std::string Utils::XOROperator(const std::string& input, const std::string& key) {
    // The key advances per UTF-16 unit, not per byte. Malformed input bytes don't come back from a
    // round trip, as they are replaced before the XOR.
    return ToUtf8(XOROperator(ToUtf16(input), ToUtf16(key)));
}

// UTF-8 to UTF-16. Three-byte forms of lone surrogates are read back as those units so that
// scrambled text (which may hold them) survives a round trip; malformed bytes become U+FFFD.
std::u16string Utils::ToUtf16(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    // The bounds test comes first, so a sequence cut off at the end of the text is treated as
    // malformed instead of being read past the end.
    auto cont = [&](size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // These defaults stand when no branch below matches: one replacement character is written
        // and one byte skipped, so decoding resumes at the very next byte.
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0 && cont(i + 1)) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((c & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((c & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            len = 4;
            // Four-byte forms can encode values up to 0x1FFFFF, but a surrogate pair reaches no
            // further than 0x10FFFF.
            if (cp > 0x10FFFF) cp = 0xFFFD;
        }
        i += len;
        if (cp >= 0x10000) {
            // Values past 16 bits are split into ten high and ten low bits: U+1F600 leaves 0xF600,
            // which becomes 0xD83D and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utils::ToUtf8(const std::u16string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        // Only a high unit directly followed by a low one is joined. A lone surrogate keeps its
        // value and takes the three-byte branch below, the form ToUtf16 reads back.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string Utils::GenerateRandomString(int length) { return engine::randomString(length, kNonceAlphabet); }

std::string Utils::GenerateRandomString(int length, const ByteSource& bytes) {
    return engine::randomString(length, kNonceAlphabet, bytes);
}

std::string Utils::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) { return engine::sha256Hex(rawNonce); }

void Utils::ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    engine::replaceAll(text, what, with);
}

}  // namespace game
