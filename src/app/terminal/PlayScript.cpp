/*
 * Turns lines of text into PlayCommands, one at a time or for a whole script. ParseLine splits a
 * line into words, sends a known verb to the helper that checks its arguments, and treats a lone
 * word that is no verb as a key. Each helper fills in the command or writes a message, and its
 * Parsed result says which. Parse stops at the first bad line and puts the line number before the
 * message. Nothing here knows whether a named button, field or object exists.
 */
#include "app/terminal/PlayScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <sstream>

namespace app {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool isLetters(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::islower(static_cast<unsigned char>(c))) return false;
    return true;
}

// from_chars stops at the first character it cannot use, so ptr == end is what rejects "1.5x". It
// also reads "inf" and "nan", which isfinite turns away. `seconds` may have been written even when
// the result is false.
bool parseSeconds(const std::string& text, double& seconds) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    return ec == std::errc() && ptr == end && std::isfinite(seconds) && seconds >= 0 &&
           seconds <= PlayCommand::kMaxWaitSeconds;
}

// A single key: a button number, p, q, or an object letter.
PlayScript::Parsed parseKey(const std::string& key, PlayCommand& command, std::string& error) {
    if (isNumber(key)) {
        command.kind = PlayCommand::Kind::Press;
    } else if (key == "p") {
        command.kind = PlayCommand::Kind::Pause;
        return PlayScript::Parsed::Command;
    } else if (key == "q") {
        command.kind = PlayCommand::Kind::Quit;
        return PlayScript::Parsed::Command;
    } else if (key == "!") {
        command.kind = PlayCommand::Kind::Background;
        command.target = "toggle";
        return PlayScript::Parsed::Command;
    } else if (isLetters(key) && key.size() <= 2) {
        // p and q were taken above, so a lone "p" pauses; an object lettered p is reached with
        // "tap p". Three letters or more fall through to the error.
        command.kind = PlayCommand::Kind::Tap;
    } else {
        error = "unknown command \"" + key + "\" (press N, tap X, type FIELD TEXT, wait S, pause, background, foreground, quit)";
        return PlayScript::Parsed::Error;
    }
    command.target = key;
    return PlayScript::Parsed::Command;
}

PlayScript::Parsed withTarget(PlayCommand::Kind kind, const std::vector<std::string>& w, PlayCommand& command,
                              std::string& error) {
    if (w.size() != 2) {
        error = "\"" + w[0] + "\" takes one " + (kind == PlayCommand::Kind::Press ? "button" : "object");
        return PlayScript::Parsed::Error;
    }
    command.kind = kind;
    command.target = w[1];
    return PlayScript::Parsed::Command;
}

PlayScript::Parsed withSeconds(const std::vector<std::string>& w, PlayCommand& command, std::string& error) {
    if (w.size() != 2 || !parseSeconds(w[1], command.seconds)) {
        error = "\"wait\" takes a number of seconds from 0 to " +
                std::to_string(static_cast<int>(PlayCommand::kMaxWaitSeconds));
        return PlayScript::Parsed::Error;
    }
    command.kind = PlayCommand::Kind::Wait;
    return PlayScript::Parsed::Command;
}

PlayScript::Parsed alone(PlayCommand::Kind kind, const std::vector<std::string>& w, PlayCommand& command,
                         std::string& error) {
    if (w.size() != 1) {
        error = "\"" + w[0] + "\" takes nothing after it";
        return PlayScript::Parsed::Error;
    }
    command.kind = kind;
    return PlayScript::Parsed::Command;
}

// "type FIELD TEXT": the text is the rest of the line after the field's name, as written.
PlayScript::Parsed typed(const std::string& line, const std::vector<std::string>& w, PlayCommand& command,
                         std::string& error) {
    if (w.size() < 2) {
        error = "\"type\" takes a field and the text to type";
        return PlayScript::Parsed::Error;
    }
    command.kind = PlayCommand::Kind::Type;
    command.target = w[1];
    // The search starts past the verb, so a field whose name occurs in "type" is not found there.
    // In "type Name Ann Lee" the field ends at 9, and the text starts at 10 and becomes "Ann Lee".
    const auto at = line.find(w[1], line.find("type") + 4) + w[1].size();
    const auto start = line.find_first_not_of(" \t", at);
    // A field with nothing after it gives an empty text, not an error.
    command.text = start == std::string::npos ? std::string() : line.substr(start);
    while (!command.text.empty() && (command.text.back() == '\r' || command.text.back() == ' ')) command.text.pop_back();
    return PlayScript::Parsed::Command;
}

}  // namespace

PlayScript::Parsed PlayScript::ParseLine(const std::string& line, PlayCommand& command, std::string& error) {
    auto w = words(line);
    if (w.empty() || w[0][0] == '#') return Parsed::Blank;
    // Clears what a reused command held, such as the seconds of an earlier wait; a blank or
    // comment line returns before this and leaves it untouched.
    command = PlayCommand{};
    const auto& verb = w[0];
    if (verb == "press") return withTarget(PlayCommand::Kind::Press, w, command, error);
    if (verb == "tap") return withTarget(PlayCommand::Kind::Tap, w, command, error);
    if (verb == "type") return typed(line, w, command, error);
    if (verb == "wait") return withSeconds(w, command, error);
    if (verb == "pause") return alone(PlayCommand::Kind::Pause, w, command, error);
    if (verb == "quit") return alone(PlayCommand::Kind::Quit, w, command, error);
    if (verb == "background" || verb == "foreground") {
        auto parsed = alone(PlayCommand::Kind::Background, w, command, error);
        // alone() sets no target, so it is added here; the value means nothing when `parsed` is
        // Error.
        command.target = verb == "background" ? "on" : "off";
        return parsed;
    }
    if (w.size() == 1) return parseKey(verb, command, error);
    error = "unknown command \"" + verb + "\" (press N, tap X, type FIELD TEXT, wait S, pause, background, foreground, quit)";
    return Parsed::Error;
}

bool PlayScript::Parse(std::istream& in, std::vector<PlayCommand>& commands, std::string& error) {
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts blank and comment lines too, so the number matches the file as an editor shows
        // it.
        ++number;
        PlayCommand command;
        std::string why;
        auto parsed = ParseLine(line, command, why);
        if (parsed == Parsed::Error) {
            error = "line " + std::to_string(number) + ": " + why;
            // Commands read before the bad line stay in `commands`, so the caller must look at the
            // result before using them.
            return false;
        }
        if (parsed == Parsed::Blank) continue;
        command.line = number;
        commands.push_back(std::move(command));
    }
    return true;
}

}  // namespace app
