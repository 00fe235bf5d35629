/*
 * Paints a text view of the game with curses and reads keys without waiting. The constructor puts
 * the terminal into curses mode and the destructor takes it out again. Draw lays out, from the
 * top, the bar, the screens pane, the button lines, the board pane, the message and the key help,
 * and passes every row through drawLine, which turns markup into attributes. Scroll moves a pane's
 * first line, and drawPane later fits it to the content.
 */
#include "app/terminal/CursesScreen.h"

#include <curses.h>

#include <algorithm>
#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "app/terminal/RichText.h"

namespace app {

namespace {

constexpr int kMinRows = 8;
constexpr int kMinColumns = 30;
constexpr int kFixedRows = 3;  // the bar, the message line, the key help
constexpr int kEscape = 27;
constexpr int kDelete = 127;
constexpr const char* kGap = "  ";

// Columns of UTF-8 text, one a code point.
int width(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the three bytes of
    // an arrow make one column.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The first `columns` code points of `text`.
std::string clip(const std::string& text, int columns) {
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cut falls on the first byte of the code point that no longer fits, so no character
        // is split. With "abc" and 2 columns, seen is 2 at the "c" and "ab" is returned.
        if ((text[i] & 0xC0) != 0x80 && seen++ == columns) return text.substr(0, i);
    }
    return text;
}

// The numbers must match the order in which the constructor sets up its pairs. 0 means no colour
// of its own, and drawLine then adds none.
short pairOf(TextRun::Colour colour) {
    switch (colour) {
        case TextRun::Colour::Red: return 1;
        case TextRun::Colour::Green: return 2;
        case TextRun::Colour::Yellow: return 3;
        case TextRun::Colour::Blue: return 4;
        case TextRun::Colour::Magenta: return 5;
        case TextRun::Colour::Cyan: return 6;
        case TextRun::Colour::White: return 7;
        case TextRun::Colour::Default: break;
    }
    return 0;
}

// Button entries packed into lines of `columns`.
std::vector<std::string> packButtons(const std::vector<std::pair<std::string, std::string>>& buttons, int columns) {
    std::vector<std::string> lines;
    std::string line;
    for (const auto& [key, label] : buttons) {
        std::string item = "<b>[" + key + "]</b> " + label;
        // Markup takes no room, so widths are measured on the plain text, plus 2 for the gap. A
        // line of 20 and an item of 10 make 32, which starts a new line at 30 columns. An item too
        // wide by itself still gets a line, clipped when drawn.
        const int w = width(RichText::Plain(line)) + (line.empty() ? 0 : 2) + width(RichText::Plain(item));
        if (!line.empty() && w > columns) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : kGap) + item;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Long plain lines broken at spaces into lines of `columns`, the rest indented under the first.
std::vector<std::string> wrap(const std::vector<std::string>& lines, int columns) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        // Lines with markup stay whole, since a break could fall inside a tag; drawLine clips them
        // instead.
        if (width(line) <= columns || RichText::Plain(line) != line) {
            out.push_back(line);
            continue;
        }
        // Two more spaces than the line itself begins with: 3 leading spaces give an indent of 5.
        // A line of nothing but spaces has no first other character, so its size is taken.
        const auto indent = std::string(std::min(line.find_first_not_of(' '), line.size()) + 2, ' ');
        std::string rest = line;
        bool first = true;
        while (width(rest) > columns) {
            const auto head = clip(rest, columns);
            auto cut = head.rfind(' ');
            // A space within the indent is no use as a break, as the piece would hold no text. The
            // word is then cut at the full width.
            if (cut == std::string::npos || cut <= indent.size()) cut = head.size();
            out.push_back(rest.substr(0, cut));
            // The spaces at the break are dropped, so the next piece starts with text right after
            // the indent.
            rest = indent + rest.substr(rest.find_first_not_of(' ', cut) == std::string::npos ? rest.size()
                                                                                           : rest.find_first_not_of(' ', cut));
            if (!first && rest == indent) break;
            first = false;
        }
        if (rest != indent) out.push_back(rest);
    }
    return out;
}

}  // namespace

CursesScreen::CursesScreen() {
    // This has to come before initscr, because curses takes the character encoding from the locale
    // in force.
    std::setlocale(LC_CTYPE, "");  // UTF-8 arrows and names; numbers keep the C locale
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    initscr();
    cbreak();
    noecho();
    // With newline translation off, Enter arrives as a carriage return, which IsEnter accepts.
    nonl();
    keypad(stdscr, TRUE);
    // getch returns ERR at once when no key waits, which ReadKey hands on as kNoKey.
    nodelay(stdscr, TRUE);
    idlok(stdscr, FALSE);
    idcok(stdscr, FALSE);
    curs_set(0);
    if (has_colors()) {
        start_color();
        use_default_colors();
        const short colours[] = {COLOR_RED, COLOR_GREEN, COLOR_YELLOW, COLOR_BLUE, COLOR_MAGENTA, COLOR_CYAN, COLOR_WHITE};
        // Pair 0 belongs to curses, so the numbering starts at 1. The background -1 is the
        // terminal's own and needs use_default_colors first.
        for (short i = 0; i < 7; ++i) init_pair(static_cast<short>(i + 1), colours[i], -1);
        colours_ = true;
    }
}

