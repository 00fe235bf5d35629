#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/util/Crypto.h"

namespace game {

// Reward-kind identifiers.
enum RewardKind : int {
    kRewardCoin = 0,
    kRewardGem = 1,
    kRewardNoAds = 2,
    kRewardUnlimitedHeart = 6000000,
};

// Shared routines: the game's time stamps (seconds since 2000-01-01 00:00 of the local wall
// clock), count-downs, time formats, reward names and icons, the save text scrambler and nonces.
class Utils {
public:
    using Localize = std::function<std::optional<std::string>(const std::string& key)>;
    using ByteSource = std::function<void(unsigned char* out, size_t count)>;

    static double ConvertToUnixTime(const engine::DateTime& time);
    static engine::DateTime ConvertFromUnixTime(double timeStamp);
    // The time stamp of the local now, from the engine's wall clock.
    static double Now();
    static engine::DateTime LocalNow();
    static double timeCountDownNextDay();

    static int GetDays(float totalSeconds);
    static int GetHours(float totalSeconds);
    static int GetHoursInDay(float totalSeconds);
    static int GetMinutes(float totalSeconds);
    static int GetSeconds(float totalSeconds);

    // Every `what` in `text` replaced by `with`, left to right; the inserted text is not searched again.
    static void ReplaceAll(std::string& text, const std::string& what, const std::string& with);

    static std::string FormatTimeSecond(int timeSecond);
    static std::string FormatTime(int timeMinute);
    // max(total, 0) in the general number format, with the device culture's decimal separator.
    static std::string FormatTimeEndGame(float total);
    static std::string FormatTimeEndGame(float total, char decimalSeparator);

    // The sprite path of a reward kind under "SpriteItems/".
    static std::string GetSpriteItem(int id);
    // The localised name of a reward kind (the engine's localisation unless `localize` is given);
    // the fallback when the key has no text; "" for other ids.
    static std::string GetNameBoost(int id, const Localize& localize = {});

    // XOR of 16-bit text units; its own inverse with the same key.
    static std::u16string XOROperator(const std::u16string& input, const std::u16string& key);
    // The same on UTF-8 text (converted to UTF-16 units and back).
    static std::string XOROperator(const std::string& input, const std::string& key);
    static std::u16string ToUtf16(const std::string& utf8);
    static std::string ToUtf8(const std::u16string& utf16);

    static constexpr const char* kNonceAlphabet = engine::kNonceAlphabet;
    // Characters drawn from cryptographic random bytes; throws std::invalid_argument for length <= 0.
    static std::string GenerateRandomString(int length);
    static std::string GenerateRandomString(int length, const ByteSource& bytes);
    // Lower-case hexadecimal SHA-256 of the UTF-8 bytes.
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);

    static bool InRange(float number, float min, float max) { return min <= number && number <= max; }
};

}  // namespace game
