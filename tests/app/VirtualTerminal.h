/*
 * Replays the bytes a program wrote to its terminal onto a grid of character cells, so that a test
 * can read the resulting screen as text. feed hands each byte to take, which dispatches on mode_;
 * a sequence or UTF-8 character may be split between two feed calls, since the parse state lives
 * in members. Printable characters reach the grid through put, while escape and csi move the
 * cursor or edit cells. line and text read the grid back. Rows and columns are zero-based here,
 * but the sequences count from one.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

// Enough of an xterm to read what a curses program drew: cursor moves, erasing, repeats; colours
// and modes are read and dropped. Cells hold one UTF-8 character each.
class VirtualTerminal {
public:
    VirtualTerminal(int rows, int cols) { resize(rows, cols); }

    // The old contents are dropped rather than reflowed, so the program has to redraw after a
    // resize. The scroll region becomes the whole screen again.
    void resize(int rows, int cols) {
        rows_ = rows;
        cols_ = cols;
        cells_.assign(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(cols), " "));
        row_ = col_ = 0;
        top_ = 0;
        bottom_ = rows - 1;
    }

    void feed(const std::string& bytes) {
        for (char c : bytes) take(c);
    }

    // Trailing spaces are cut, so a blank row reads as an empty string and drawn spaces at the end
    // cannot be told from untouched cells. The row is not range-checked: pass 0 to rows() - 1.
    std::string line(int row) const {
        std::string out;
        for (const auto& cell : cells_[static_cast<size_t>(row)]) out += cell;
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }
    std::string text() const {
        std::string out;
        for (int r = 0; r < rows_; ++r) out += line(r) + "\n";
        return out;
    }
    int rows() const { return rows_; }

private:
    enum class Mode { Text, Escape, Csi, Osc, Charset };

    void take(char c) {
        switch (mode_) {
            case Mode::Text: return text(c);
            case Mode::Escape: return escape(c);
            case Mode::Csi: return csi(c);
            case Mode::Osc:
                // The string ends at BEL or at the backslash of the two-byte ESC terminator; the
                // ESC before that backslash is dropped like the rest of the string.
                if (c == '\a' || c == '\\') mode_ = Mode::Text;
                return;
            // The byte that names the character set is swallowed, or the B of ESC ( B would be
            // drawn as text.
            case Mode::Charset: mode_ = Mode::Text; return;
        }
    }

    void text(char c) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0x1b) {
            mode_ = Mode::Escape;
        } else if (c == '\r') {
            col_ = 0;
        } else if (c == '\n') {
            lineFeed();
        } else if (c == '\b') {
            col_ = std::max(0, col_ - 1);
        } else if (c == '\t') {
            // Moves to the next multiple of 8, at most the last column: from 3 to 8, from 8 to 16,
            // and with 80 columns from 75 to 79.
            col_ = std::min(cols_ - 1, (col_ / 8 + 1) * 8);
        } else if (u >= 0x80 && (u & 0xC0) == 0x80) {
            // A continuation byte without a lead byte before it is dropped.
            if (!pending_.empty()) {
                pending_ += c;
                if (--continuation_ == 0) put(pending_);
            }
        } else if (u >= 0xC0) {
            pending_ = std::string(1, c);
            // The number of bytes still to come. The euro sign, E2 82 AC, waits for two more and
            // is drawn when AC arrives.
            continuation_ = u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : 1;
        } else if (u >= 0x20) {
            put(std::string(1, c));
        }
    }

    // Wrapping is delayed: a character in the last column leaves col_ equal to cols_, and the next
    // character makes the line feed. Filling the bottom right cell therefore does not scroll. ch
    // is taken by value because a caller passes pending_, which is cleared before ch is stored.
    void put(std::string ch) {
        pending_.clear();
        if (col_ >= cols_) {
            // With wrapping off, further characters overwrite the last column.
            if (!wrap_) col_ = cols_ - 1;
            else {
                col_ = 0;
                lineFeed();
            }
        }
        cells_[static_cast<size_t>(row_)][static_cast<size_t>(col_)] = ch;
        last_ = ch;
        ++col_;
    }

    void lineFeed() {
        // At the bottom of the scroll region the text moves instead of the cursor. A cursor below
        // the region stops at the last row of the screen.
        if (row_ == bottom_) return scrollUp(1);
        if (row_ + 1 < rows_) ++row_;
    }
    // The lines of the scroll region move up (or down) by n, blank lines coming in.
    void scrollUp(int n) {
        // Erasing before inserting keeps the number of rows and leaves those outside the region in
        // place. With top_ 1 and bottom_ 3, rows 2 and 3 become 1 and 2, and the blank row goes in
        // at 3.
        for (int i = 0; i < n; ++i) {
            cells_.erase(cells_.begin() + top_);
            cells_.insert(cells_.begin() + bottom_, std::vector<std::string>(static_cast<size_t>(cols_), " "));
        }
    }
    void scrollDown(int n) {
        for (int i = 0; i < n; ++i) {
            cells_.erase(cells_.begin() + bottom_);
            cells_.insert(cells_.begin() + top_, std::vector<std::string>(static_cast<size_t>(cols_), " "));
        }
    }

    void escape(char c) {
        mode_ = Mode::Text;
        if (c == '[') {
            mode_ = Mode::Csi;
            params_.clear();
        } else if (c == ']') {
            mode_ = Mode::Osc;
        } else if (c == '(' || c == ')') {
            mode_ = Mode::Charset;
        } else if (c == '7') {
            saved_ = {row_, col_};
        } else if (c == '8') {
            row_ = saved_.first;
            col_ = saved_.second;
        } else if (c == 'M') {
            // The reverse of a line feed: at the top of the region the lines move down, elsewhere
            // the cursor moves up.
            if (row_ == top_) scrollDown(1);
            else row_ = std::max(0, row_ - 1);
        } else if (c == 'D') {
            lineFeed();
        } else if (c == 'E') {
            col_ = 0;
            lineFeed();
        }
    }

    // Returns the i-th field between semicolons, or the fallback if it is missing, empty or not
    // all digits. "5;" gives 5 for field 0 and the fallback for field 1; "?25" gives the fallback
    // because the question mark stays in the field.
    int param(size_t i, int fallback) const {
        std::vector<std::string> parts{""};
        for (char c : params_) {
            if (c == ';') parts.emplace_back();
            else parts.back().push_back(c);
        }
        if (i >= parts.size() || parts[i].empty() || parts[i].find_first_not_of("0123456789") != std::string::npos)
            return fallback;
        return std::stoi(parts[i]);
    }

    // Blanks the columns from from up to, but not including, to, clipped to the row.
    void erase(int row, int from, int to) {
        for (int c = std::max(0, from); c < std::min(cols_, to); ++c) cells_[static_cast<size_t>(row)][static_cast<size_t>(c)] = " ";
    }

    void csi(char c) {
        // Parameter bytes are collected until some other byte arrives; that one ends the sequence,
        // even if no case below handles it.
        if ((c >= '0' && c <= '9') || c == ';' || c == '?' || c == '>' || c == '!' || c == ' ') {
            params_ += c;
            return;
        }
        mode_ = Mode::Text;
        const int n = param(0, 1);
        switch (c) {
            case 'H':
            case 'f':
                // "5;10" puts the cursor at row 4, column 9; without parameters it goes to the top
                // left corner.
                row_ = std::clamp(param(0, 1) - 1, 0, rows_ - 1);
                col_ = std::clamp(param(1, 1) - 1, 0, cols_ - 1);
                break;
            case 'A': row_ = std::max(0, row_ - n); break;
            case 'B': row_ = std::min(rows_ - 1, row_ + n); break;
            case 'C': col_ = std::min(cols_ - 1, col_ + n); break;
            case 'D': col_ = std::max(0, col_ - n); break;
            case 'G': col_ = std::clamp(n - 1, 0, cols_ - 1); break;
            case 'd': row_ = std::clamp(n - 1, 0, rows_ - 1); break;
            case 'X': erase(row_, col_, col_ + n); break;
            case 'b':
                // Repeats go through put, so they wrap and scroll as typed characters do.
                for (int i = 0; i < n; ++i) put(last_);
                break;
            case 'K': {
                const int how = param(0, 0);
                // 0 erases from the cursor to the end, 1 from the start through the cursor, 2 the
                // whole row.
                erase(row_, how == 0 ? col_ : 0, how == 1 ? col_ + 1 : cols_);
                break;
            }
            case 'J': {
                const int how = param(0, 0);
                if (how == 2 || how == 3) {
                    for (int r = 0; r < rows_; ++r) erase(r, 0, cols_);
                } else if (how == 0) {
                    erase(row_, col_, cols_);
                    for (int r = row_ + 1; r < rows_; ++r) erase(r, 0, cols_);
                } else {
                    for (int r = 0; r < row_; ++r) erase(r, 0, cols_);
                    erase(row_, 0, col_ + 1);
                }
                break;
            }
            case 'r':
                // Both ends are inclusive: "2;5" sets top_ to 1 and bottom_ to 4. Using top_ as
                // the lower limit keeps the region at least one row high.
                top_ = std::clamp(param(0, 1) - 1, 0, rows_ - 1);
                bottom_ = std::clamp(param(1, rows_) - 1, top_, rows_ - 1);
                row_ = col_ = 0;
                break;
            case 'S': scrollUp(n); break;
            case 'T': scrollDown(n); break;
            case 'h':
            case 'l':
                // Only mode ?7, automatic wrapping, has an effect on this terminal.
                if (params_ == "?7") wrap_ = c == 'h';
                break;
            case 'L':
                for (int i = 0; i < n; ++i) {
                    cells_.insert(cells_.begin() + row_, std::vector<std::string>(static_cast<size_t>(cols_), " "));
                    cells_.pop_back();
                }
                break;
            case 'M':
                for (int i = 0; i < n; ++i) {
                    cells_.erase(cells_.begin() + row_);
                    cells_.emplace_back(static_cast<size_t>(cols_), " ");
                }
                break;
            case '@':
                for (int i = 0; i < n; ++i) {
                    auto& line = cells_[static_cast<size_t>(row_)];
                    // Cells pushed past the right edge are dropped, so the row keeps its cols_
                    // cells.
                    line.insert(line.begin() + col_, " ");
                    line.pop_back();
                }
                break;
            case 'P':
                for (int i = 0; i < n; ++i) {
                    auto& line = cells_[static_cast<size_t>(row_)];
                    line.erase(line.begin() + col_);
                    line.emplace_back(" ");
                }
                break;
            default: break;  // colours, modes, scroll regions
        }
    }

    // col_ may equal cols_ while a wrap is pending; top_ and bottom_ are the first and last rows
    // of the scroll region.
    int rows_ = 0, cols_ = 0, row_ = 0, col_ = 0, top_ = 0, bottom_ = 0;
    bool wrap_ = true;
    std::vector<std::vector<std::string>> cells_;
    Mode mode_ = Mode::Text;
    // params_ collects the bytes of a CSI sequence, pending_ a UTF-8 character still arriving, and
    // last_ is what CSI b repeats.
    std::string params_, pending_, last_ = " ";
    int continuation_ = 0;
    std::pair<int, int> saved_{0, 0};
};

}  // namespace testing_support
