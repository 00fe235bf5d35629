/*
 * Declares the process-wide log, the sinks it writes to and short helpers for four of its levels.
 * A helper passes its text to Log::write, which wraps it in a LogLine and calls write on the
 * chosen sinks. Sinks are held by shared pointer, so the caller can keep one to read or remove
 * later.
 */
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The numbers are compared with <, so their order matters; None sits above the rest, and as the
// log's level it shuts out Debug to Error.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
};

class TerminalSink : public LogSink {
public:
    void write(const LogLine& line) override;
};

class FileSink : public LogSink {
public:
    explicit FileSink(std::string path);
    void write(const LogLine& line) override;
    // Tells whether the constructor could open the file, not whether later writes succeed.
    bool ok() const { return ok_; }
private:
    std::string path_;
    bool ok_ = false;
};

// Keeps every line in memory; tests read it.
class MemorySink : public LogSink {
public:
    void write(const LogLine& line) override;
    std::vector<LogLine> lines() const;
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear();
private:
    // Mutable so that the const readers can lock it too.
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// The process-wide log; lines go to every sink at or above the level.
class Log {
public:
    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    static void setLevel(LogLevel level);
    static LogLevel level();
    static void write(LogLevel level, std::string_view text);
    static bool parseLevel(std::string_view name, LogLevel& out);
};

inline void logDebug(std::string_view text) { Log::write(LogLevel::Debug, text); }
inline void log(std::string_view text) { Log::write(LogLevel::Info, text); }
inline void logWarning(std::string_view text) { Log::write(LogLevel::Warning, text); }
inline void logError(std::string_view text) { Log::write(LogLevel::Error, text); }

}  // namespace engine