CursesScreen::~CursesScreen() { endwin(); }

int CursesScreen::ReadKey() {
    const int key = getch();
    // The key is still returned, so the caller can see the resize too; the flag makes the next
    // Draw clear the whole screen.
    if (key == KEY_RESIZE) resized_ = true;
    return key == ERR ? kNoKey : key;
}

bool CursesScreen::IsResize(int key) { return key == KEY_RESIZE; }
int CursesScreen::KeyUp() { return KEY_UP; }
int CursesScreen::KeyDown() { return KEY_DOWN; }
int CursesScreen::PageUp() { return KEY_PPAGE; }
int CursesScreen::PageDown() { return KEY_NPAGE; }
bool CursesScreen::IsEnter(int key) { return key == '\n' || key == '\r' || key == KEY_ENTER; }
bool CursesScreen::IsErase(int key) { return key == KEY_BACKSPACE || key == kDelete || key == '\b'; }
bool CursesScreen::IsEscape(int key) { return key == kEscape; }

void CursesScreen::Scroll(Pane pane, int lines) {
    int& top = pane == Pane::Screens ? screensTop_ : boardTop_;
    // Only the lower bound is known here. A position past the end is pulled back by drawPane,
    // which knows how many lines there are.
    top = std::max(0, top + lines);
}

void CursesScreen::drawLine(int row, const std::string& text, int attributes) {
    move(row, 0);
    int left = COLS;
    for (const auto& run : RichText::Parse(text)) {
        if (left <= 0) break;
        int attr = attributes | (run.bold ? A_BOLD : 0);
        if (colours_ && pairOf(run.colour)) attr |= COLOR_PAIR(pairOf(run.colour));
        attron(attr);
        auto text = run.text;
        // The arrow is replaced before the clipping, because "->" takes two columns instead of
        // one.
        if (!utf8_)
            for (auto at = text.find("→"); at != std::string::npos; at = text.find("→", at)) text.replace(at, std::strlen("→"), "->");
        const auto shown = clip(text, left);
        addstr(shown.c_str());
        attroff(attr);
        left -= width(shown);
    }
    // Fills the rest of a reversed row with blanks so that the bar reaches the right edge.
    if (attributes & A_REVERSE) {
        attron(attributes);
        for (; left > 0; --left) addch(' ');
        attroff(attributes);
    }
}

// Draws `lines` from `top` into `rows` rows; the last row says how many lines are out of sight.
int CursesScreen::drawPane(int row, int rows, const std::vector<std::string>& lines, int& top, const char* scrollKeys) {
    const int count = static_cast<int>(lines.size());
    if (rows <= 0) return row;
    const bool fits = count <= rows;
    const int room = fits ? rows : rows - 1;
    top = fits ? 0 : std::clamp(top, 0, count - room);
    for (int i = 0; i < room && top + i < count; ++i) drawLine(row + i, lines[static_cast<size_t>(top + i)]);
    if (!fits) {
        const int above = top, below = count - top - room;
        drawLine(row + rows - 1, "<color=#00ffff>  -- " + std::to_string(above) + " above, " + std::to_string(below) +
                                     " below: " + scrollKeys + " scroll --</color>");
    }
    return row + rows;
}

void CursesScreen::Draw(const CursesView& view) {
    if (resized_) {
        clear();  // the next refresh repaints the whole of the new size
        resized_ = false;
    } else {
        erase();
    }
    if (LINES < kMinRows || COLS < kMinColumns) {
        drawLine(0, "The terminal is too small: make it at least 80 x 24.");
        refresh();
        return;
    }
    drawLine(0, view.bar, A_REVERSE);
    const int height = LINES - kFixedRows;
    auto buttons = packButtons(view.buttons, COLS);
    // Buttons take their rows before either pane; lines beyond the available height are not drawn.
    const int buttonRows = std::min(static_cast<int>(buttons.size()), height);
    const int rest = height - buttonRows;
    const auto screens = wrap(view.screens, COLS);
    const int wanted = static_cast<int>(screens.size()), board = static_cast<int>(view.board.size());
    int screenRows = std::min(wanted, rest);
    // With the board first, the screens get what it leaves, but may claim a third. For rest 30 and
    // 20 wanted lines, a board of 25 leaves max(10, 5) = 10 rows for the screens, while a board of
    // 8 lets them have all 20.
    if (board > 0 && view.boardFirst) screenRows = std::min(wanted, std::max(rest / 3, rest - board));
    int row = drawPane(1, screenRows, screens, screensTop_, "Up/Down");
    for (int i = 0; i < buttonRows; ++i) drawLine(row + i, buttons[static_cast<size_t>(i)]);
    row += buttonRows;
    drawPane(row, rest - screenRows, view.board, boardTop_, "PgUp/PgDn");
    drawLine(LINES - 2, view.message.empty() ? "" : "<b>" + view.message + "</b>");
    drawLine(LINES - 1, view.help, A_DIM);
    refresh();
}

}  // namespace app
