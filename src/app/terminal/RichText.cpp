/*
 * Reads the game's markup into runs of one colour and weight, and writes such markup for a chosen
 * colour. Parse walks the text, with readTag deciding whether a '<' opens a tag or is plain text,
 * and Nearest reducing a tag's colour to one the terminal has. Plain joins the runs of Parse, so
 * both agree on what counts as markup. Coloured goes the other way, and its values read back
 * through Nearest as the same colour.
 */
#include "app/terminal/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace app {

namespace {

using Colour = TextRun::Colour;

constexpr size_t kLongestTag = 40;
constexpr int kHexDigits = 6;
constexpr int kLit = 128;  // a channel at or above this counts as lit

// Markup the game's texts use; any other <...> is text.
constexpr std::array<std::string_view, 8> kTags = {"color", "b", "i", "u", "size", "s", "sup", "sub"};

struct Tag {
    bool closing = false;
    std::string name, value;
};

// Reads the tag whose '<' is at `at`. `end` is set only on success, to the place after the '>',
// but `tag` may be changed even when the result is false. The length limit keeps a stray '<' from
// pairing with a '>' far along the text.
bool readTag(const std::string& text, size_t at, Tag& tag, size_t& end) {
    const size_t close = text.find('>', at);
    if (close == std::string::npos || close - at > kLongestTag) return false;
    std::string inner = text.substr(at + 1, close - at - 1);
    tag = Tag{};
    if (!inner.empty() && inner[0] == '/') {
        tag.closing = true;
        inner.erase(0, 1);
    }
    const auto eq = inner.find('=');
    tag.name = inner.substr(0, eq);
    if (eq != std::string::npos) tag.value = inner.substr(eq + 1);
    std::transform(tag.name.begin(), tag.name.end(), tag.name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(kTags.begin(), kTags.end(), tag.name) == kTags.end()) return false;
    if (tag.closing && !tag.value.empty()) return false;
    end = close + 1;
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

Colour RichText::Nearest(const std::string& value) {
    std::string v = value;
    v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::array<std::pair<std::string_view, Colour>, 8> names = {{{"red", Colour::Red},
                                                                             {"green", Colour::Green},
                                                                             {"yellow", Colour::Yellow},
                                                                             {"blue", Colour::Blue},
                                                                             {"magenta", Colour::Magenta},
                                                                             {"cyan", Colour::Cyan},
                                                                             {"white", Colour::White},
                                                                             {"orange", Colour::Yellow}}};
    for (const auto& [name, colour] : names)
        if (v == name) return colour;
    // Six digits are needed, so "#0F0" gives Default; what follows them, such as an alpha pair, is
    // ignored.
    if (v.size() < 1 + kHexDigits || v[0] != '#') return Colour::Default;
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const int hi = hexValue(v[1 + 2 * i]), lo = hexValue(v[2 + 2 * i]);
        if (hi < 0 || lo < 0) return Colour::Default;
        rgb[i] = hi * 16 + lo;
    }
    const bool r = rgb[0] >= kLit, g = rgb[1] >= kLit, b = rgb[2] >= kLit;
    // A dim colour keeps its strongest channel.
    if (!r && !g && !b) {
        const int top = std::max({rgb[0], rgb[1], rgb[2]});
        if (top == 0) return Colour::Default;
        // On a tie green goes before red and red before blue. For #500020 the top is 80, in red,
        // so the result is Red.
        return top == rgb[1] ? Colour::Green : top == rgb[0] ? Colour::Red : Colour::Blue;
    }
    static constexpr Colour byBits[8] = {Colour::Default, Colour::Blue,   Colour::Green,  Colour::Cyan,
                                         Colour::Red,     Colour::Magenta, Colour::Yellow, Colour::White};
    // Red, green and blue are bits 4, 2 and 1. #42BF00 has channels 66, 191 and 0, so only green
    // is lit: index 2, Green.
    return byBits[(r ? 4 : 0) | (g ? 2 : 0) | (b ? 1 : 0)];
}

std::vector<TextRun> RichText::Parse(const std::string& text) {
    std::vector<TextRun> runs;
    std::vector<Colour> colours;
    int bold = 0;
    TextRun current;
    // Ends the run in progress while `current` still has the style its text was read with, so it
    // must be called before the tag changes that style. Empty runs are dropped, so "<b></b>"
    // yields nothing.
    auto flush = [&] {
        if (!current.text.empty()) runs.push_back(current);
        current.text.clear();
        current.colour = colours.empty() ? Colour::Default : colours.back();
        current.bold = bold > 0;
    };
    for (size_t i = 0; i < text.size();) {
        Tag tag;
        size_t end = 0;
        if (text[i] != '<' || !readTag(text, i, tag, end)) {
            // Only the '<' is taken as text, so in "<<b>" the second one can still open a tag.
            current.text += text[i++];
            continue;
        }
        i = end;
        // Known tags with no terminal form vanish without splitting the run: "a<i>b</i>" is one
        // run, "ab".
        if (tag.name != "color" && tag.name != "b") continue;
        flush();
        if (tag.name == "color") {
            if (tag.closing) {
                if (!colours.empty()) colours.pop_back();
            } else {
                // An unknown colour is pushed as Default, so its closing tag removes it and not
                // the colour around it.
                colours.push_back(Nearest(tag.value));
            }
        } else {
            bold = std::max(0, bold + (tag.closing ? -1 : 1));
        }
        current.colour = colours.empty() ? Colour::Default : colours.back();
        current.bold = bold > 0;
    }
    flush();
    return runs;
}

std::string RichText::Plain(const std::string& text) {
    std::string out;
    for (const auto& run : Parse(text)) out += run.text;
    return out;
}

std::string RichText::Coloured(const std::string& text, Colour colour) {
    // Indexed by the value of TextRun::Colour, so it must keep that order.
    static constexpr const char* hex[] = {"",        "#ff0000", "#00ff00", "#ffff00",
                                          "#0000ff", "#ff00ff", "#00ffff", "#ffffff"};
    if (colour == Colour::Default) return text;
    return std::string("<color=") + hex[static_cast<int>(colour)] + ">" + text + "</color>";
}

}  // namespace app
