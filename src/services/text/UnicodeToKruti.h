#pragma once
#include <span>
#include <string>
#include <utility>

namespace game {

// Devanagari Unicode text to the character codes of the legacy Kruti Dev font.
class UnicodeToKruti {
public:
    static std::string Convert(const std::string& text);
    // The replacement pairs (Unicode sequence, font codes), applied in order.
    static std::span<const std::pair<const char*, const char*>> Pairs();

private:
    static std::u32string AlternateQuotes(const std::u32string& text);
    static std::u32string DecomposeNukta(const std::u32string& text);
    static std::u32string MoveShortI(const std::u32string& text);
    static std::u32string MoveReph(const std::u32string& text);
};

}  // namespace game
