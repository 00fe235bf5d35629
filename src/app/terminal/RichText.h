#pragma once
#include <string>
#include <vector>

namespace app {

// The game's rich-text markup ("<color=#42BF00>+5</color>", "<b>", "<size=30>") read as runs of
// plain text with a terminal colour.
struct TextRun {
    enum class Colour { Default, Red, Green, Yellow, Blue, Magenta, Cyan, White };
    std::string text;
    Colour colour = Colour::Default;
    bool bold = false;
};

class RichText {
public:
    // The runs of `text`; tags that are not markup stay as text.
    static std::vector<TextRun> Parse(const std::string& text);
    // The text without its markup.
    static std::string Plain(const std::string& text);
    // The nearest of the terminal's eight colours to "#RRGGBB" or "#RRGGBBAA" (or a colour name).
    static TextRun::Colour Nearest(const std::string& value);
    // `text` marked to show in `colour`, as the game's own texts are.
    static std::string Coloured(const std::string& text, TextRun::Colour colour);
};

}  // namespace app
