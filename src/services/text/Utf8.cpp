/*
 * Converts between UTF-8 bytes and code points, so that the text converters can index whole
 * characters. Decoding does not fail on bad input: it puts in a replacement character and carries
 * on.
 */
#include "services/text/Utf8.h"

namespace game {

namespace {

// Continuation bytes and leads from 0xF8 up give 0, which Decode treats as malformed.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

std::u32string Utf8::Decode(const std::string& text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int len = sequenceLength(lead);
        if (len == 0 || i + static_cast<size_t>(len) > text.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead: 0x1F, 0x0F and 0x07 for two, three and
        // four bytes. For C3 A9 this leaves 3, and 3 << 6 | 0x29 is 0xE9.
        char32_t cp = len == 1 ? lead : lead & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        out += ok ? cp : U'\uFFFD';
        // After a bad sequence just the lead is skipped, so C3 41 yields U+FFFD and then a regular
        // "A".
        i += ok ? static_cast<size_t>(len) : 1;
    }
    return out;
}

std::string Utf8::Encode(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace game
