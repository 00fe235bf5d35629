#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Threads kept for background jobs. A job goes to an idle thread; a new thread starts only when
// every thread is busy, so a job never waits behind a blocking one (a web request can block for
// its whole time-out). Threads stay for the pool's life. Shutdown runs every job handed in, also
// jobs that jobs hand in while it runs, then joins.
class WorkerPool {
public:
    WorkerPool() = default;
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void submit(std::function<void()> job);
    void shutdown();
    size_t threads() const;
    size_t idle() const;  // threads waiting for a job

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
