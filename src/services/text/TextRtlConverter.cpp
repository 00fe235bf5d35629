/*
 * Reverses the whole text by code point, so line order flips too and combining marks end up before
 * their base.
 */
#include "services/text/TextRtlConverter.h"

#include <algorithm>

#include "services/text/Utf8.h"

namespace game {

std::string TextRtlConverter::SwitchRTL(const std::string& text) {
    auto chars = Utf8::Decode(text);
    std::reverse(chars.begin(), chars.end());
    return Utf8::Encode(chars);
}

}  // namespace game
