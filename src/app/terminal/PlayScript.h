#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// One command of the player: a key typed at the terminal or a line of a script.
struct PlayCommand {
    enum class Kind { Press, Tap, Type, Wait, Pause, Quit, Background };
    static constexpr double kMaxWaitSeconds = 3600;

    Kind kind = Kind::Quit;
    std::string target;   // Press: a button number or name; Tap: an object letter or name; Type: a field;
                          // Background: "on", "off" or "toggle"
    std::string text;     // Type: what is typed (the rest of the line)
    double seconds = 0;   // Wait
    int line = 0;         // the script line it came from (1-based); 0 for a key
};

// The commands of a script, one a line: "press 2", "tap b", "type Field some text", "wait 1.5",
// "pause", "background", "foreground", "quit", or the keys themselves ("2", "b", "p", "!" for
// background and back, "q"); blank lines and lines starting with '#' are skipped.
class PlayScript {
public:
    enum class Parsed { Command, Blank, Error };

    // One line; on Error `error` says what is wrong with it.
    static Parsed ParseLine(const std::string& line, PlayCommand& command, std::string& error);
    // Every line of `in`; false with "line N: ..." in `error` at the first bad line.
    static bool Parse(std::istream& in, std::vector<PlayCommand>& commands, std::string& error);
};

}  // namespace app
