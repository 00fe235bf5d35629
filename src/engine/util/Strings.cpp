/*
 * Edits and encodes strings byte by byte, without regard to multi-byte characters.
 */
#include "engine/util/Strings.h"

namespace engine {

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty `what` matches at every position, so the loop would never end.
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string percentEncode(const std::string& text, const std::string& keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that bytes from 0x80 up shift to a digit index of 0..15: 0xC3 becomes "%C3".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                                c == '.' || c == '_' || c == '~';
        // A zero byte is encoded even if `keep` contains one.
        if (unreserved || (c != 0 && keep.find(static_cast<char>(c)) != std::string::npos)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace engine
