/*
 * Hands log lines to a shared list of sinks. Log::write copies the list under the global lock,
 * drops the sinks that the level shuts out, then writes with the lock released. The list and the
 * level share that lock, while MemorySink guards its lines with its own.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    LogLevel level = LogLevel::Info;
};
// Built on first use, so code that logs during static initialization finds it ready.
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "[debug] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}
}  // namespace

void TerminalSink::write(const LogLine& line) {
    std::fprintf(stderr, "%s%s\n", prefix(line.level), line.text.c_str());
}

FileSink::FileSink(std::string path) : path_(std::move(path)) {
    // Append mode creates a missing file and keeps old content. ok_ records this one attempt;
    // later writes do not update it.
    std::ofstream out(path_, std::ios::app);
    ok_ = static_cast<bool>(out);
}

void FileSink::write(const LogLine& line) {
    // Reopened for each line, so the line is flushed as the stream closes; a failed open drops it.
    std::ofstream out(path_, std::ios::app);
    if (out) out << prefix(line.level) << line.text << '\n';
}

void MemorySink::write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}
std::vector<LogLine> MemorySink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}
bool MemorySink::contains(std::string_view text) const { return count(text) > 0; }
size_t MemorySink::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Counts matching lines, not matches: a line holding the text twice adds one.
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
        [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}
void MemorySink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(state().mutex);
    state().sinks.push_back(std::move(sink));
}
void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(state().mutex);
    auto& v = state().sinks;
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}
void Log::setLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().level = level;
}
LogLevel Log::level() {
    std::lock_guard lock(state().mutex);
    return state().level;
}
void Log::write(LogLevel level, std::string_view text) {
    // The copied pointers keep a sink alive if another thread removes it meanwhile, and writing
    // after the unlock lets a sink log or add sinks without deadlocking.
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(state().mutex);
        // Memory sinks take every line so tests can read debug output too.
        sinks = state().sinks;
        // At level Warning (2) an Info line (1) enters here and keeps only its memory sinks; an
        // Error line (3) skips this.
        if (level < state().level) {
            sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                [](const auto& s) { return dynamic_cast<MemorySink*>(s.get()) == nullptr; }), sinks.end());
        }
    }
    LogLine line{level, std::string(text)};
    for (auto& s : sinks) s->write(line);
}
// Matches exact lowercase names; on false, out keeps its old value.
bool Log::parseLevel(std::string_view name, LogLevel& out) {
    if (name == "debug") out = LogLevel::Debug;
    else if (name == "info") out = LogLevel::Info;
    else if (name == "warning") out = LogLevel::Warning;
    else if (name == "error") out = LogLevel::Error;
    else if (name == "none") out = LogLevel::None;
    else return false;
    return true;
}

}  // namespace engine
