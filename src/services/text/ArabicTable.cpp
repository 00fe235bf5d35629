/*
 * Shaping questions are answered from two constant tables: one pairs a letter with its isolated
 * form, the other names letters that join to the one before but not to the one after. The joining
 * kind is derived: a mapped letter counts as dual unless it is the hamza or stands in the second
 * table. A new mapping for a letter that does not join forward therefore needs an entry in both.
 */
#include "services/text/ArabicTable.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

constexpr char32_t kTatweel = 0x0640;

constexpr std::array<ArabicMapping, 42> kMappings{{
    {0x0621, 0xFE80}, {0x0622, 0xFE81}, {0x0623, 0xFE83}, {0x0624, 0xFE85}, {0x0625, 0xFE87},
    {0x0626, 0xFE89}, {0x0627, 0xFE8D}, {0x0628, 0xFE8F}, {0x0629, 0xFE93}, {0x062A, 0xFE95},
    {0x062B, 0xFE99}, {0x062C, 0xFE9D}, {0x062D, 0xFEA1}, {0x062E, 0xFEA5}, {0x062F, 0xFEA9},
    {0x0630, 0xFEAB}, {0x0631, 0xFEAD}, {0x0632, 0xFEAF}, {0x0633, 0xFEB1}, {0x0634, 0xFEB5},
    {0x0635, 0xFEB9}, {0x0636, 0xFEBD}, {0x0637, 0xFEC1}, {0x0638, 0xFEC5}, {0x0639, 0xFEC9},
    {0x063A, 0xFECD}, {0x0641, 0xFED1}, {0x0642, 0xFED5}, {0x0643, 0xFED9}, {0x0644, 0xFEDD},
    {0x0645, 0xFEE1}, {0x0646, 0xFEE5}, {0x0647, 0xFEE9}, {0x0648, 0xFEED}, {0x0649, 0xFEEF},
    {0x064A, 0xFEF1},
    // Persian letters, from Presentation Forms-A.
    {0x067E, 0xFB56}, {0x0686, 0xFB7A}, {0x0698, 0xFB8A}, {0x06A9, 0xFB8E}, {0x06AF, 0xFB92},
    {0x06CC, 0xFBFC},
}};

constexpr std::array<char32_t, 14> kRightJoining{0x0622, 0x0623, 0x0624, 0x0625, 0x0627, 0x0629, 0x062F,
                                                 0x0630, 0x0631, 0x0632, 0x0648, 0x0649, 0x0698, 0x0671};

const ArabicMapping* find(char32_t letter) {
    auto it = std::find_if(kMappings.begin(), kMappings.end(), [&](const ArabicMapping& m) { return m.from == letter; });
    return it == kMappings.end() ? nullptr : &*it;
}

}  // namespace

std::span<const ArabicMapping> ArabicTable::Mappings() { return kMappings; }

char32_t ArabicTable::Isolated(char32_t letter) {
    const auto* m = find(letter);
    return m ? m->to : 0;
}

ArabicTable::Joining ArabicTable::JoiningOf(char32_t letter) {
    // Tested before find because the tatweel has no mapping. Isolated gives 0 for it, so Shape
    // leaves it as it is, while the letters on both sides still connect to it.
    if (letter == kTatweel) return Joining::Dual;
    if (!find(letter) || letter == 0x0621) return Joining::None;
    if (std::find(kRightJoining.begin(), kRightJoining.end(), letter) != kRightJoining.end()) return Joining::Right;
    return Joining::Dual;
}

bool ArabicTable::Joins(char32_t letter) { return JoiningOf(letter) != Joining::None; }

bool ArabicTable::JoinsForward(char32_t letter) { return JoiningOf(letter) == Joining::Dual; }

bool ArabicTable::IsTashkeel(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

bool ArabicTable::IsFormOf(char32_t shaped, char32_t letter) {
    if (shaped == letter) return true;
    char32_t iso = Isolated(letter);
    if (!iso) return false;
    // The count keeps the range from running into the next letter: alef owns 0xFE8D and 0xFE8E,
    // and 0xFE8F is already beh. Lam-alef ligatures lie outside the ranges of both their letters,
    // so they match neither.
    char32_t count = JoiningOf(letter) == Joining::Dual ? 4 : JoiningOf(letter) == Joining::Right ? 2 : 1;
    return shaped >= iso && shaped < iso + count;
}

}  // namespace game
