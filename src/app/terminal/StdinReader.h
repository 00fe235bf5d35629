#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace engine {
class Engine;
}

namespace app {

// Reads lines from standard input on its own thread and hands each to the main thread through
// Engine::post, so the frame loop never blocks on a key. The end of input is handed over as well.
class StdinReader {
public:
    static constexpr int kPollMs = 100;  // how often the thread looks at its stop flag

    StdinReader(engine::Engine& engine, std::function<void(const std::string&)> onLine, std::function<void()> onEnd);
    ~StdinReader();  // stops the thread and joins it
    StdinReader(const StdinReader&) = delete;
    StdinReader& operator=(const StdinReader&) = delete;

private:
    void run();
    void hand(std::string line);

    engine::Engine& engine_;
    std::function<void(const std::string&)> onLine_;
    std::function<void()> onEnd_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace app
