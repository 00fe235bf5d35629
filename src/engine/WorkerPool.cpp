#include "engine/WorkerPool.h"

namespace engine {

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::submit(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // Each idle thread takes one job; start a thread for the jobs beyond them.
    if (jobs_.size() > idle_) threads_.emplace_back([this] { run(); });
    else wake_.notify_one();
}

void WorkerPool::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) return;  // stopping with nothing left
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // the job's captures go before the thread counts as idle
        lock.lock();
    }
}

void WorkerPool::shutdown() {
    // A job may submit another while it ends; that one starts a thread of its own if needed.
    for (;;) {
        std::vector<std::thread> all;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            all.swap(threads_);
        }
        wake_.notify_all();
        if (all.empty()) return;
        for (auto& t : all) t.join();
    }
}

size_t WorkerPool::threads() const {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

size_t WorkerPool::idle() const {
    std::lock_guard lock(mutex_);
    return idle_;
}

}  // namespace engine
