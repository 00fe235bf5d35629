/*
 * Text is decoded, cut at line feeds, and each line goes through the same steps: digits are
 * converted if asked, marks are lifted out, letters take their joined forms, marks go back if
 * wanted, and the result is reversed. The steps lean on one rule: Shape returns as many characters
 * as it was given, so the saved mark positions still fit. Marks have to be out while shaping,
 * because joining looks at direct neighbours. The reversal comes last, since shaping reads the
 * letters in logical order.
 */
#include "services/text/ArabicFixer.h"

#include <algorithm>

#include "services/text/ArabicTable.h"
#include "services/text/Utf8.h"

namespace game {

namespace {

constexpr char32_t kLam = 0x0644;
// Stands in for an alef absorbed into a lam-alef ligature until the diacritics are back.
constexpr char32_t kAbsorbed = 0xFFFF;

// The lam-alef ligature (isolated form) for an alef, or 0.
char32_t lamAlef(char32_t alef) {
    switch (alef) {
        case 0x0622: return 0xFEF5;
        case 0x0623: return 0xFEF7;
        case 0x0625: return 0xFEF9;
        case 0x0627: return 0xFEFB;
        default: return 0;
    }
}

// Arabic-Indic digits count here too, so a number that FixLine has converted still keeps its
// reading order in Reverse.
bool isLatinOrDigit(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           (c >= 0x0660 && c <= 0x0669) || (c >= 0x00C0 && c <= 0x024F);
}

bool isStrongRtl(char32_t c) {
    if (c >= 0x0660 && c <= 0x0669) return false;
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFEFC);
}

char32_t mirrored(char32_t c) {
    switch (c) {
        case U'(': return U')';
        case U')': return U'(';
        case U'<': return U'>';
        case U'>': return U'<';
        case U'[': return U']';
        case U']': return U'[';
        default: return c;
    }
}

// Form offset from the isolated form: 0 isolated, 1 final, 2 initial, 3 medial.
char32_t formOffset(char32_t letter, bool joinedBefore, bool joinedAfter) {
    // A letter that is not dual-joining cannot reach forward, whatever follows it. Between two
    // joining letters beh (0xFE8F) gets offset 3, so 0xFE92, while dal (0xFEA9) gets offset 1, so
    // 0xFEAA.
    if (ArabicTable::JoiningOf(letter) != ArabicTable::Joining::Dual) joinedAfter = false;
    if (joinedBefore && joinedAfter) return 3;
    if (joinedAfter) return 2;
    if (joinedBefore) return 1;
    return 0;
}

}  // namespace

std::string ArabicFixer::Fix(const std::string& text) { return Fix(text, false, true); }

std::string ArabicFixer::Fix(const std::string& text, bool showTashkeel) { return Fix(text, showTashkeel, true); }

std::string ArabicFixer::Fix(const std::string& text, bool showTashkeel, bool useHinduNumbers) {
    auto chars = Utf8::Decode(text);
    std::u32string out, line;
    auto flush = [&] {
        // The carriage return of a CRLF ending would otherwise move to the front of the reversed
        // line.
        if (!line.empty() && line.back() == U'\r') line.pop_back();
        out += FixLine(line, showTashkeel, useHinduNumbers);
        line.clear();
    };
    for (char32_t c : chars) {
        if (c == U'\n') {
            flush();
            out += U'\n';
        } else {
            line += c;
        }
    }
    // The last line has no line feed to trigger it; an empty rest adds nothing.
    flush();
    return Utf8::Encode(out);
}

std::u32string ArabicFixer::FixLine(const std::u32string& input, bool showTashkeel, bool useHinduNumbers) {
    std::u32string line = input;
    if (useHinduNumbers)
        for (auto& c : line)
            if (c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
    auto marks = RemoveTashkeel(line);
    std::u32string shaped = Shape(line);
    // Marks go back in rising order of their original index, so each insertion restores the places
    // the next one counts on. In lam, fatha, alef the mark has position 1 and lands between the
    // ligature and kAbsorbed, which is erased afterwards.
    if (showTashkeel)
        for (const auto& m : marks)
            shaped.insert(shaped.begin() + std::min<size_t>(static_cast<size_t>(m.position), shaped.size()), m.tashkeel);
    std::erase(shaped, kAbsorbed);
    return Reverse(shaped);
}

std::vector<TashkeelLocation> ArabicFixer::RemoveTashkeel(std::u32string& line) {
    std::vector<TashkeelLocation> marks;
    std::u32string letters;
    for (size_t i = 0; i < line.size(); ++i) {
        if (ArabicTable::IsTashkeel(line[i])) marks.push_back({line[i], static_cast<int>(i)});
        else letters += line[i];
    }
    line = std::move(letters);
    return marks;
}

std::u32string ArabicFixer::Shape(const std::u32string& letters) {
    std::u32string out = letters;
    for (size_t i = 0; i < letters.size(); ++i) {
        char32_t c = letters[i];
        char32_t iso = ArabicTable::Isolated(c);
        if (!iso) continue;
        // Neighbours are read from letters, not from out, because the table does not know the
        // presentation forms already written there.
        bool before = i > 0 && ArabicTable::JoinsForward(letters[i - 1]);
        bool after = i + 1 < letters.size() && ArabicTable::Joins(letters[i + 1]);
        if (c == kLam && i + 1 < letters.size() && lamAlef(letters[i + 1])) {
            // The final form directly follows the isolated one: after beh, lam with a plain alef
            // becomes 0xFEFB + 1 = 0xFEFC.
            out[i] = lamAlef(letters[i + 1]) + (before ? 1 : 0);
            // The filler keeps the length unchanged, and the increment steps over the alef so that
            // it is not shaped again on its own.
            out[++i] = kAbsorbed;
            continue;
        }
        out[i] = iso + formOffset(c, before, after);
    }
    return out;
}

// Reverses a shaped line; a mark stays after its base, a left-to-right run keeps its order.
std::u32string ArabicFixer::Reverse(const std::u32string& line) {
    std::vector<std::u32string> pieces;
    size_t i = 0;
    while (i < line.size()) {
        if (isLatinOrDigit(line[i])) {
            // A run of Latin letters and digits, with the neutrals between them.
            size_t end = i, j = i;
            while (j < line.size() && !isStrongRtl(line[j])) {
                if (isLatinOrDigit(line[j])) end = j;
                ++j;
            }
            // The run ends at its last letter or digit, so neutrals behind it are left for later
            // passes: "12:30 " gives the piece "12:30" and then the space as a piece of its own.
            pieces.push_back(line.substr(i, end + 1 - i));
            i = end + 1;
            continue;
        }
        std::u32string cluster(1, mirrored(line[i]));
        while (++i < line.size() && ArabicTable::IsTashkeel(line[i])) cluster += line[i];
        pieces.push_back(std::move(cluster));
    }
    std::u32string out;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) out += *it;
    return out;
}

}  // namespace game
