/*
 * Polls standard input on a worker thread, cuts the bytes into lines and posts each line to the
 * engine, then posts the end of input.
 */
#include "app/terminal/StdinReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "engine/Engine.h"

namespace app {

StdinReader::StdinReader(engine::Engine& engine, std::function<void(const std::string&)> onLine,
                         std::function<void()> onEnd)
    : engine_(engine), onLine_(std::move(onLine)), onEnd_(std::move(onEnd)), thread_([this] { run(); }) {}

StdinReader::~StdinReader() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void StdinReader::hand(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The job holds its own copy of the callback, so it doesn't reach back into the reader when it
    // runs.
    auto onLine = onLine_;
    engine_.post([onLine, line = std::move(line)] { onLine(line); });
}

void StdinReader::run() {
    std::string pending;
    char buffer[256];
    while (!stop_) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        int ready = ::poll(&fd, 1, kPollMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            if (ready < 0) break;
            continue;
        }
        ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        // One read may bring several lines or part of one: "a\nb" hands over "a" and keeps "b"
        // pending until its newline or the end of input.
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            hand(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    if (stop_) return;
    if (!pending.empty()) hand(pending);
    auto onEnd = onEnd_;
    engine_.post([onEnd] { onEnd(); });
}

}  // namespace app
