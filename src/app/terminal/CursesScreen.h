#pragma once
#include <string>
#include <utility>
#include <vector>

namespace app {

// What the terminal shows, pane by pane; lines may carry the game's colour markup.
struct CursesView {
    std::string bar;                                           // the currency bar
    std::vector<std::string> screens;                          // the screens in front, front first
    std::vector<std::pair<std::string, std::string>> buttons;  // key and label of each pressable button
    std::vector<std::string> board;                            // the level board
    std::string message;                                       // the answer to the last key
    std::string help;                                          // the keys, one line
    bool boardFirst = false;  // while a level runs the board gets the room, else the screens
};

// The terminal as an ncurses screen of fixed panes, redrawn in place: the currency bar on top, the
// screens and their buttons, the level board, a message line and the key help at the bottom.
// Long panes scroll inside themselves; a resize is followed at the next drawing.
class CursesScreen {
public:
    static constexpr int kNoKey = -1;
    enum class Pane { Screens, Board };

    CursesScreen();
    ~CursesScreen();
    CursesScreen(const CursesScreen&) = delete;
    CursesScreen& operator=(const CursesScreen&) = delete;

    // The next key pressed, kNoKey when none is waiting; a resize comes as the curses resize key.
    int ReadKey();
    void Draw(const CursesView& view);
    void Scroll(Pane pane, int lines);
    static bool IsResize(int key);
    // The curses codes of the arrow and page keys and of the keys that end or erase a typed line.
    static int KeyUp();
    static int KeyDown();
    static int PageUp();
    static int PageDown();
    static bool IsEnter(int key);
    static bool IsErase(int key);
    static bool IsEscape(int key);

private:
    void drawLine(int row, const std::string& text, int attributes = 0);
    int drawPane(int row, int rows, const std::vector<std::string>& lines, int& top, const char* scrollKeys);

    bool colours_ = false;
    bool resized_ = false;
    bool utf8_ = false;  // the terminal takes UTF-8; else arrows are drawn as "->"
    int screensTop_ = 0, boardTop_ = 0;
};

}  // namespace app
