#pragma once
#include <span>

namespace game {

// A general Arabic letter and its isolated presentation form.
struct ArabicMapping {
    char32_t from;
    char32_t to;
};

// The Arabic letters the shaper knows, with their isolated forms and joining kinds.
// The final, initial and medial forms follow the isolated one in the presentation blocks.
class ArabicTable {
public:
    enum class Joining { None, Right, Dual };

    static std::span<const ArabicMapping> Mappings();
    // The isolated form of a letter, or 0 when it is not a shaped letter.
    static char32_t Isolated(char32_t letter);
    static Joining JoiningOf(char32_t letter);
    // A letter that takes part in joining (shaped letters and the tatweel).
    static bool Joins(char32_t letter);
    // Joins to the letter after it.
    static bool JoinsForward(char32_t letter);
    static bool IsTashkeel(char32_t c);
    // The presentation forms of one letter, for searching shaped text.
    static bool IsFormOf(char32_t shaped, char32_t letter);
};

}  // namespace game
