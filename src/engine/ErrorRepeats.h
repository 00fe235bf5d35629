#pragma once
#include <map>
#include <string>

namespace engine {

// Error lines of something that is tried again and again (a transfer, a lookup), by key: a line
// is logged once, and the same line for the same key again (numbers such as elapsed times aside)
// is counted instead. The count is logged once the key ends differently, or when this object goes.
class ErrorRepeats {
public:
    ErrorRepeats() = default;
    ErrorRepeats(const ErrorRepeats&) = delete;
    ErrorRepeats& operator=(const ErrorRepeats&) = delete;
    ~ErrorRepeats();

    void error(const std::string& key, const std::string& line);
    void ok(const std::string& key);

private:
    struct Repeats {
        std::string line, shape;
        int more = 0;
    };
    static std::string shapeOf(const std::string& line);  // every run of digits as one '#'
    static void logCount(const Repeats& repeats);

    std::map<std::string, Repeats> open_;
};

}  // namespace engine
