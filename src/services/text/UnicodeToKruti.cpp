/*
 * Converts in two stages: first the text is put into the order the font expects, still mostly in
 * Unicode, then the pair table replaces sequences with font codes. The reordering steps insert the
 * codes "f" and "Z" directly, which is harmless because the table has no Latin letter as a source.
 * Nuktas are split off before any sign moves, so that one consonant test serves both moves. The
 * result is not valid input for a second run, since many font codes are punctuation that the table
 * would replace again.
 */
#include "services/text/UnicodeToKruti.h"

#include <array>

#include "services/text/Utf8.h"

namespace game {

namespace {

constexpr char32_t kHalant = 0x094D;
constexpr char32_t kNukta = 0x093C;
constexpr char32_t kShortI = 0x093F;
constexpr char32_t kRa = 0x0930;

// Longer sequences come before the ones they contain.
constexpr std::array<std::pair<const char*, const char*>, 158> kPairs{{
    {"‘", "^"}, {"’", "*"}, {"“", "Þ"}, {"”", "ß"}, {"(", "¼"}, {")", "½"}, {"{", "¿"}, {"}", "À"},
    {"=", "¾"}, {"।", "A"}, {"॥", "AA"}, {"?", "\\"}, {"-", "&"}, {"॰", "Œ"}, {",", "]"}, {".", "-"},
    {"् ", "~ "},
    {"०", "å"}, {"१", "ƒ"}, {"२", "„"}, {"३", "…"}, {"४", "†"}, {"५", "‡"}, {"६", "ˆ"}, {"७", "‰"},
    {"८", "Š"}, {"९", "‹"},
    {"फ़्", "¶+"},
    {"त्त्", "Ù"}, {"त्त", "Ùk"}, {"क्त", "Dr"}, {"दृ", "–"}, {"कृ", "—"}, {"ह्न", "à"}, {"ह्य", "á"},
    {"हृ", "â"}, {"ह्म", "ã"}, {"ह्र", "ºz"}, {"ह्", "º"}, {"द्द", "í"}, {"क्ष्", "{"}, {"क्ष", "{k"},
    {"त्र्", "«"}, {"त्र", "="}, {"ज्ञ", "K"}, {"छ्य", "Nî"}, {"ट्य", "Vî"}, {"ठ्य", "Bî"}, {"ड्य", "Mî"},
    {"ढ्य", "<î"}, {"द्य", "|"}, {"द्व", "}"}, {"श्र", "J"}, {"ट्र", "Vª"}, {"ड्र", "Mª"}, {"ढ्र", "<ª"},
    {"छ्र", "Nª"}, {"क्र", "Ø"}, {"फ्र", "Ý"}, {"द्र", "æ"}, {"प्र", "ç"}, {"ग्र", "xz"}, {"रु", "#"},
    {"रू", ":"}, {"्र", "z"},
    {"ओ", "vks"}, {"औ", "vkS"}, {"ऑ", "vkW"}, {"आ", "vk"}, {"अ", "v"}, {"ई", "bZ"}, {"इ", "b"},
    {"उ", "m"}, {"ऊ", "Å"}, {"ऐ", ",s"}, {"ए", ","}, {"ऋ", "_"},
    {"क्क", "ô"}, {"क्", "D"}, {"क", "d"}, {"ख्", "["}, {"ख", "[k"}, {"ग्", "X"}, {"ग", "x"},
    {"घ्", "?"}, {"घ", "?k"}, {"ङ", "³"}, {"च्", "P"}, {"च", "p"}, {"छ", "N"}, {"ज्", "T"}, {"ज", "t"},
    {"झ्", "÷"}, {"झ", ">"}, {"ञ", "¥"}, {"ट्ट", "ê"}, {"ट्ठ", "ë"}, {"ट", "V"}, {"ठ", "B"},
    {"ड्ड", "ì"}, {"ड्ढ", "ï"}, {"ड", "M"}, {"ढ", "<"}, {"ण्", "."}, {"ण", ".k"}, {"त्", "R"},
    {"त", "r"}, {"थ्", "F"}, {"थ", "Fk"}, {"द्ध", ")"}, {"द", "n"}, {"ध्", "/"}, {"ध", "/k"},
    {"न्", "U"}, {"न", "u"}, {"प्", "I"}, {"प", "i"}, {"फ्", "¶"}, {"फ", "Q"}, {"ब्", "C"}, {"ब", "c"},
    {"भ्", "H"}, {"भ", "Hk"}, {"म्", "E"}, {"म", "e"}, {"य्", "¸"}, {"य", ";"}, {"र", "j"},
    {"ल्", "Y"}, {"ल", "y"}, {"ळ", "G"}, {"व्", "O"}, {"व", "o"}, {"श्", "'"}, {"श", "'k"},
    {"ष्", "\""}, {"ष", "\"k"}, {"स्", "L"}, {"स", "l"}, {"ह", "g"},
    {"ॉ", "kW"}, {"ो", "ks"}, {"ौ", "kS"}, {"ा", "k"}, {"ी", "h"}, {"ु", "q"}, {"ू", "w"}, {"ृ", "`"},
    {"े", "s"}, {"ै", "S"}, {"ं", "a"}, {"ँ", "¡"}, {"ः", "%"}, {"ॅ", "W"}, {"ऽ", "·"}, {"़", "+"},
    {"्", "~"},
    {"ि", "f"},
}};

bool isConsonant(char32_t c) { return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F); }

bool isSign(char32_t c) {
    return (c >= 0x093E && c <= 0x094C) || c == 0x0901 || c == 0x0902 || c == 0x0903 || c == kNukta ||
           c == 0x0945 || c == 0x0949;
}

// Start of the consonant (with its nukta) ending at index `end` (inclusive), or npos.
size_t consonantStart(const std::u32string& s, size_t end) {
    // A consonant with a nukta is two code points after DecomposeNukta, and a sign has to move
    // past both or the nukta would lose its base.
    if (s[end] == kNukta && end > 0 && isConsonant(s[end - 1])) return end - 1;
    return isConsonant(s[end]) ? end : std::u32string::npos;
}

void replaceAll(std::u32string& text, const std::u32string& from, const std::u32string& to) {
    // The search resumes behind the inserted text, so a replacement is not scanned again by the
    // same pair.
    for (size_t at = text.find(from); at != std::u32string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::span<const std::pair<const char*, const char*>> UnicodeToKruti::Pairs() { return kPairs; }

std::string UnicodeToKruti::Convert(const std::string& text) {
    // The short i moves while a reph is still in front of its consonant, so MoveShortI walks over
    // it as part of the cluster.
    auto s = MoveReph(MoveShortI(DecomposeNukta(AlternateQuotes(Utf8::Decode(text)))));
    // A pair also sees the output of earlier pairs, so the order matters beyond sequence length.
    // "-" becomes "&" before "." becomes "-"; the other way round a full stop would end up as "&".
    for (const auto& [from, to] : kPairs) replaceAll(s, Utf8::Decode(from), Utf8::Decode(to));
    return Utf8::Encode(s);
}

std::u32string UnicodeToKruti::AlternateQuotes(const std::u32string& text) {
    std::u32string out;
    bool single = false, dbl = false;
    for (char32_t c : text) {
        // Straight quotes have no direction, so each kind alternates between two codes, starting
        // afresh on every call. This has to happen before the pair table runs, because there the
        // same two characters are font codes for consonants.
        if (c == U'\'') out += (single = !single) ? U'^' : U'*';
        else if (c == U'"') out += (dbl = !dbl) ? U'ß' : U'Þ';
        else out += c;
    }
    return out;
}

std::u32string UnicodeToKruti::DecomposeNukta(const std::u32string& text) {
    static constexpr std::array<std::pair<char32_t, char32_t>, 10> kPrecomposed{{
        {0x0958, 0x0915}, {0x0959, 0x0916}, {0x095A, 0x0917}, {0x095B, 0x091C}, {0x095C, 0x0921},
        {0x095D, 0x0922}, {0x0929, 0x0928}, {0x095E, 0x092B}, {0x095F, 0x092F}, {0x0931, 0x0930},
    }};
    std::u32string out;
    for (char32_t c : text) {
        bool done = false;
        for (const auto& [composed, base] : kPrecomposed)
            if (c == composed) {
                // Split this way, ड़ (0x095C) becomes 0x0921 and 0x093C, which the table turns
                // into "M" and "+".
                out += base;
                out += kNukta;
                done = true;
            }
        if (!done) out += c;
    }
    return out;
}

// ि goes in front of the consonant or consonant cluster it follows, as "f".
std::u32string UnicodeToKruti::MoveShortI(const std::u32string& text) {
    std::u32string s = text;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != kShortI) continue;
        size_t start = i;
        if (i > 0) {
            size_t c = consonantStart(s, i - 1);
            start = c == std::u32string::npos ? i - 1 : c;
            // Each halant ties one more consonant to the front of the cluster: in स्थि the start
            // moves from थ at index 2 to स at index 0, giving "f" before स्थ. The lower bound of 2
            // keeps start - 2 from wrapping around.
            while (start >= 2 && s[start - 1] == kHalant) {
                size_t prev = consonantStart(s, start - 2);
                if (prev == std::u32string::npos) break;
                start = prev;
            }
        }
        // Erasing first leaves start valid, since it never lies behind i. The length stays the
        // same and the characters up to i shift by one, so the loop goes on with the next unread
        // character.
        s.erase(i, 1);
        s.insert(start, 1, U'f');
    }
    return s;
}

// A reph (र् before a consonant) goes behind that consonant and its signs, as "Z".
std::u32string UnicodeToKruti::MoveReph(const std::u32string& text) {
    std::u32string s = text;
    size_t i = 0;
    while (i + 2 < s.size()) {
        if (s[i] != kRa || s[i + 1] != kHalant || !isConsonant(s[i + 2])) {
            ++i;
            continue;
        }
        size_t end = i + 3;
        while (end < s.size() && isSign(s[end])) ++end;
        // The र and its halant are dropped and "Z" is added: र्का becomes क, ा, "Z", which the
        // table turns into "dkZ". Skipping the moved part afterwards keeps it from being examined
        // again.
        std::u32string moved = s.substr(i + 2, end - i - 2) + U'Z';
        s.replace(i, end - i, moved);
        i += moved.size();
    }
    return s;
}

}  // namespace game
