#pragma once
#include <string>
#include <vector>

namespace game {

// A diacritic taken out of a line before shaping, by its index in the line.
struct TashkeelLocation {
    char32_t tashkeel;
    int position;
};

// Turns logical-order Arabic into visual order for a left-to-right renderer: letters to their
// joined presentation forms, lam-alef ligatures, the line reversed with Latin and digit runs kept
// in reading order and paired brackets swapped. Lines are shaped one by one.
class ArabicFixer {
public:
    static std::string Fix(const std::string& text);
    static std::string Fix(const std::string& text, bool showTashkeel);
    static std::string Fix(const std::string& text, bool showTashkeel, bool useHinduNumbers);

    static std::u32string FixLine(const std::u32string& line, bool showTashkeel, bool useHinduNumbers);

private:
    static std::vector<TashkeelLocation> RemoveTashkeel(std::u32string& line);
    static std::u32string Shape(const std::u32string& letters);
    static std::u32string Reverse(const std::u32string& line);
};

}  // namespace game
