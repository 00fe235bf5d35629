/*
 * Turns one frame's model into text and translates between an object's place in the list and its
 * letter key. RenderFrame writes the parts in a fixed order into one stream, leaves out the empty
 * ones and strips markup once at the end. ObjectKey and ObjectIndex share one alphabet and undo
 * each other, so the letters printed beside an object lead back to its index.
 */
#include "app/terminal/FrameModel.h"

#include "app/terminal/RichText.h"

#include <sstream>
#include <string_view>

namespace app {

namespace {

// Object letters leave out p and q, the pause and quit keys.
constexpr std::string_view kLetters = "abcdefghijklmnorstuvwxyz";

void renderScreens(std::ostringstream& out, const FrameModel& frame) {
    for (const auto& screen : frame.screens) {
        if (screen.machine.empty())
            out << screen.state << "\n";
        else
            out << screen.machine << ": " << screen.state << "\n";
        for (const auto& text : screen.texts) out << "  " << text << "\n";
    }
}

void renderButtons(std::ostringstream& out, const FrameModel& frame) {
    if (frame.buttons.empty()) return;
    out << "buttons:";
    for (size_t i = 0; i < frame.buttons.size(); ++i) out << " [" << i + 1 << "] " << frame.buttons[i];
    out << "\n";
}

void renderLevel(std::ostringstream& out, const FrameModel& frame) {
    for (const auto& line : frame.level) out << line << "\n";
    for (size_t i = 0; i < frame.objects.size(); ++i) out << "  [" << ObjectKey(i) << "] " << frame.objects[i] << "\n";
    for (const auto& line : frame.unlettered) out << "      " << line << "\n";
}

}  // namespace

std::string ObjectKey(size_t index) {
    // The 24 single letters come first, then pairs counted in base 24 from zero. Index 24 gives
    // "aa"; index 50 leaves 26, which is 1 * 24 + 2, so "bc".
    const size_t n = kLetters.size();
    if (index < n) return std::string(1, kLetters[index]);
    index -= n;
    return std::string{kLetters[index / n % n], kLetters[index % n]};
}

bool ObjectIndex(const std::string& key, size_t& index) {
    const size_t n = kLetters.size();
    size_t digits[2] = {0, 0};
    // On any false return `index` keeps the value the caller gave it.
    if (key.empty() || key.size() > 2) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        auto at = kLetters.find(key[i]);
        if (at == std::string_view::npos) return false;
        digits[i] = at;
    }
    // Adding n skips the single-letter keys: "bc" is 24 + 1 * 24 + 2 = 50.
    index = key.size() == 1 ? digits[0] : n + digits[0] * n + digits[1];
    return true;
}

std::string RenderFrame(const FrameModel& frame) {
    std::ostringstream out;
    if (!frame.currency.empty()) out << frame.currency << "\n";
    if (!frame.bar.empty()) {
        out << "bar:";
        for (const auto& button : frame.bar) out << " " << button;
        out << "\n";
    }
    if (!frame.loading.empty()) out << frame.loading << "\n";
    renderScreens(out, frame);
    renderButtons(out, frame);
    if (!frame.tutorial.empty()) out << frame.tutorial << "\n";
    for (const auto& field : frame.fields) out << "field " << field << "\n";
    renderLevel(out, frame);
    if (!frame.link.empty()) out << "opened link " << frame.link << "\n";
    if (!frame.note.empty()) out << "> " << frame.note << "\n";
    return RichText::Plain(out.str());  // markup never shows as tags
}

}  // namespace app
