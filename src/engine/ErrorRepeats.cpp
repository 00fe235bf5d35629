/*
 * Folds repeated error lines into counts: error() compares the digit-free shape of a line with the
 * one kept for its key, and ok() or the destructor logs a count still held.
 */
#include "engine/ErrorRepeats.h"

#include "engine/Log.h"

namespace engine {

ErrorRepeats::~ErrorRepeats() {
    for (const auto& entry : open_) logCount(entry.second);
}

// "took 12 ms" and "took 7 ms" both give "took # ms".
std::string ErrorRepeats::shapeOf(const std::string& line) {
    std::string shape;
    for (char c : line) {
        bool digit = c >= '0' && c <= '9';
        if (!digit) shape += c;
        else if (shape.empty() || shape.back() != '#') shape += '#';
    }
    return shape;
}

void ErrorRepeats::logCount(const Repeats& repeats) {
    if (repeats.more > 0)
        logError(repeats.line + " (" + std::to_string(repeats.more) + (repeats.more == 1 ? " more time)" : " more times)"));
}

void ErrorRepeats::error(const std::string& key, const std::string& line) {
    std::string shape = shapeOf(line);
    auto it = open_.find(key);
    if (it != open_.end() && it->second.shape == shape) {
        ++it->second.more;
        return;
    }
    // The old count goes out before the new line, so the log stays in order.
    if (it != open_.end()) logCount(it->second);
    logError(line);
    open_[key] = Repeats{line, std::move(shape), 0};
}

void ErrorRepeats::ok(const std::string& key) {
    auto it = open_.find(key);
    if (it == open_.end()) return;
    logCount(it->second);
    open_.erase(it);
}

}  // namespace engine
