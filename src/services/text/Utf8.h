#pragma once
#include <string>

namespace game {

// UTF-8 to code points and back; a malformed byte becomes U+FFFD.
class Utf8 {
public:
    static std::u32string Decode(const std::string& text);
    static std::string Encode(const std::u32string& text);
};

}  // namespace game
