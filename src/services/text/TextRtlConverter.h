#pragma once
#include <string>

namespace game {

// Right-to-left helpers for a left-to-right text renderer.
class TextRtlConverter {
public:
    // The text reversed character by character (code points, not bytes).
    static std::string SwitchRTL(const std::string& text);
};

}  // namespace game
